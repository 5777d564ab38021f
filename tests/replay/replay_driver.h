// A player for replays of long roads: it looks at what the windows show and chooses the next key,
// goal after goal, the way a careful player would. It only ever presses keys; everything it reads
// from the game (the printed lines, the party, the cursor rows) is what the screens show anyway.
// Set QUILLOMAR_REPLAY_TRACE=1 to see every key it presses and what the windows showed then.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/scenario.h"

namespace replay_test {

// One step of the road.
struct goal {
  enum class kind : uint8_t {
    new_game,       // title, opening, the starter `value` (0..3)
    continue_game,  // title's つづきから: the saved game in the run folder
    train,          // wild battles at `place` until party slot 0 is `species` (0: any) at level `value`
    until_stored,   // battles at `place` until the storage holds `species`: a catch, or a reward
    tournament,     // enter `place` and win it, then whatever scene the win leads to
    save,           // the main menu's save screen; the three files are kept under `label`
    take,           // the storage screen: the stored `species` into the party, or for party slot `place`
    final_battle,   // the final battle, its scene and the credits to the last page, then the window closed
  } what;
  int place = 0;
  int value = 0;
  int species = 0;
  std::string label;
  int flee = 0;  // a wild species that the road runs from rather than fights

  goal fleeing(int wild_species) const {
    goal g = *this;
    g.flee = wild_species;
    return g;
  }

  static goal new_game(int starter) { return {kind::new_game, 0, starter, 0, {}}; }
  static goal continue_game() { return {kind::continue_game, 0, 0, 0, {}}; }
  static goal take(int species, int slot = 0) { return {kind::take, slot, 0, species, {}}; }
  static goal train(int place, int species, int level) { return {kind::train, place, level, species, {}}; }
  static goal until_stored(int place, int species) { return {kind::until_stored, place, 0, species, {}}; }
  static goal tournament(int place) { return {kind::tournament, place, 0, 0, {}}; }
  static goal final_battle() { return {kind::final_battle, 13, 0, 0, {}}; }
  static goal save(std::string label) { return {kind::save, 0, 0, 0, std::move(label)}; }
};

// What the replay saw on its way.
struct replay_log {
  std::map<std::string, std::map<std::string, std::string>> saves;  // label -> file -> bytes
  std::vector<std::string> seen;     // the watched-for lines, in the order they first showed
  std::vector<int> battles_before;   // battles fought before each goal was met
  std::vector<std::string> credits;  // each page of the ending as its captions, joined by " / "
  int battles = 0;
  std::string stopped;
};

class replay_driver {
 public:
  // `watch_for`: lines of the message windows to note when they first show.
  replay_driver(test_support::scenario& s, const test_support::temp_dir& dir, std::vector<goal> goals,
                std::vector<std::string> watch_for);
  // Plays the road; returns the log. Stops once every goal is met ("road complete"), when the
  // virtual clock passes the limit, or when the program ends (a lost battle is the game over).
  replay_log play(uint32_t time_limit_ms);

 private:
  void on_pump();
  // `brief`: let go within the frame, for keys that act on a press rather than while held.
  void tap(platform::key k, bool brief = false);
  void tap_n(platform::key k, int n);
  bool idle() const;
  bool menu_shows(const std::string& text) const;
  bool menu2_shows(const std::string& text) const;
  bool menu1_shows(const std::string& text) const;
  void in_main_window();
  void in_main_menu();
  void in_storage();
  void in_battle();
  void in_ending();
  void choose_technique();
  void forget_technique();
  void move_main_cursor_to(core::main_menu_item item);
  bool goal_met();
  void next_goal();
  void take_save_files();

  test_support::scenario& s_;
  const test_support::temp_dir& dir_;
  std::vector<goal> goals_;
  std::vector<std::string> watch_for_;
  size_t at_ = 0;
  uint32_t free_at_ = 0;
  replay_log log_;
  enum class trip : uint8_t { none, to_map, on_map, away } trip_ = trip::none;
  enum class saving : uint8_t { none, asked, written } saving_ = saving::none;
  enum class storing : uint8_t { none, asked, chosen, done } storing_ = storing::none;
  bool starter_chosen_ = false;
  bool continue_chosen_ = false;
  bool in_battle_ = false;
  int wanted_technique_ = 0;
  uint32_t close_ending_at_ = 0;
};

}  // namespace replay_test

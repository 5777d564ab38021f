// Headless battles per second: a level-1 starter fights wild opponents at the weak habitat on the
// headless host, Z pressed every 200 ms of virtual time, until the battle hands the game back. The
// drawing runs as in a real battle; only the waits take no real time. Not a test: scripts/bench
// prints its figure beside the real window's.
//
//   battle_bench [BATTLES]        (default 100)
//   battle_bench --music          the music files the game plays, one a line
//   battle_bench --save FOLDER    writes the real-window run's saved game into FOLDER/Data,
//                                 making FOLDER when it is not there
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "battle/battle.h"
#include "core/art.h"
#include "core/asset_paths.h"
#include "core/game.h"
#include "core/learnset_table.h"
#include "core/monsters.h"
#include "core/places.h"
#include "platform/headless/headless_host.h"
#include "screens/save_files.h"
#include "screens/save_format.h"

namespace {

constexpr int starter_species = 82;  // the first of the opening's four
constexpr core::place_number habitat = core::place_weak_habitat;

enum class outcome { back_in_menu, game_over, stuck };

outcome one_battle(platform::headless_host& host, core::game& g) {
  g.party = {};
  g.storage = {};
  g.party[0] = core::level_one_record(starter_species);
  g.party[0].technique[0] = core::learnset_of(starter_species).front().technique_id;
  g.active_slot = 0;
  g.z_key_latch = false;
  g.x_key_latch = false;
  core::init_places(g.places, g.breeder_level);
  host.show_window(platform::window_id::frm_battle);

  // A press every 200 ms acknowledges every line and always picks the first technique.
  host.press_every(platform::key::confirm_key, 200, 100);
  host.stop_after(host.clock_ms() + 30 * 60 * 1000);
  try {
    const core::next_screen next = battle::run_battle(g, habitat);
    return next.kind == core::screen_kind::game_over ? outcome::game_over : outcome::back_in_menu;
  } catch (const platform::headless_stop&) {
    return outcome::stuck;
  }
}

// The real-window run's saved game: four level-99 monsters with sure-hit techniques at breeder
// level 6, so the world map offers the final battle. The first monster's first technique takes the
// final opponent's 614 HP down by about two thirds and its second finishes it: two turns, three
// techniques with the opponent's own. A first page of level-1 monsters in the storage gives its
// screen names and a sprite to show.
int write_bench_save(const std::string& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    std::fprintf(stderr, "battle_bench: %s: %s\n", folder.c_str(), made.message().c_str());
    return 1;
  }
  struct strong {
    int species;
    std::vector<int64_t> techniques;
  };
  const strong team[core::party_size] = {
      {112, {7, 12, 3, 4}}, {111, {12, 7, 15, 1}}, {88, {7, 12, 3, 1}}, {86, {12, 7, 4, 1}}};
  core::party_slots party{};
  for (size_t i = 0; i < party.size(); ++i)
    party[i] =
        core::make_record(team[i].species, 99, 3000, 8800, 600, 600, 999, 999, team[i].techniques, 999999);
  core::storage_entries storage{};
  for (size_t i = 0; i < 30; ++i) storage[i] = core::level_one_record(static_cast<int>(1 + i));
  const auto error = screens::write_save_files(folder, screens::format_save(party, storage, 6));
  if (!error) return 0;
  std::fprintf(stderr, "battle_bench: %s: %s\n", error->file.c_str(), error->reason.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--music") {
    for (const std::string& path : core::every_music_path()) std::printf("%s\n", path.c_str());
    return 0;
  }
  if (argc > 2 && std::string(argv[1]) == "--save") return write_bench_save(argv[2]);
  const int battles = argc > 1 ? std::atoi(argv[1]) : 100;
  if (battles <= 0) {
    std::fprintf(stderr, "usage: battle_bench [BATTLES]\n");
    return 2;
  }
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  core::make_blank_art(g);
  host.set_clock(1000);

  int won = 0, lost = 0, stuck = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < battles; ++i) {
    switch (one_battle(host, g)) {
      case outcome::back_in_menu:
        ++won;
        break;
      case outcome::game_over:
        ++lost;
        break;
      case outcome::stuck:
        ++stuck;
        break;
    }
    host.advance(1000);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d battles in %.2f s: %.1f battles/s (back in the menu %d, game over %d, stuck %d)\n", battles,
              seconds, battles / seconds, won, lost, stuck);
  return stuck == 0 ? 0 : 1;
}

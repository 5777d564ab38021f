// The shared state of one run of the game: the host, the windows and their pictures, the party and
// storage, the breeder's progress, the key latches and the random generator. Screens take it by
// reference; a test builds a fresh one per case.
#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <stdexcept>
#include <string>

#include "core/art_catalogue.h"
#include "core/places.h"
#include "core/random.h"
#include "core/records.h"
#include "core/species_table.h"
#include "platform/host.h"
#include "platform/image.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace core {

// Ends the program from anywhere (a window's close box, the game over, quit); flow::run_program
// catches it and returns its exit code, so main shuts the host down cleanly.
struct program_end {
  int exit_code = 0;
};

// A picture box at the size of its frame picture.
inline platform::surface picture_box(std::string_view name) {
  return platform::surface(art_size(name).width, art_size(name).height);
}

// Every picture box and hidden sheet of the game's windows.
struct window_pictures {
  // frm_main
  platform::surface pic_menu = picture_box("pic_menu");  // message window
  platform::surface pic_map = picture_box("pic_map");    // upper panel
  platform::surface pic_guide;                           // portrait over its mask
  platform::surface pic_select;                          // cursor sheet: triangle at x 0, ball at x 80
  platform::surface pic_map2;                            // the world map
  platform::surface pic_point;                           // map markers and cursor
  std::array<platform::surface, species_table_rows> pic_monster;
  // frm_battle
  platform::surface pic_states1 = picture_box("pic_states");
  platform::surface pic_states2 = picture_box("pic_states");
  platform::surface pic_menu1 = picture_box("pic_menu1");
  platform::surface pic_menu2 = picture_box("pic_menu2");
  std::map<int, platform::surface> pic_atack;  // by technique id, then the status strips
  platform::surface pic_unusual;
  platform::surface pic_border;
  platform::surface pic_guage;
  platform::surface pic_die;
  std::map<std::string, platform::surface> pic_back;  // by picture name, "pic_back1".."pic_back_decisive"
  platform::surface pic_temp{184, 320};
  // Set when the pictures come from Art/: the strips, the battle backgrounds and the game-over
  // picture are then read from there when first needed instead of at start-up.
  bool load_when_needed = false;
  // What reads the files, given with the first picture read from Art/.
  const platform::picture_loader* loader = nullptr;
  // Set once every picture read at start-up is in: a picture that fails after that fails in play.
  bool start_up_loaded = false;
  // The start-up pictures past the title's, read while the title shows (last, so it is waited
  // for before anything it writes into goes away).
  std::future<void> loading;
};

// The story scenes a battle hands over to.
enum class scene_id : uint8_t {
  none,
  colosseum_victory,
  champion_reveal,
  champion_defeat,
  final_victory,
};

// Where the game goes when a screen, scene or battle is done.
enum class screen_kind : uint8_t {
  main_loop,
  battle,       // battle::run_battle(next.place)
  story_scene,  // story::run_scene(next.scene)
  ending,       // story::run_ending: the credits, until the player closes the window
  game_over,    // story::end_game_over: a lost battle ends the program
};
struct next_screen {
  screen_kind kind = screen_kind::main_loop;
  place_number place{};
  scene_id scene = scene_id::none;
};

// The main menu's items in cursor order, two rows of three: an item is row * 3 + column.
enum main_menu_item : uint8_t { party_item, world_map_item, load_item, storage_item, save_item, guide_item };
inline constexpr int main_menu_columns = 3;
inline constexpr int main_menu_items = 6;

struct game {
  explicit game(platform::host& h);
  game(const game&) = delete;
  game& operator=(const game&) = delete;

  platform::host& host;
  // The run folder that Art/ and Data/ are read under (and Data/ written under); empty for the
  // working directory. Tests point it at a temporary folder instead of changing directory.
  std::string folder;
  platform::surface& window(platform::window_id w) { return host.window_surface(w); }
  platform::surface& frm_title() { return window(platform::window_id::frm_title); }
  platform::surface& frm_main() { return window(platform::window_id::frm_main); }
  platform::surface& frm_battle() { return window(platform::window_id::frm_battle); }
  platform::surface& frm_ending() { return window(platform::window_id::frm_ending); }
  platform::surface& frm_gameover() { return window(platform::window_id::frm_gameover); }
  window_pictures pics;

  // Shared state that lives for the whole run.
  party_slots party{};
  storage_entries storage{};
  uint8_t breeder_level = 1;
  place_table places;
  uint8_t active_slot = 0;
  bool scene_pending = false;
  uint8_t gift_type = 0;
  bool z_key_latch = false;
  bool x_key_latch = false;
  uint8_t main_menu_cursor = party_item;  // a main_menu_item
  int16_t music_position = 0;
  random_source random;
  // The battle's ball cursor row; a battle starts with it where the last menu left it.
  int16_t cursor_y = 0;
  // The ending's label faces, headings (64 px) and lines (48 px); null where only captions are read.
  const platform::font* ending_heading_font = nullptr;
  const platform::font* ending_line_font = nullptr;
};

// Puts the picture boxes on their windows and gives every surface its font and text colour.
// `text_font` may be null (tests that read only the printed-line records).
void attach_window_pictures(game& g, const platform::font* text_font);

}  // namespace core

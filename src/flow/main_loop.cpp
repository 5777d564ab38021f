// The main loop with its menu, and the dispatch that runs whichever screen comes next.
#include "battle/battle.h"
#include "core/services.h"
#include "flow/start.h"
#include "screens/screens.h"
#include "story/story.h"

namespace flow {

using core::draw_sprite;
using core::game;
using core::next_screen;
using core::screen_kind;
using platform::key;
namespace music = core::music;
namespace sound = core::sound;

using platform::window_id;

namespace {

// One label of the main menu, with the points on pic_menu where its text and the ball cursor
// beside it are drawn. The cursor is both the index into the table and the value the confirm
// switch tests, so the two must keep the same order.
struct menu_item {
  const char* text;
  int text_x, text_y;
  int ball_x, ball_y;
};

// By main_menu_item.
constexpr menu_item menu_items[core::main_menu_items] = {
    {"手持ち", 80, 40, 45, 43}, {"出かける", 305, 40, 270, 43}, {"ロード", 530, 40, 495, 43},
    {"倉庫", 85, 100, 50, 103}, {"セーブ", 314, 100, 279, 103}, {"ガイドン", 521, 100, 495, 103},
};

}  // namespace

// Draws the labels, moves the cursor, presents, and only then looks at Z, so the player has seen
// the item that a press confirms. An empty result keeps run_main_loop going.
next_screen update_main_menu(game& g) {
  platform::surface& menu = g.pics.pic_menu;
  menu.clear();
  for (const menu_item& item : menu_items) menu.print_at(item.text_x, item.text_y, item.text);

  uint8_t& cursor = g.main_menu_cursor;
  // The limit is worked out at each call, after the earlier moves of the frame. With three columns
  // and the cursor on 1, right and down together give 2 and then 5.
  auto move = [&](bool pressed, bool allowed, int delta) {
    if (pressed && allowed) {
      cursor = static_cast<uint8_t>(cursor + delta);
      play_sound(g, sound::cursor);
    }
  };
  constexpr int columns = core::main_menu_columns;
  move(key_was_pressed(g, key::left), cursor > 0, -1);
  // Left and right walk the index rather than the row: right from item 2 goes to item 3, the first
  // of the second row.
  move(key_was_pressed(g, key::right), cursor < core::main_menu_items - 1, +1);
  move(key_was_pressed(g, key::up), cursor >= columns, -columns);
  move(key_was_pressed(g, key::down), cursor < core::main_menu_items - columns, +columns);

  const menu_item& at = menu_items[cursor];
  draw_ball_cursor(g, menu, at.ball_x, at.ball_y);
  g.host.present(window_id::frm_main);

  if (!g.z_key_latch && key_is_down(g, key::confirm_key)) {
    play_sound(g, sound::confirm);
    // Set before the screen opens, so the Z still held does not count as a new latched press
    // there.
    g.z_key_latch = true;
    switch (cursor) {
      case core::party_item:
        return screens::show_party(g);
      case core::world_map_item:
        return screens::show_world_map(g);
      case core::storage_item:
        return screens::show_storage(g);
      case core::save_item:
        return screens::save_game(g);
      case core::load_item:
        if (screens::save_files_exist(g)) return screens::load_game(g);
        play_sound(g, sound::refused);
        break;
      case core::guide_item:
        screens::show_guide_tip(g);
        break;
      default:
        break;
    }
  }
  // Runs after the press test, so a latch cleared here allows a new press in the next pass at the
  // earliest. The items that return a screen's result skip it.
  release_z_latch_if_up(g);
  return {};
}

next_screen run_main_loop(game& g) {
  for (;;) {
    core::open_frame(g, {.order = core::frame_order::pump_then_wait, .music = &music::field});
    if (g.scene_pending) {
      const next_screen after = story::play_gift_scene(g);
      if (after.kind != screen_kind::main_loop) return after;
      // The next round opens a new frame and tests the flag again, so the menu is not drawn while
      // a scene stays pending.
      continue;
    }
    const next_screen after = update_main_menu(g);
    if (after.kind != screen_kind::main_loop) return after;
  }
}

// The loop has no exit of its own: the run ends by an exception such as program_end, which
// run_program turns into the exit code. The ending and game over cases set no next screen, so
// their calls must not come back.
void run_screens(game& g, next_screen next) {
  for (;;) {
    switch (next.kind) {
      case screen_kind::main_loop:
        next = run_main_loop(g);
        break;
      case screen_kind::battle:
        next = battle::run_battle(g, next.place);
        break;
      case screen_kind::story_scene:
        next = story::run_scene(g, next.scene);
        break;
      case screen_kind::ending:
        story::run_ending(g);
      case screen_kind::game_over:
        story::end_game_over(g);
    }
  }
}

}  // namespace flow

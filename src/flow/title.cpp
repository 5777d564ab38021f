// The title window: its menu of new game, continue and quit, and closing the game's windows.
#include <optional>

#include "core/art.h"
#include "core/places.h"
#include "core/services.h"
#include "flow/start.h"
#include "screens/screens.h"
#include "story/story.h"

namespace flow {

using core::draw_sprite;
using core::game;
using core::next_screen;
using core::program_end;
using platform::key;
namespace sound = core::sound;

using platform::window_id;

namespace {

constexpr int title_ball_x = 248;
constexpr int title_ball_top = 377;
constexpr int title_ball_step = 42;
// An upper bound only: any key or window event ends the prompt's nap at once.
constexpr uint32_t prompt_nap_ms = 100;

void draw_title(game& g, int cursor) {
  platform::surface& title = g.frm_title();
  title.clear();
  draw_ball_cursor(g, title, title_ball_x, title_ball_top + title_ball_step * cursor);
  g.host.present(window_id::frm_title);
}

// After a continue: the player must let go of the Z that chose it and press again. Nothing when
// the save could not be read because another copy of the game had it in use, or a file was gone
// since the presence test: back to the title.
std::optional<next_screen> continue_path(game& g) {
  g.host.hide_window(window_id::frm_title);
  g.host.show_window(window_id::frm_main);
  if (!screens::read_save_data(g)) {
    g.host.hide_window(window_id::frm_main);
    g.host.show_window(window_id::frm_title);
    return std::nullopt;
  }
  play_sound(g, sound::saved);
  g.pics.pic_menu.print_at(130, 40, "ロードが完了しました。");
  g.host.present(window_id::frm_main);
  for (;;) {
    // The prompt has no frame wait, but only a window event can change what it reads, so it
    // sleeps until one comes instead of holding a core while the player reads; the keys are read
    // after the events that woke it have run, so a short tap is seen while it is down.
    g.host.wait_for_event(prompt_nap_ms);
    pump_events(g);
    release_z_latch_if_up(g);
    // The press is taken here, so a Z still held does not open the menu's first item as well.
    if (take_z_press(g)) return next_screen{};
  }
}

}  // namespace

next_screen run_title(game& g) {
  g.host.show_window(window_id::frm_title);
  init_places(g.places, g.breeder_level);
  uint8_t cursor = 0;
  draw_title(g, cursor);
  for (;;) {
    core::open_frame(g, {.order = core::frame_order::wait_then_pump});
    report_loading_art_error(g);
    if (key_was_pressed(g, key::up) && cursor > 0) {
      --cursor;
      play_sound(g, sound::cursor);
    }
    if (key_was_pressed(g, key::down) && cursor < 2) {
      ++cursor;
      play_sound(g, sound::cursor);
    }
    if (key_was_pressed(g, key::confirm_key)) {
      finish_loading_art(g);  // every choice leaves the title, whose pictures alone were needed so far
      g.z_key_latch = true;
      play_sound(g, sound::confirm);
      if (cursor == 0) {
        g.host.hide_window(window_id::frm_title);
        wait_ms(g, 400);
        return story::run_opening(g);
      }
      if (cursor == 1) {
        if (!screens::save_files_exist(g))
          play_sound(g, sound::refused);
        else if (auto next = continue_path(g))
          return *next;
      }
      if (cursor == 2) {
        g.host.hide_window(window_id::frm_title);
        close_all_music(g);
        throw program_end{0};
      }
    }
    draw_title(g, cursor);
  }
}

void form_unload(game& g, window_id which) {
  if (which == window_id::frm_battle)
    close_battle_music(g);
  else
    close_all_music(g);
  throw program_end{0};
}

}  // namespace flow

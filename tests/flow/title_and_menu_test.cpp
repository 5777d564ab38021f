// Tests of the title and the main menu: cursors, continue, quit and the hand-overs to screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/places.h"
#include "core/services.h"
#include "flow/start.h"
#include "support/records.h"
#include "support/scenario.h"

namespace {

using platform::call_kind;
using platform::key;
using platform::window_id;
using test_support::scenario;
using test_support::temp_dir;

const std::string s1 = "Sound/System1.wav", s2 = "Sound/System2.wav", s4 = "Sound/System4.wav";

// Runs the title until the program ends or the test stops it.
int run_title_until(scenario& s, uint32_t ms) {
  s.host.stop_after(ms);
  try {
    flow::run_program(s.g);
  } catch (const platform::headless_stop&) {
    return -1;
  }
  return 0;
}

TEST(title, cursor_stays_within_its_three_items) {
  temp_dir dir;
  scenario s{dir.path()};
  // Up at the top does nothing; Down three times stops at quit; Up and Down in one frame at 1.
  s.host.tap(key::up, 100, 10);
  for (uint32_t t : {200u, 300u, 400u}) s.host.tap(key::down, t, 10);
  EXPECT_EQ(run_title_until(s, 500), -1);
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s2, s2}));
  EXPECT_FALSE(s.host.window_visible(window_id::frm_main));
}

TEST(title, up_and_down_in_one_frame_move_there_and_back) {
  temp_dir dir;
  scenario s{dir.path()};
  s.host.tap(key::down, 100, 10);
  s.host.tap(key::up, 200, 10);
  s.host.tap(key::down, 200, 10);
  s.host.tap(key::confirm_key, 300, 10);  // continue (cursor 1) with no save: refused
  EXPECT_EQ(run_title_until(s, 380), -1);
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s2, s2, s2, s1, s4}));
}

TEST(title, continue_is_refused_while_any_save_file_is_missing) {
  for (const char* missing : {"Data/1.dat", "Data/2.dat", "Data/3.dat"}) {
    temp_dir dir;
    for (const char* f : {"Data/1.dat", "Data/2.dat", "Data/3.dat"})
      if (std::string(f) != missing) dir.write(f, "0\r\n");
    scenario s{dir.path()};
    s.host.tap(key::down, 100, 10);
    // Held Z: the title tests no latch, so the refusal repeats every frame.
    s.host.press(key::confirm_key, 200);
    EXPECT_EQ(run_title_until(s, 400), -1);
    EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s2, s1, s4, s1, s4}));
    EXPECT_TRUE(s.host.window_visible(window_id::frm_title)) << missing;
  }
}

TEST(title, quit_closes_the_six_music_files_in_order_and_ends_cleanly) {
  temp_dir dir;
  scenario s{dir.path()};
  s.host.tap(key::down, 100, 10);
  s.host.tap(key::down, 200, 10);
  s.host.tap(key::confirm_key, 300, 10);
  EXPECT_EQ(run_title_until(s, 2000), 0);
  EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music),
            (std::vector<std::string>{"Music/1.mp3", "Music/2.mp3", "Music/3.mp3", "Music/5.mp3",
                                      "Music/1.mid", "Music/6.mp3"}));
  EXPECT_FALSE(s.host.window_visible(window_id::frm_title));
}

TEST(title, a_tap_between_polls_still_counts_on_the_title) {
  temp_dir dir;
  scenario s{dir.path()};
  s.host.tap(key::down, 20, 5);  // over long before the frame's poll at 90 ms
  EXPECT_EQ(run_title_until(s, 120), -1);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s2});
}

TEST(title, continue_prompt_needs_a_fresh_z_press) {
  temp_dir dir;
  const std::string empty_slot = "/0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  dir.write("Data/1.dat",
            "82,1,60,17,9,12,7,11,1,0,0,0,0,40,0" + empty_slot + empty_slot + empty_slot + "\r\n");
  dir.write("Data/2.dat", "\r\n");
  dir.write("Data/3.dat", "1/-1\r\n");
  scenario s{dir.path()};
  s.host.tap(key::down, 100, 10);
  s.host.press(key::confirm_key, 200);  // chooses continue and stays down
  s.host.release(key::confirm_key, 600);
  s.host.tap(key::confirm_key, 605, 0);  // over between two polls: not seen by key_is_down
  s.host.press(key::confirm_key, 900);   // a real press enters the main loop and is held on
  uint32_t entered_menu_at = 0;
  s.host.on_pump([&](platform::headless_host& h) {
    if (entered_menu_at == 0 && !s.g.pics.pic_menu.printed().empty() &&
        s.g.pics.pic_menu.printed().front().text == "手持ち")
      entered_menu_at = h.clock_ms();
  });
  EXPECT_EQ(run_title_until(s, 1200), -1);
  EXPECT_TRUE(s.host.window_visible(window_id::frm_main));
  EXPECT_FALSE(s.host.window_visible(window_id::frm_title));
  EXPECT_GE(entered_menu_at, 900u);
  // The press that closed the prompt was taken there: held on, it opens nothing in the menu.
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s2, s1, "Sound/System5.wav"}));
}

TEST(title, close_box_ends_the_program_from_the_title) {
  temp_dir dir;
  scenario s{dir.path()};
  s.host.on_pump([](platform::headless_host& h) {
    if (h.clock_ms() == 500) h.request_close(window_id::frm_title);
  });
  EXPECT_EQ(run_title_until(s, 5000), 0);
  EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music).size(), 6u);
}

// The main menu on its own, entered as from a screen that left the Z latch set.
struct menu_run {
  scenario s;
  std::vector<uint8_t> cursor_after_frame;
  void run(uint32_t until) {
    s.host.stop_after(until);
    s.host.show_window(window_id::frm_main);
    try {
      flow::run_screens(s.g, {});
    } catch (const platform::headless_stop&) {
    }
  }
};

TEST(main_menu, moves_cross_rows_and_stop_at_the_ends) {
  struct row {
    uint8_t start;
    std::vector<key> keys;  // pressed together in one frame
    uint8_t end;
    size_t sounds;
  };
  const row rows[] = {
      {2, {key::right}, 3, 1},         {3, {key::left}, 2, 1}, {0, {key::left}, 0, 0},
      {5, {key::right}, 5, 0},         {1, {key::up}, 1, 0},   {4, {key::down}, 4, 0},
      {4, {key::left, key::up}, 0, 2}, {1, {key::down}, 4, 1},
  };
  for (const row& r : rows) {
    menu_run m;
    m.s.g.main_menu_cursor = r.start;
    for (key k : r.keys) m.s.host.tap(k, 100, 10);
    m.run(200);
    EXPECT_EQ(m.s.g.main_menu_cursor, r.end) << int(r.start);
    EXPECT_EQ(m.s.host.sounds().size(), r.sounds) << int(r.start);
  }
}

TEST(main_menu, right_held_runs_one_item_per_frame_to_the_end) {
  menu_run m;
  m.s.host.press(key::right, 0);
  m.run(90 * 3 + 10);
  EXPECT_EQ(m.s.g.main_menu_cursor, 3);
  m.s.host.stop_after(90 * 10);
  try {
    flow::run_screens(m.s.g, {});
  } catch (const platform::headless_stop&) {
  }
  EXPECT_EQ(m.s.g.main_menu_cursor, 5);
}

TEST(main_menu, a_z_held_from_the_previous_screen_opens_nothing_until_pressed_again) {
  temp_dir dir;
  menu_run m;
  m.s.g.folder = dir.path().string();
  m.s.g.z_key_latch = true;
  m.s.g.main_menu_cursor = core::load_item;  // with no save files, a confirmation is audible as a refusal
  m.s.host.press(key::confirm_key, 0);
  m.s.host.release(key::confirm_key, 400);
  m.s.host.press(key::confirm_key, 600);
  m.run(700);
  EXPECT_EQ(m.s.host.sounds(), (std::vector<std::string>{s1, s4}));
  EXPECT_EQ(m.s.g.main_menu_cursor, core::load_item);
}

TEST(main_menu, field_music_is_kept_playing) {
  menu_run m;
  m.run(300);
  EXPECT_TRUE(m.s.host.music_open("Music/1.mp3"));
}

// Stack addresses seen at the host's event pumps.
struct stack_span {
  uintptr_t lowest = UINTPTR_MAX, highest = 0;
  void note() {
    volatile char here = 0;
    const auto at = reinterpret_cast<uintptr_t>(&here);
    lowest = std::min(lowest, at);
    highest = std::max(highest, at);
  }
};

TEST(main_menu, ten_thousand_trips_to_a_screen_run_in_constant_stack) {
  menu_run m;
  // Z opens the party screen in one frame, X leaves it in the next, then a frame with both up.
  constexpr uint32_t period = 3 * 90;
  constexpr int trips = 10000;
  for (int i = 0; i < trips; ++i) {
    const uint32_t t = 90 + period * i;
    m.s.host.tap(key::confirm_key, t - 5, 10);
    m.s.host.tap(key::cancel_key, t + 90 - 5, 10);
  }
  stack_span stack;
  m.s.host.on_pump([&](platform::headless_host&) { stack.note(); });
  m.run(period * trips);
  size_t opened = 0;
  for (const std::string& sound : m.s.host.sounds()) opened += sound == s1;
  EXPECT_EQ(opened, static_cast<size_t>(trips));
  EXPECT_LT(stack.highest - stack.lowest, 64u * 1024u);
}

TEST(main_menu, map_battle_and_back_trips_run_in_constant_stack) {
  menu_run m;
  core::init_places(m.s.g.places, m.s.g.breeder_level);
  m.s.g.breeder_level = 3;  // the map's first place, under its cursor when it opens, is open
  // One blow wins every wild fight, and the threshold out of reach keeps level-ups away.
  m.s.g.party[0] = test_support::record(103, 70, 999, 999, 999, 999, 999, 999, {1}, 9800000000);
  m.s.g.main_menu_cursor = core::world_map_item;
  constexpr int trips = 40;
  enum class stage { menu, map, battle } at = stage::menu;
  int battles = 0;
  std::vector<key> queued;  // pressed one after another, 200 ms apart
  uint32_t keys_free_at = 0;
  stack_span stack;
  uintptr_t span_after_ten = 0;
  const auto menu_shows = [&](const std::string& text) {
    const auto& lines = m.s.g.pics.pic_menu.printed();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text.starts_with(text); });
  };
  m.s.host.on_pump([&](platform::headless_host& h) {
    stack.note();
    if (h.clock_ms() < keys_free_at) return;
    switch (at) {
      case stage::menu:
        if (queued.empty() && h.window_visible(window_id::frm_main) && menu_shows("手持ち")) {
          if (battles == 10) span_after_ten = stack.highest - stack.lowest;
          if (battles == trips) throw platform::headless_stop{"trips done"};
          queued = {key::confirm_key};  // 出かける
        } else if (queued.empty() && menu_shows("レベル")) {
          at = stage::map;
          queued = {key::confirm_key, key::confirm_key};
        }
        break;
      case stage::map:
        if (h.window_visible(window_id::frm_battle)) {
          at = stage::battle;
          ++battles;
        }
        break;
      case stage::battle:
        if (h.window_visible(window_id::frm_main)) {
          at = stage::menu;
          queued.clear();
        } else if (queued.empty()) {
          queued = {key::confirm_key};  // fights and reads every line
        }
        break;
    }
    if (queued.empty()) return;
    h.tap(queued.front(), h.clock_ms() + 10, 100);
    queued.erase(queued.begin());
    keys_free_at = h.clock_ms() + 200;
  });
  m.s.host.stop_after(trips * 20000);
  m.s.host.show_window(window_id::frm_main);
  std::string stopped;
  try {
    flow::run_screens(m.s.g, {});
  } catch (const platform::headless_stop& stop) {
    stopped = stop.reason;
  }
  EXPECT_EQ(stopped, "trips done");
  EXPECT_EQ(battles, trips);
  // Thirty trips more go no deeper: a hand-over nested in the screen before it, however small,
  // would add its frame at every trip.
  EXPECT_GT(span_after_ten, 0u);
  EXPECT_LE(stack.highest - stack.lowest, span_after_ten + 512u);
}

TEST(title, new_game_waits_400_ms_with_the_title_hidden_before_the_opening) {
  temp_dir dir;
  scenario s{dir.path()};
  s.host.tap(key::confirm_key, 100, 10);
  run_title_until(s, 1500);
  uint32_t hidden_at = 0, main_shown_at = 0;
  for (const auto& c : s.host.calls()) {
    if (untimed(c) == window_call(call_kind::hide, window_id::frm_title) && hidden_at == 0)
      hidden_at = c.at_ms;
    if (untimed(c) == window_call(call_kind::show, window_id::frm_main) && main_shown_at == 0)
      main_shown_at = c.at_ms;
  }
  ASSERT_GT(hidden_at, 0u);
  ASSERT_GT(main_shown_at, 0u);
  EXPECT_GE(main_shown_at - hidden_at, 400u);
}

TEST(close_box, every_window_closes_its_music_and_ends_without_saving) {
  const std::vector<std::string> six{"Music/1.mp3", "Music/2.mp3", "Music/3.mp3",
                                     "Music/5.mp3", "Music/1.mid", "Music/6.mp3"};
  std::vector<std::string> eight = six;
  eight.insert(eight.end(), {"Music/7.mp3", "Music/8.mp3"});
  const std::pair<window_id, std::vector<std::string>> rows[] = {
      {window_id::frm_title, six},  {window_id::frm_main, six},     {window_id::frm_battle, eight},
      {window_id::frm_ending, six}, {window_id::frm_gameover, six},
  };
  for (const auto& [window, closed] : rows) {
    SCOPED_TRACE(static_cast<int>(window));
    temp_dir dir;
    scenario s{dir.path()};
    s.host.set_close_handler([](void* g, window_id w) { flow::form_unload(*static_cast<core::game*>(g), w); },
                             &s.g);
    // The save screen is open and Z is down again when the close arrives: nothing is written.
    s.g.main_menu_cursor = core::save_item;
    s.host.show_window(window_id::frm_main);
    s.host.tap(key::confirm_key, 170, 30);
    s.host.press(key::confirm_key, 290);
    const window_id closing = window;  // a structured binding cannot be captured before clang 16
    s.host.on_pump([&](platform::headless_host& h) {
      if (h.clock_ms() >= 280 && h.clock_ms() < 285) h.request_close(closing);
    });
    s.host.stop_after(2000);
    bool ended = false;
    try {
      flow::run_screens(s.g, {});
    } catch (const core::program_end& end) {
      ended = end.exit_code == 0;
    }
    EXPECT_TRUE(ended);
    EXPECT_LT(s.host.clock_ms(), 300u);
    EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music), closed);
    EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});  // the save screen opened, no more
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Data/1.dat"));
  }
}

TEST(main_menu, a_pending_gift_scene_runs_before_the_menu_is_drawn) {
  menu_run m;
  m.s.g.scene_pending = true;
  m.s.g.gift_type = 1;
  bool menu_drawn_while_pending = false;
  m.s.host.on_pump([&](platform::headless_host&) {
    const auto& lines = m.s.g.pics.pic_menu.printed();
    if (m.s.g.scene_pending && !lines.empty() && lines.front().text == "手持ち")
      menu_drawn_while_pending = true;
  });
  m.run(600);
  EXPECT_TRUE(m.s.g.scene_pending);  // the scene waits for its pages to be read
  EXPECT_FALSE(menu_drawn_while_pending);
  EXPECT_FALSE(m.s.g.pics.pic_menu.printed().empty());
}

}  // namespace

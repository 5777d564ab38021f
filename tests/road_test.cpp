// Whole roads through the real screens on the headless host: the title, the opening, the menu,
// the map and a battle, driven only by keys as a player would press them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "flow/start.h"
#include "support/records.h"
#include "support/scenario.h"

namespace {

using platform::key;
using platform::window_id;

bool menu_shows(const core::game& g, const std::string& text) {
  for (const platform::printed_line& line : g.pics.pic_menu.printed())
    if (line.text.rfind(text, 0) == 0) return true;
  return false;
}

// Presses and releases keys one after another, each once the previous one is over.
struct key_feed {
  platform::headless_host& host;
  uint32_t free_at = 0;
  void tap(key k) {
    const uint32_t at = std::max(free_at, host.clock_ms() + 10);
    host.tap(k, at, 100);
    free_at = at + 200;
  }
  bool idle() const { return host.clock_ms() >= free_at; }
};

// Plays new game to the main menu, walks the map with `moves` to a place, enters it and fights
// with the first technique, acknowledging every line, until the battle is over.
struct road {
  test_support::temp_dir dir;
  test_support::scenario s{dir.path()};
  key_feed feed{s.host};
  enum class stage { title_and_opening, menu, map, battle, back_in_menu } at = stage::title_and_opening;
  bool saw_battle = false;
  bool program_ended = false;
  std::string stopped;

  void play(std::initializer_list<key> moves) {
    s.host.stop_after(30 * 60 * 1000);
    s.host.on_pump([&, moves](platform::headless_host& h) {
      if (!feed.idle()) return;
      switch (at) {
        case stage::title_and_opening:
          if (h.window_visible(window_id::frm_main) && menu_shows(s.g, "手持ち")) {
            at = stage::menu;
            feed.tap(key::right);
            feed.tap(key::confirm_key);
          } else {
            feed.tap(key::confirm_key);
          }
          break;
        case stage::menu:
          if (menu_shows(s.g, "レベル")) {
            at = stage::map;
            for (key k : moves) feed.tap(k);
            feed.tap(key::confirm_key);
            feed.tap(key::confirm_key);
          }
          break;
        case stage::map:
          if (h.window_visible(window_id::frm_battle)) at = stage::battle;
          break;
        case stage::battle:
          saw_battle = true;
          if (h.window_visible(window_id::frm_main)) {
            at = stage::back_in_menu;
          } else {
            feed.tap(key::confirm_key);
          }
          break;
        case stage::back_in_menu:
          if (menu_shows(s.g, "手持ち")) throw platform::headless_stop{"back in the menu"};
          break;
      }
    });
    try {
      flow::run_program(s.g);
      program_ended = true;
    } catch (const platform::headless_stop& stop) {
      stopped = stop.reason;
    }
  }
};

TEST(road, new_game_to_a_won_wild_battle_and_back_to_the_menu) {
  road r;
  r.play({key::right, key::down});  // place 3, then 4: the weak habitat
  EXPECT_EQ(r.stopped, "back in the menu");
  EXPECT_TRUE(r.saw_battle);
  // The road is fixed by its keys and the clock that seeds the battle: the starter beat a level-1
  // ゴンタマ, took its 15 experience without a level-up, and the win's draw caught it.
  const core::monster_record starter = test_support::record(82, 1, 60, 17, 9, 12, 7, 11, {1}, 40, 15);
  EXPECT_EQ(r.s.g.party[0], starter);
  EXPECT_TRUE(r.s.g.party[1].empty());
  const core::monster_record& caught = r.s.g.storage[0];
  EXPECT_EQ(caught.species, core::fixed4(106));
  EXPECT_EQ(caught.level, core::fixed4(1));
  EXPECT_EQ(caught.exp_threshold, core::fixed4(15));
  EXPECT_TRUE(r.s.g.storage[1].empty());
  EXPECT_FALSE(r.s.host.window_visible(window_id::frm_battle));
  EXPECT_EQ(r.s.g.active_slot, 0);
}

TEST(road, a_level_one_starter_in_the_first_tournament_ends_on_the_game_over) {
  road r;
  r.play({key::right, key::right, key::right, key::down});  // places 3, 6, 9, then 10: the tournament
  EXPECT_TRUE(r.saw_battle);
  EXPECT_TRUE(r.program_ended) << r.stopped;
  EXPECT_TRUE(r.s.host.window_visible(window_id::frm_gameover));
  EXPECT_FALSE(r.s.host.window_visible(window_id::frm_battle));
  const auto sounds = r.s.host.sounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back(), "Sound/GameOver.wav");
}

}  // namespace

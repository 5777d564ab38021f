// The road from a saved game at breeder level 5 to the final battle's opening, driven only by
// keys: continue from the title, then the level-5 tournament, whose last win hands over to the
// champion reveal, the reveal to the champion battle, its win to the defeat scene, and that back
// to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/services.h"
#include "core/species_table.h"
#include "flow/start.h"
#include "screens/save_format.h"
#include "story_fixture.h"

namespace {

using core::fixed4;
using platform::call_kind;
using platform::key;
using platform::window_id;
using story_test::shown_portrait;

bool menu_shows(const core::game& g, const std::string& text) {
  for (const platform::printed_line& line : g.pics.pic_menu.printed())
    if (line.text.rfind(text, 0) == 0) return true;
  return false;
}

// Far stronger than any tournament or champion monster: it always moves first, always hits, wins
// every fight in one blow and takes next to no damage. Its threshold is out of reach, so no
// level-up, learning or evolution asks for anything but Z.
core::monster_record overwhelming_monster() {
  core::monster_record m;
  m.species = 103;
  m.level = 70;
  m.max_hp = 999;
  m.attack = m.defence = m.intelligence = m.dexterity = m.luck = 999;
  m.technique[0] = 1;
  m.exp_threshold = 9800000000;
  return m;
}

std::string name_of(int species) {
  return std::string(core::species_of(species).name);
}

struct champion_road : story_test::story_run {
  enum class stage { title, loaded, menu, map, fighting, done } at = stage::title;
  uint32_t keys_free_at = 0;
  // Every opponent's appearance line, in order, and what the game looked like at hand-overs.
  std::vector<std::string> appearances;
  int level_at_reveal = 0;
  bool gift_played = false;

  void tap(key k) {
    const uint32_t t = std::max(keys_free_at, host.clock_ms() + 10);
    host.tap(k, t, 100);
    keys_free_at = t + 200;
  }

  void watch() {
    look();
    for (const platform::printed_line& line : g.pics.pic_menu2.printed())
      if (line.text.ends_with("が出現！") && (appearances.empty() || appearances.back() != line.text))
        appearances.push_back(line.text);
    if (level_at_reveal == 0 && menu_shows(g, "おめでとうございます！")) level_at_reveal = g.breeder_level;
    gift_played |= menu_shows(g, "おめでとうございます！ついに優勝しました！");
  }

  void drive() {
    if (host.clock_ms() < keys_free_at) return;
    const bool main_shown = host.window_visible(window_id::frm_main);
    switch (at) {
      case stage::title:
        // Continue, then the load prompt's Z.
        tap(key::down);
        tap(key::confirm_key);
        at = stage::loaded;
        break;
      case stage::loaded:
        if (!main_shown) break;
        tap(key::confirm_key);
        at = stage::menu;
        break;
      case stage::menu:
        if (!menu_shows(g, "手持ち")) break;
        // 出かける, the item right of the first.
        tap(key::right);
        tap(key::confirm_key);
        at = stage::map;
        break;
      case stage::map:
        if (!menu_shows(g, "レベル")) break;
        // From place 0 across to place 6, the level-5 tournament; Z to choose it and Z to go.
        tap(key::right);
        tap(key::right);
        tap(key::confirm_key);
        tap(key::confirm_key);
        at = stage::fighting;
        break;
      case stage::fighting:
        // The menu again once the champion is beaten and the defeat scene is over.
        if (main_shown && g.breeder_level == 6 && !g.scene_pending && menu_shows(g, "手持ち")) {
          at = stage::done;
          throw platform::headless_stop{"back in the menu"};
        }
        tap(key::confirm_key);
        break;
      case stage::done:
        break;
    }
  }
};

TEST(champion_road, fifth_tournament_to_the_champion_battle_and_back_to_the_menu) {
  test_support::temp_dir dir;
  core::party_slots party{};
  party[0] = overwhelming_monster();
  const screens::save_lines save = screens::format_save(party, {}, 5);
  dir.write(screens::party_file, save.party);
  dir.write(screens::storage_file, save.storage);
  dir.write(screens::progress_file, save.progress);

  champion_road r;
  core::game& g = r.g;
  g.folder = dir.path().string();
  r.host.stop_after(20 * 60 * 1000);
  r.host.on_pump([&](platform::headless_host&) {
    r.watch();
    r.drive();
  });
  try {
    flow::run_program(g);
    ADD_FAILURE() << "the program ended";
  } catch (const platform::headless_stop& stop) {
    ASSERT_EQ(stop.reason, "back in the menu")
        << "stuck with: " << g.pics.pic_menu.printed_text() << g.pics.pic_menu2.printed_text();
  }

  // The four tournament opponents, then the champion's four.
  std::vector<std::string> expected;
  for (int species : {63, 79, 39, 80, 94, 95, 96, 97}) expected.push_back(name_of(species) + "が出現！");
  EXPECT_EQ(r.appearances, expected);

  // The tournament's win raised the level before the reveal and played no gift.
  EXPECT_EQ(r.level_at_reveal, 6);
  EXPECT_FALSE(r.gift_played);
  EXPECT_TRUE(g.storage[0].empty());
  EXPECT_EQ(g.places.place_status[6], "クリア");

  // The reveal, the champion battle and the defeat scene in order, each page once.
  auto page_with = [&](const std::string& line) {
    for (size_t i = 0; i < r.pages.size(); ++i)
      if (std::find(r.pages[i].lines.begin(), r.pages[i].lines.end(), line) != r.pages[i].lines.end())
        return static_cast<int>(i);
    return -1;
  };
  const int reveal_first = page_with("おめでとうございます！");
  const int reveal_last = page_with("行くぞ！今こそ決戦の時！");
  const int defeat_first = page_with("・・！！");
  const int defeat_true_form = page_with("見るがいい、これが私の真の姿だ！");
  ASSERT_GE(reveal_first, 0);
  EXPECT_EQ(reveal_last - reveal_first, 10);
  EXPECT_GT(defeat_first, reveal_last);
  EXPECT_EQ(defeat_true_form - defeat_first, 11);
  EXPECT_EQ(r.pages[defeat_true_form].who, shown_portrait::boss);

  // The champion battle was entered from the reveal with its sound and went on with the champion's
  // theme, which the reveal started.
  const auto& calls = r.host.calls();
  auto first = [&](const platform::host_call& call) {
    for (size_t i = 0; i < calls.size(); ++i)
      if (untimed(calls[i]) == call) return i;
    return calls.size();
  };
  const size_t champion_theme = first(file_call(call_kind::play_music, "Music/5.mp3"));
  const size_t into_battle = first(file_call(call_kind::play_sound, "Sound/Atack/57.wav"));
  ASSERT_LT(into_battle, calls.size());
  EXPECT_LT(champion_theme, into_battle);
  EXPECT_EQ(untimed(calls[into_battle - 1]), window_call(call_kind::show, window_id::frm_battle));
  EXPECT_GT(calls[into_battle].at_ms, r.pages[reveal_last].first_seen_ms);
  EXPECT_LT(calls[into_battle].at_ms, r.pages[defeat_first].first_seen_ms);

  // Back in the menu: level 6, nothing pending, the field music on, the final battle open.
  EXPECT_EQ(g.breeder_level, 6);
  EXPECT_FALSE(g.scene_pending);
  EXPECT_TRUE(r.host.music_open("Music/1.mp3"));
  EXPECT_FALSE(r.host.music_open("Music/5.mp3"));
  EXPECT_TRUE(r.host.window_visible(window_id::frm_main));
  EXPECT_FALSE(r.host.window_visible(window_id::frm_battle));
  EXPECT_EQ(g.party[0].species, fixed4(103));
}

}  // namespace

// Tests of the tournament gift scenes and the colosseum's victory scene.
#include <gtest/gtest.h>

#include "core/services.h"
#include "flow/start.h"
#include "story/story.h"
#include "story_fixture.h"
#include "support/records.h"

namespace {

using core::monster_record;
using platform::key;
using platform::window_id;
using story_test::shown_portrait;
using story_test::story_run;
using test_support::record;

// Runs the story scenes on a headless host with scripted Z presses and checks what they leave
// behind: stored monsters, pages, portraits, sounds and flags. Each test fills the storage, sets
// the pending flag and scripts its keys before calling the scene, since the call does not come
// back until the scene ends. The fixture records pages as events are pumped, and tests that add
// their own hook call look() in it to keep that record going.
const std::string confirm = "Sound/System1.wav";

monster_record occupied(int64_t species) {
  return record(species, 1, 10, 1, 1, 1, 1, 1, {1, 0, 0, 0, 0}, 10);
}

// Fills entries from index 0 without a gap, with species running from 1 to 100 and then over
// again: entry 99 gets 100 and entry 100 gets 1. Nothing checks the bound, so entries must not
// exceed core::storage_size.
void fill_storage(core::game& g, int entries) {
  for (int i = 0; i < entries; ++i) g.storage[i] = occupied(1 + i % 100);
}

const std::string congratulation = "おめでとうございます！ついに優勝しました！";
const std::string sent = "倉庫に転送しましたので大切に育ててくださいね！";

struct gift_case {
  uint8_t gift_type;
  // Also the index where the first gift must land, because the filled entries run from 0 without a
  // gap.
  int stored_before;
  // Empty when the case does not compare the text.
  std::vector<std::string> lines;
  // In the order they are stored; when empty, the test only checks that the gift entries are
  // occupied.
  std::vector<monster_record> gifts;
};

TEST(gift_scene, stores_each_tournament_gift_in_the_first_empty_entries) {
  const std::vector<gift_case> cases = {
      {1,
       0,
       {congratulation, "それをたたえてあなたに強力なモンスターを授けます！",
        "そのモンスターは「スーサ」といいます。", sent},
       {record(43, 5, 48, 26, 24, 31, 14, 14, {3, 10, 0, 0, 0}, 155)}},
      {2,
       3,
       {congratulation, "それをたたえてあなたに強力なモンスターを授けます！",
        "そのモンスターは「モクモンメ」といいます。", sent},
       {record(41, 12, 102, 13, 52, 68, 16, 33, {66, 0, 0, 0, 0}, 1200)}},
      {3,
       10,
       {congratulation, "それをたたえてあなたに強力なモンスターを２体授けます！",
        "防御力が高い「クリルリ」と攻撃力が高い「ルビルリ」です。", sent},
       {record(34, 25, 185, 75, 121, 24, 61, 85, {103, 116, 0, 0, 0}, 40000),
        record(35, 25, 185, 121, 75, 24, 85, 61, {103, 123, 0, 0, 0}, 40000)}},
      {3, 149, {}, {}},  // the last two entries
  };
  for (const gift_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gift " << int(c.gift_type) << " after " << c.stored_before);
    story_run s;
    fill_storage(s.g, c.stored_before);
    const auto storage_before = s.g.storage;
    s.g.scene_pending = true;
    s.g.gift_type = c.gift_type;
    s.z_held_from_battle(300);  // the battle's last press does not end the scene
    // The tap at 600 falls after the release at 300, so it counts as a new press.
    s.z_taps(600, 1);
    const core::next_screen next = story::play_gift_scene(s.g);

    EXPECT_EQ(next.kind, core::screen_kind::main_loop);
    EXPECT_FALSE(s.g.scene_pending);
    // The closing press stays marked as taken, so a Z still held does not act again on the next
    // screen.
    EXPECT_TRUE(s.g.z_key_latch);
    // A single sound shows that the press held over from the battle was not accepted.
    ASSERT_EQ(s.host.calls_of(platform::call_kind::play_sound), std::vector<std::string>{confirm});
    EXPECT_GE(s.host.calls().back().at_ms, 600u);
    EXPECT_TRUE(s.host.calls_of(platform::call_kind::play_music).empty());
    ASSERT_EQ(s.pages.size(), 1u);
    EXPECT_EQ(s.pages[0].who, shown_portrait::guide);
    if (!c.lines.empty()) {
      EXPECT_EQ(s.pages[0].lines, c.lines);
    }
    EXPECT_TRUE(s.g.pics.pic_menu.printed().empty());  // cleared by the press

    const size_t gifts = c.gift_type == 3 ? 2 : 1;
    for (int i = 0; i < core::storage_size; ++i) {
      // For gift 3 after 10 entries this holds for entries 10 and 11, which are compared with
      // gifts[0] and gifts[1].
      const bool gift_entry = i >= c.stored_before && i < c.stored_before + static_cast<int>(gifts);
      if (!gift_entry) {
        EXPECT_EQ(s.g.storage[i], storage_before[i]) << "entry " << i;
      } else if (!c.gifts.empty()) {
        EXPECT_EQ(s.g.storage[i], c.gifts[i - c.stored_before]) << "entry " << i;
      } else {
        EXPECT_FALSE(s.g.storage[i].empty());
      }
    }
  }
}

TEST(gift_scene, fourth_gift_goes_on_to_the_colosseum_permission) {
  story_run s;
  fill_storage(s.g, 5);
  s.g.scene_pending = true;
  s.g.gift_type = 4;
  s.z_held_from_battle(150);
  // The gift's press is held past several frames: it must not also turn the permission's page 0.
  s.host.press(key::confirm_key, 300);
  s.host.release(key::confirm_key, 900);
  // Seven taps, at 1200 to 3000 in steps of 300, turn the seven permission pages. With the gift's
  // own press that makes the eight confirm sounds expected below.
  s.z_taps(1200, 7);
  // Starts true and is combined with &=, so one frame with the flag already cleared is enough to
  // fail the test.
  bool pending_during_permission = true;
  s.host.on_pump([&](platform::headless_host&) {
    s.look();
    // Page 1 of the record is the gift; sizes 2 to 8 mean a permission page has been reached.
    if (s.pages.size() >= 2 && s.pages.size() <= 8) pending_during_permission &= s.g.scene_pending;
  });
  const core::next_screen next = story::play_gift_scene(s.g);

  EXPECT_EQ(next.kind, core::screen_kind::main_loop);
  EXPECT_FALSE(s.g.scene_pending);
  EXPECT_TRUE(pending_during_permission);
  // Entries 0 to 4 were filled, so the gift belongs in entry 5 and entry 6 must stay empty.
  EXPECT_EQ(s.g.storage[5], record(11, 34, 198, 12, 67, 152, 61, 99, {95, 96, 100, 0, 0}, 3200000));
  EXPECT_TRUE(s.g.storage[6].empty());
  ASSERT_EQ(s.pages.size(), 8u);
  EXPECT_EQ(s.pages[0].lines[2], "そのモンスターは「ノムレム」といいます。");
  EXPECT_EQ(s.pages[1].lines[0], "ついにあなたも、");
  EXPECT_GE(s.pages[2].first_seen_ms, 1200u);  // page 0 stayed until the first new press
  EXPECT_EQ(s.line_counts(), (std::vector<size_t>{4, 3, 3, 4, 3, 5, 5, 3}));
  for (size_t p = 1; p < s.pages.size(); ++p) {
    EXPECT_EQ(s.pages[p].who, shown_portrait::guide);
    for (const std::string& line : s.pages[p].lines) EXPECT_LE(story_test::characters(line), 28u) << line;
  }
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>(8, confirm));
  // The field music was not playing: the permission starts it once, and no frame checks again.
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music), std::vector<std::string>{"Music/1.mp3"});
}

TEST(colosseum_victory_scene, stores_the_earth_dragon_after_seven_pages) {
  story_run s;
  fill_storage(s.g, 30);
  s.host.play_music("Music/1.mp3");  // already playing for a second: not restarted
  // Scripted key times are absolute, so with the clock at 1000 the held press ends at 1150 and the
  // taps start at 1400.
  s.host.set_clock(1000);
  // Drops the play_music call made just above; otherwise the check that the scene starts no music
  // would find it.
  s.host.forget_calls();
  s.g.scene_pending = true;
  s.z_held_from_battle(1150);
  s.z_taps(1400, 7);
  bool stored_early = false;
  s.host.on_pump([&](platform::headless_host&) {
    s.look();
    // Catches a frame where the dragon is already stored while the scene is still pending.
    stored_early |= !s.g.storage[30].empty() && s.g.scene_pending;
  });
  const core::next_screen next = story::run_scene(s.g, core::scene_id::colosseum_victory);

  EXPECT_EQ(next.kind, core::screen_kind::main_loop);
  EXPECT_FALSE(s.g.scene_pending);
  EXPECT_FALSE(stored_early);
  EXPECT_TRUE(s.host.window_visible(window_id::frm_main));
  const monster_record dragon =
      record(103, 70, 510, 323, 286, 73, 176, 84, {147, 149, 131, 85, 0}, 9800000000);
  EXPECT_EQ(s.g.storage[30], dragon);
  // This threshold does not fit in 32 bits, so the check fails if the value is narrowed on its way
  // into storage.
  EXPECT_EQ(s.g.storage[30].exp_threshold.rounded(), 9800000000);
  EXPECT_TRUE(s.g.storage[31].empty());
  EXPECT_EQ(s.line_counts(), (std::vector<size_t>{3, 4, 3, 3, 3, 4, 3}));
  EXPECT_EQ(s.pages[0].lines[0], "・・・・！！");
  for (const auto& page : s.pages)
    for (const std::string& line : page.lines) EXPECT_LE(story_test::characters(line), 28u) << line;
  EXPECT_TRUE(s.host.calls_of(platform::call_kind::play_music).empty());
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>(7, confirm));
}

struct full_case {
  int gift_type;  // 0: the colosseum reward
  int stored_before;
  int party_before;
  // Species numbers, with 0 for an empty slot.
  std::vector<int> party_species_after;  // slots 0..3
  std::string notice_line;               // the notice's second line, "" when there is none
};

// A gift that finds the storage full goes to the first empty party slot. With 151 entries and
// three party members, gift 3 puts species 34 in slot 3 and has no place for 35, so the notice
// says that monsters could not be sent.
TEST(gift_scene, full_storage_loses_no_monster_and_tells_the_player) {
  const std::string to_party = "モンスターは手持ちに加えておきました。";
  const std::string not_sent = "モンスターを送ることができませんでした。";
  const std::vector<full_case> cases = {
      {1, 151, 1, {82, 43, 0, 0}, to_party},
      {3, 150, 2, {82, 90, 35, 0}, to_party},   // first into entry 150, second to the party
      {3, 151, 3, {82, 90, 91, 34}, not_sent},  // one place left for two monsters
      {0, 151, 4, {82, 90, 91, 92}, not_sent},
      {3, 149, 1, {82, 0, 0, 0}, ""},
  };
  for (const full_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gift " << c.gift_type << ", storage " << c.stored_before << ", party "
                                    << c.party_before);
    story_run s;
    fill_storage(s.g, c.stored_before);
    // None of these species is a gift, so a changed slot shows at once.
    const int party_species[4] = {82, 90, 91, 92};
    for (int i = 0; i < c.party_before; ++i) s.g.party[i] = occupied(party_species[i]);
    const auto storage_before = s.g.storage;
    s.g.scene_pending = true;
    s.g.gift_type = static_cast<uint8_t>(c.gift_type);
    // The victory scene has seven pages and the gift one, so both counts leave two presses for the
    // notice.
    s.z_taps(200, c.gift_type == 0 ? 9 : 3);
    const core::next_screen next =
        c.gift_type == 0 ? story::play_colosseum_victory_scene(s.g) : story::play_gift_scene(s.g);

    EXPECT_EQ(next.kind, core::screen_kind::main_loop);
    EXPECT_FALSE(s.g.scene_pending);
    for (int i = 0; i < std::min(c.stored_before, core::storage_size); ++i)
      ASSERT_EQ(s.g.storage[i], storage_before[i]) << "entry " << i;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(s.g.party[i].species.rounded(), c.party_species_after[i]) << "slot " << i;
    if (c.notice_line.empty()) {
      EXPECT_EQ(s.pages.size(), 1u);
    } else {
      ASSERT_FALSE(s.pages.empty());
      // The notice's second line is read next, so a shorter page has to stop the test here.
      ASSERT_GE(s.pages.back().lines.size(), 2u);
      EXPECT_EQ(s.pages.back().lines[1], c.notice_line);
      EXPECT_EQ(s.pages.back().who, shown_portrait::guide);
    }
  }
}

TEST(gift_scene, main_loop_plays_the_gift_before_the_menu_and_then_shows_the_menu) {
  story_run s;
  s.g.scene_pending = true;
  s.g.gift_type = 2;
  s.z_held_from_battle(150);
  s.z_taps(400, 1);
  // The main loop does not return by itself; the host ends it by throwing headless_stop at 1500,
  // well after the tap at 400.
  s.host.stop_after(1500);
  bool menu_while_pending = false;
  s.host.on_pump([&](platform::headless_host&) {
    s.look();
    // The menu is recognised by its 手持ち item, which must not be printed until the gift has cleared
    // the pending flag.
    menu_while_pending |=
        s.g.scene_pending && s.g.pics.pic_menu.printed_text().find("手持ち") != std::string::npos;
  });
  EXPECT_THROW(flow::run_main_loop(s.g), platform::headless_stop);
  EXPECT_FALSE(s.g.scene_pending);
  EXPECT_FALSE(menu_while_pending);
  EXPECT_EQ(s.g.storage[0].species.rounded(), 41);
  ASSERT_GE(s.pages.size(), 2u);
  EXPECT_EQ(s.pages[0].lines[0], congratulation);
  EXPECT_EQ(s.pages.back().lines[0], "手持ち");
}

}  // namespace

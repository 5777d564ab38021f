// Tests of the storage screen: the list, its pages, taking out and exchanging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services.h"
#include "flow/start.h"
#include "menu_fixture.h"
#include "screens/screens.h"

namespace {

using namespace menu_test;
using test_support::scenario;

// A stored monster told apart by its level, of a species that is never empty.
core::monster_record stored(int i) {
  // Species repeat after 60: entry 125 shares species 6 with entry 5, and the levels 126 and 6
  // tell them apart. The last two arguments are experience and threshold, whose gap is 100
  // whatever i is.
  return listed_monster(1 + i % 60, 1 + i, {1}, i, 100 + i);
}

// Fills entries 0 to count - 1 without a gap and leaves the rest as the scenario made them. The
// count must not exceed the storage size.
void fill_storage(scenario& s, int count) {
  for (int i = 0; i < count; ++i) s.g.storage[static_cast<size_t>(i)] = stored(i);
}
// Species from 70 up do not occur among the stored ones, which end at 60, so a record that changed
// sides is recognised at once.
void fill_party(scenario& s, int count) {
  for (int i = 0; i < count; ++i) s.g.party[static_cast<size_t>(i)] = listed_monster(70 + i, 30 + i);
}

// True means the screen returned before ms, false that it was still running when the time was up.
// The false runs are deliberate: stopping inside the screen keeps its pictures drawn for
// inspection, while leaving clears the list. The kind is checked only in runs that return.
bool run_storage(scenario& s, uint32_t ms) {
  return run_until(s, ms, [&] { EXPECT_EQ(screens::show_storage(s.g).kind, core::screen_kind::main_loop); });
}

// Sound digits: "12" is System1 then System2.
std::vector<std::string> sounds(const std::string& digits) {
  std::vector<std::string> all;
  for (char d : digits) all.push_back(std::string("Sound/System") + d + ".wav");
  return all;
}

// The search goes by colour, so a test has to call paint_sheets before its run. The result is
// empty when the colour is nowhere on the map picture.
std::optional<box> ball(scenario& s) {
  return find_colour(s.g.pics.pic_map, ball_colour);
}

bool shows(const platform::surface& panel, const std::string& text) {
  for (const platform::printed_line& line : panel.printed())
    if (line.text == text) return true;
  return false;
}

// From position 0 of a full page to position 41, the bottom of the third column.
void to_position_41(key_script& keys) {
  // A page holds three columns of 14, numbered downwards. Right adds 14 and Down adds 1: 0, 14,
  // 28, then 13 steps to 41. That makes 15 cursor sounds.
  keys.tap(key::right, 2).tap(key::down, 13);
}
// From page 0, position 0, to the next page with Z on "次へ".
void to_next_page(key_script& keys) {
  // Needs entries beyond the current page. With exactly 42 stored, the last Down would do nothing
  // and Z would act on entry 41 instead of turning the page. One call gives 16 cursor sounds and
  // one System1.
  to_position_41(keys);
  keys.tap(key::down).press(key::confirm_key);
}

TEST(storage_screen, an_empty_storage_lists_nothing_and_takes_no_key_but_x) {
  scenario s;
  fill_party(s, 1);
  paint_sheets(s);
  key_script keys{s};
  keys.tap(key::up).tap(key::down).tap(key::left).tap(key::right).press(key::confirm_key);
  EXPECT_FALSE(run_storage(s, keys.end()));
  EXPECT_TRUE(visible_lines(s.g.pics.pic_map).empty());
  EXPECT_EQ(ball(s), (box{31, 64, 15, 15}));
  EXPECT_TRUE(s.g.pics.pic_menu.printed().empty());
  EXPECT_TRUE(s.host.sounds().empty());

  scenario t;
  key_script{t}.tap(key::right).tap(key::cancel_key);
  EXPECT_TRUE(run_storage(t, 1000));
  EXPECT_EQ(t.host.sounds(), sounds("3"));
  EXPECT_TRUE(t.g.pics.pic_map.printed().empty());
}

TEST(storage_screen, names_run_down_the_columns_and_the_selected_monster_shows_below) {
  scenario s;
  fill_storage(s, 20);
  core::monster_record odd = listed_monster(49, 23, {1}, 700, 650);  // past its threshold
  s.g.storage[15] = odd;
  paint_sheets(s, {49});
  key_script keys{s};
  keys.tap(key::right).tap(key::down);  // position 15
  EXPECT_FALSE(run_storage(s, keys.end()));

  // Twenty lines for twenty entries also show that no page button was printed, since a button
  // counts as a line.
  const std::vector<platform::printed_line> names = visible_lines(s.g.pics.pic_map);
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ((std::tuple{names[0].x, names[0].y, names[0].text}), (std::tuple{60, 60, name_of(1)}));
  EXPECT_EQ((std::tuple{names[13].x, names[13].y}), (std::tuple{60, 60 + 19 * 13}));
  // Position 15 is column 1, row 1: x = 60 + 210 and y = 60 + 19. The ball stands 29 left of the
  // name and 4 below it, at 241 and 83.
  EXPECT_EQ((std::tuple{names[15].x, names[15].y, names[15].text}), (std::tuple{270, 79, name_of(49)}));
  EXPECT_EQ(ball(s), (box{241, 83, 15, 15}));

  // A 63 x 80 sprite centred in the window's left 140 x 163: 38.5 -> 38, 41.5 -> 42.
  EXPECT_EQ(find_colour(s.g.pics.pic_menu, sprite_colour), (box{38, 42, 63, 80}));
  EXPECT_EQ(texts(s.g.pics.pic_menu),
            (std::vector<std::string>{name_of(49), "Lv.23", "レベルアップまで 0 EXP"}));
  EXPECT_EQ(s.g.pics.pic_menu.printed()[0].x, 160);
  EXPECT_EQ(s.g.pics.pic_menu.printed()[0].y, 40);
  EXPECT_EQ(s.host.sounds(), sounds("22"));
}

TEST(storage_screen, the_experience_still_needed_is_shown) {
  scenario s;
  fill_storage(s, 1);
  EXPECT_FALSE(run_storage(s, 100));
  EXPECT_EQ(texts(s.g.pics.pic_menu).back(), "レベルアップまで 100 EXP");
}

// Replays the keys of a case, stops with the screen still open and compares ball, sounds and page.
// On the list the ball is at x = 31 + 210 * column and y = 64 + 19 * row; the buttons sit one row
// below the grid, at y 330.
TEST(storage_screen, the_cursor_keeps_to_the_pages_and_their_buttons) {
  struct page_case {
    const char* what;
    int stored;
    std::function<void(key_script&)> keys;
    box ball_at;
    // A key that does nothing makes no sound, so the length of the string betrays a wrongly
    // accepted key even when the ball ends in the right place.
    std::string sounds;
    int first_listed;  // the entry at the page's top left, -1 for none
    bool next_shown, previous_shown;
  };
  const auto b = [](int x, int y) { return box{x, y, 15, 15}; };
  // Right needs an occupied target 14 further on. With 20 stored, Right at 5 reaches entry 19 and
  // is heard, while Right at 6 would need entry 20 and is silent. The counts 42 and 43 lie on
  // either side of the limit at which 次へ appears.
  const std::vector<page_case> cases = {
      {"42 stored: down at 41 does nothing", 42,
       [](key_script& k) {
         to_position_41(k);
         k.tap(key::down);
       },
       b(451, 311), "222222222222222", 0, false, false},
      {"43 stored: down at 41 reaches 次へ", 43,
       [](key_script& k) {
         to_position_41(k);
         k.tap(key::down);
       },
       b(566, 330), "2222222222222222", 0, true, false},
      {"43 stored: 次へ opens page 1 at position 0", 43, to_next_page, b(31, 64), "22222222222222221", 42,
       false, true},
      {"43 stored: down at the last entry goes to 前へ", 43,
       [](key_script& k) {
         to_next_page(k);
         k.tap(key::down);
       },
       b(16, 330), "222222222222222212", 42, false, true},
      {"43 stored: up from 前へ returns to the last entry", 43,
       [](key_script& k) {
         to_next_page(k);
         k.tap(key::down).tap(key::up);
       },
       b(31, 64), "2222222222222222122", 42, false, true},
      {"page 1 full: up from 前へ goes to the bottom of the first column", 100,
       [](key_script& k) {
         // With 100 stored, 58 entries lie from 42 on, so page 1 is full and shows both buttons.
         // Thirteen Downs lead to position 13, at y 64 + 19 * 13 = 311.
         to_next_page(k);
         k.tap(key::down, 13).tap(key::down).tap(key::up);
       },
       b(31, 311), std::string("2222222222222222") + "1" + std::string(13, '2') + "22", 42, true, true},
      {"page 0: down at 13 goes on to 14 when it is occupied", 15,
       [](key_script& k) { k.tap(key::down, 14); }, b(241, 64), std::string(14, '2'), 0, false, false},
      {"page 0: down at 13 stays when 14 is empty", 14, [](key_script& k) { k.tap(key::down, 14); },
       b(31, 311), std::string(13, '2'), 0, false, false},
      {"page 1 with 86 stored: down at 41 reaches 次へ, then 前へ", 86,
       [](key_script& k) {
         to_next_page(k);
         to_position_41(k);
         k.tap(key::down);
       },
       b(16, 330), std::string("2222222222222222") + "1" + std::string(15, '2') + "22", 42, true, true},
      {"page 2 with 130 stored: down at 41 goes one on, to 前へ", 130,
       [](key_script& k) {
         // Page 2 starts at entry 84, so its position 41 is entry 125. Entries 126 to 129 are
         // stored but bring no 次へ, which is why Down goes straight to 前へ here.
         to_next_page(k);
         to_next_page(k);
         to_position_41(k);
         k.tap(key::down);
       },
       b(16, 330), std::string(16, '2') + "1" + std::string(16, '2') + "1" + std::string(15, '2') + "2", 84,
       false, true},
      {"left in the first column and right past the last entry do nothing", 20,
       [](key_script& k) { k.tap(key::left).tap(key::down, 6).tap(key::right).tap(key::left); },
       b(31, 64 + 19 * 6), "222222", 0, false, false},
      {"right then left between columns", 20,
       [](key_script& k) { k.tap(key::down, 5).tap(key::right).tap(key::left); }, b(31, 64 + 19 * 5),
       "2222222", 0, false, false},
      {"right in the third column does nothing", 42,
       [](key_script& k) { k.tap(key::right).tap(key::right).tap(key::right); }, b(451, 64), "22", 0, false,
       false},
  };
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario s;
    fill_storage(s, c.stored);
    // One monster leaves slot 1 free, so a Z that wrongly took an entry out would show up there in
    // the last check of the loop.
    fill_party(s, 1);
    paint_sheets(s);
    key_script keys{s};
    c.keys(keys);
    EXPECT_FALSE(run_storage(s, keys.end()));
    EXPECT_EQ(ball(s), c.ball_at);
    EXPECT_EQ(s.host.sounds(), sounds(c.sounds));
    const platform::surface& map = s.g.pics.pic_map;
    ASSERT_FALSE(map.printed().empty());
    EXPECT_EQ(map.printed()[0].text, name_of(1 + c.first_listed % 60));
    EXPECT_EQ(shows(map, "次へ"), c.next_shown);
    EXPECT_EQ(shows(map, "前へ"), c.previous_shown);
    EXPECT_EQ(s.g.party[1], core::monster_record{});
  }
}

TEST(storage_screen, a_take_out_fills_the_first_empty_slot_and_closes_the_gap) {
  struct take_case {
    const char* what;
    int stored;
    std::function<void(key_script&)> keys;
    int entry;
  };
  const std::vector<take_case> cases = {
      {"entry 0 of five", 5, [](key_script&) {}, 0},
      {"the last entry of five", 5, [](key_script& k) { k.tap(key::down, 4); }, 4},
      {"entry 125 of a full storage", 151,
       [](key_script& k) {
         to_next_page(k);
         to_next_page(k);
         to_position_41(k);
       },
       125},
      {"entry 0 of a full storage", 151, [](key_script&) {}, 0},
  };
  for (const take_case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario s;
    fill_storage(s, c.stored);
    fill_party(s, 2);
    const core::storage_entries before = s.g.storage;
    key_script keys{s};
    c.keys(keys);
    // The first Z takes the entry out and the second leaves the result page. The extra 1000 ms
    // give the screen time to return.
    keys.press(key::confirm_key).press(key::confirm_key);
    EXPECT_TRUE(run_storage(s, keys.end() + 1000));

    EXPECT_EQ(s.g.party[2], before[static_cast<size_t>(c.entry)]);
    EXPECT_EQ(s.g.party[3], core::monster_record{});
    for (int i = 0; i < core::storage_size; ++i) {
      const size_t at = static_cast<size_t>(i);
      // Entries below the taken one stay, those above move down by one, and the old last place
      // becomes empty. For entry 125 of 151, places 125 to 149 receive 126 to 150 and 150 is
      // cleared; for entry 4 of 5 nothing moves and 4 is cleared.
      const core::monster_record expected = i < c.entry        ? before[at]
                                            : i < c.stored - 1 ? before[at + 1]
                                                               : core::monster_record{};
      ASSERT_EQ(s.g.storage[at], expected) << "entry " << i;
    }
    EXPECT_TRUE(s.g.z_key_latch);
    const std::vector<std::string> played = s.host.sounds();
    // Going back two from the end needs two elements. Only these two sounds are compared, because
    // the ones before them differ from case to case.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(played.end() - 2, played.end()), sounds("11"));
  }
}

TEST(storage_screen, the_full_storage_lists_entries_up_to_125) {
  scenario s;
  fill_storage(s, 151);
  key_script keys{s};
  to_next_page(keys);
  to_next_page(keys);
  EXPECT_FALSE(run_storage(s, keys.end()));
  const std::vector<platform::printed_line> lines = visible_lines(s.g.pics.pic_map);
  // There is no 次へ although entries 126 to 150 are stored: page 2 is the last, with entry 125 at
  // its bottom right.
  ASSERT_EQ(lines.size(), 43u);  // 42 names and "前へ"
  EXPECT_EQ(lines[41].text, name_of(1 + 125 % 60));
  EXPECT_EQ((std::pair{lines[41].x, lines[41].y}), (std::pair{480, 60 + 19 * 13}));
  EXPECT_EQ(lines[42].text, "前へ");
}

TEST(storage_screen, the_result_page_waits_for_a_fresh_z_or_any_x) {
  scenario s;
  fill_storage(s, 3);
  fill_party(s, 1);
  s.host.press(key::confirm_key, frame_ms - 5);  // takes entry 0 and stays down
  // Z went down once and is not released. A single System1 over these six frames shows that the
  // held key does not close the page it opened.
  EXPECT_FALSE(run_storage(s, 6 * frame_ms));
  EXPECT_EQ(texts(s.g.pics.pic_menu),
            (std::vector<std::string>{"倉庫のモンスターを交換しました。", "ＺかＸキーで戻ってください。"}));
  EXPECT_EQ(s.g.pics.pic_menu.printed()[0].x, 130);
  EXPECT_TRUE(visible_lines(s.g.pics.pic_map).empty());
  EXPECT_EQ(s.host.sounds(), sounds("1"));

  scenario t;
  fill_storage(t, 3);
  fill_party(t, 1);
  t.host.press(key::confirm_key, frame_ms - 5);
  // X comes while Z is still down. It closes the page with System1, not with the System3 of the
  // other modes, and sets the latch so that the held Z does not act in the menu.
  t.host.press(key::cancel_key, 3 * frame_ms - 5);
  EXPECT_TRUE(run_storage(t, 6 * frame_ms));
  EXPECT_EQ(t.host.sounds(), sounds("11"));
  EXPECT_TRUE(t.g.z_key_latch);
  EXPECT_TRUE(t.g.pics.pic_map.printed().empty());
}

TEST(storage_screen, a_full_party_picks_the_monster_to_exchange) {
  scenario s;
  fill_storage(s, 5);
  fill_party(s, 4);
  paint_sheets(s);
  key_script keys{s};
  keys.tap(key::down, 2).press(key::confirm_key).tap(key::up);
  EXPECT_FALSE(run_storage(s, keys.end()));

  const std::vector<platform::printed_line>& lines = s.g.pics.pic_map.printed();
  ASSERT_EQ(lines.size(), 12u);
  for (int k = 0; k < 4; ++k) {
    const platform::printed_line& line = lines[static_cast<size_t>(3 * k)];
    EXPECT_EQ(line.text, name_of(70 + k) + "　Lv." + std::to_string(30 + k));
    EXPECT_EQ((std::pair{line.x, line.y}), (std::pair{220, 95 + 57 * k}));
  }
  EXPECT_EQ(ball(s), (box{192, 98, 15, 15}));
  EXPECT_EQ(texts(s.g.pics.pic_menu),
            (std::vector<std::string>{"手持ちがいっぱいです。",
                                      "４体の中の一体を選択して倉庫のモンスターと交換してく", "ださい。"}));
  EXPECT_EQ(s.host.sounds(), sounds("221"));  // Up at slot 0 does nothing
}

TEST(storage_screen, the_exchange_swaps_the_two_records_in_place) {
  struct swap_case {
    int downs;
    int slot;
    int ball_y;
  };
  // Four Downs end on slot 3, so the cursor stops at the last slot instead of wrapping. The ball
  // heights are written out because their steps are 56, 57 and 57.
  for (const swap_case c :
       {swap_case{0, 0, 98}, swap_case{1, 1, 154}, swap_case{2, 2, 211}, swap_case{4, 3, 268}}) {
    SCOPED_TRACE(c.slot);
    // Both runs share the start and the keys up to the choice. Without to_the_end the run stops
    // with the slot chosen; with it, one Z exchanges and another leaves the result page.
    auto play = [&](scenario& s, bool to_the_end) {
      fill_storage(s, 5);
      fill_party(s, 4);
      paint_sheets(s);
      key_script keys{s};
      keys.tap(key::down, 2).press(key::confirm_key).tap(key::down, c.downs);
      if (!to_the_end) return run_storage(s, keys.end());
      keys.press(key::confirm_key).press(key::confirm_key);
      return run_storage(s, keys.end() + 1000);
    };
    scenario chosen;
    EXPECT_FALSE(play(chosen, false));
    EXPECT_EQ(ball(chosen)->y, c.ball_y);

    scenario s;
    // The run that stopped at the choice has exchanged nothing, so it supplies the records as they
    // were before.
    const core::party_slots party = chosen.g.party;
    const core::storage_entries storage = chosen.g.storage;
    EXPECT_TRUE(play(s, true));
    EXPECT_EQ(s.g.party[static_cast<size_t>(c.slot)], storage[2]);
    EXPECT_EQ(s.g.storage[2], party[static_cast<size_t>(c.slot)]);
    // Unlike a take-out, an exchange closes no gap: the other entries keep their places and entry
    // 5 stays empty.
    for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_EQ(s.g.storage[i], storage[i]);
    EXPECT_EQ(s.g.storage[5], core::monster_record{});
  }
}

TEST(storage_screen, x_leaves_every_mode_without_a_latch) {
  struct leave_case {
    const char* what;
    int party;
    std::function<void(key_script&)> keys;
    std::string sounds;
  };
  const std::vector<leave_case> cases = {
      {"the list, with X held from before", 1, [](key_script&) {}, "3"},
      {"the list", 1, [](key_script& k) { k.tap(key::down).press(key::cancel_key); }, "23"},
      {"the exchange choice, nothing exchanged", 4,
       [](key_script& k) { k.tap(key::down).press(key::confirm_key).tap(key::down).press(key::cancel_key); },
       "2123"},
  };
  for (const leave_case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario s;
    fill_storage(s, 3);
    fill_party(s, c.party);
    const core::party_slots party = s.g.party;
    const core::storage_entries storage = s.g.storage;
    // Set beforehand to show two things: the latch does not stop X here, and leaving does not
    // clear it.
    s.g.x_key_latch = true;  // left alone by this screen
    key_script keys{s};
    if (c.sounds == "3") s.host.press(key::cancel_key, 0);
    c.keys(keys);
    EXPECT_TRUE(run_storage(s, keys.end() + 1000));
    EXPECT_EQ(s.host.sounds(), sounds(c.sounds));
    EXPECT_EQ(s.g.party, party);
    EXPECT_EQ(s.g.storage, storage);
    EXPECT_TRUE(s.g.x_key_latch);
    EXPECT_TRUE(s.g.pics.pic_map.printed().empty());
  }
}

TEST(storage_screen, a_z_held_while_x_leaves_the_result_page_opens_nothing_in_the_main_menu) {
  scenario s;
  fill_storage(s, 2);
  fill_party(s, 1);
  s.g.main_menu_cursor = core::storage_item;
  s.host.show_window(platform::window_id::frm_main);
  key_script keys{s};
  keys.press(key::confirm_key).press(key::confirm_key);  // the menu opens the storage, which takes entry 0
  // X leaves the result page; a Z pressed with it and held stays latched for the menu.
  s.host.press(key::confirm_key, frame_ms * keys.frame - 5);
  // Both keys go down 5 ms before a frame boundary and X is up 5 ms after it, so one frame sees
  // them together. Z gets no release.
  s.host.tap(key::cancel_key, frame_ms * keys.frame - 5, 10);
  s.host.stop_after(frame_ms * (keys.frame + 10));
  try {
    flow::run_screens(s.g, {});
  } catch (const platform::headless_stop&) {
  }
  // These are the menu's Z, the take-out and the exit from the result page. A fourth sound would
  // mean that the held Z opened something.
  EXPECT_EQ(s.host.sounds(), sounds("111"));
  EXPECT_EQ(s.g.party[1], stored(0));
  EXPECT_EQ(texts(s.g.pics.pic_menu).front(), "手持ち");
}

}  // namespace

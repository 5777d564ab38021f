// Tests of the party screen and the details page of a party monster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services.h"
#include "core/technique_table.h"
#include "menu_fixture.h"
#include "screens/screens.h"
#include "support/box_font.h"
#include "support/golden.h"

namespace {

using namespace menu_test;
using test_support::scenario;

// In these tests s1 goes with an accepted Z, s2 with a cursor move and s3 with leaving by X.
const std::string s1 = "Sound/System1.wav", s2 = "Sound/System2.wav", s3 = "Sound/System3.wav";

// The expectation on the next screen is checked only when show_party returns; when the time limit
// stops the run, the exception passes over it and the result is false.
bool run_party(scenario& s, uint32_t ms) {
  return run_until(s, ms, [&] { EXPECT_EQ(screens::show_party(s.g).kind, core::screen_kind::main_loop); });
}

// Found by its colour on the upper panel, so the test must call paint_sheets first; without the
// painted sheet there is nothing red to find.
std::optional<box> triangle(scenario& s) {
  return find_colour(s.g.pics.pic_map, triangle_colour);
}
std::optional<box> ball(scenario& s) {
  return find_colour(s.g.pics.pic_map, ball_colour);
}

TEST(party_screen, each_slot_shows_sprite_name_level_and_abilities) {
  scenario s;
  s.g.party[0] = listed_monster(3, 7);
  s.g.party[1] = listed_monster(1, 12);
  // Only species 3 gets a painted sheet, so the sprite colour marks slot 0 alone although slot 1
  // is filled too.
  paint_sheets(s, {3});
  s.g.pics.pic_menu.print_at(0, 0, "old menu");
  // The first frame is drawn at 90 ms and the second would come at 180, so a limit of 100 leaves
  // exactly one frame on the panels.
  EXPECT_FALSE(run_party(s, 100));

  const std::vector<platform::printed_line> lines = visible_lines(s.g.pics.pic_map);
  // Two occupied slots with eight lines each; the two empty slots add no visible text.
  ASSERT_EQ(lines.size(), 16u);
  // The figures come from listed_monster: HP is 40 + species, here 43, and the other abilities run
  // from 11 to 15, so two swapped lines cannot pass.
  const std::vector<std::string> slot0 = {name_of(3),    "Lv.7",        "  HP  : 43",  "攻撃力 : 11",
                                          "防御力 : 12", " 知力　: 13", "器用さ : 14", "　運　 : 15"};
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].text, slot0[i]);
    EXPECT_EQ(lines[i].x, 52);
    EXPECT_EQ(lines[i].y, 200 + 19 * static_cast<int>(i));
  }
  EXPECT_EQ(lines[8].text, name_of(1));
  // Slots lie 157 pixels apart.
  EXPECT_EQ(lines[8].x, 52 + 157);
  EXPECT_EQ(lines[9].text, "Lv.12");

  // Species 3 is 48 x 64: centred on x 102, standing on y 170.
  EXPECT_EQ(find_colour(s.g.pics.pic_map, sprite_colour), (box{78, 106, 48, 64}));
  // The triangle is 28 wide, so its centre is 88 + 14 = 102, the same as the sprite's below it.
  EXPECT_EQ(triangle(s), (box{88, 20, 28, 29}));
  EXPECT_EQ(
      texts(s.g.pics.pic_menu),
      (std::vector<std::string>{"所持しているモンスターの中で選抜した４体のモンス",
                                "ターを見ることができます。", "方向キーで選択し、Ｚで詳細を表示します。"}));
  EXPECT_EQ(s.g.pics.pic_menu.printed()[0].x, 130);
  EXPECT_EQ(s.g.pics.pic_menu.printed()[0].y, 40);
}

// The main window as the party screen leaves it: dark texts on the pale upper panel, light ones
// on the message panel, each text a row of boxes in its colour.
TEST(party_screen, the_main_window_matches_its_golden_image) {
  // Declared before the scenario, which is given its address: locals are destroyed in reverse
  // order, so the font outlives its user.
  const test_support::box_font font;
  scenario s{&font};
  s.g.party[0] = listed_monster(3, 7);
  s.g.party[1] = listed_monster(1, 12);
  paint_sheets(s, {1, 3});
  EXPECT_FALSE(run_party(s, 100));
  EXPECT_TRUE(test_support::matches_golden(s.g.frm_main().composed(), "party_screen_main_window"));
}

// The two cases are needed together. Rounding halves up would turn 70.5 into 71 in the first, and
// dropping the fraction would turn 225.5 into 225 in the second; only half to even gives both 70
// and 226.
TEST(party_screen, odd_sprite_widths_round_their_left_edge_half_to_even) {
  struct odd_case {
    int slot, species, left, text_x;
  };
  // 63 wide at slot 0: 70.5 -> 70, text 51.5 -> 52; 67 wide at slot 1: 225.5 -> 226, text 209.5 -> 210.
  for (const odd_case c : {odd_case{0, 49, 70, 52}, odd_case{1, 29, 226, 210}}) {
    SCOPED_TRACE(c.species);
    scenario s;
    for (int i = 0; i <= c.slot; ++i)
      s.g.party[static_cast<size_t>(i)] = listed_monster(i == c.slot ? c.species : 1);
    // The slots before the tested one hold species 1, which is left unpainted, so the coloured
    // rectangle can only be the tested sprite.
    paint_sheets(s, {c.species});
    EXPECT_FALSE(run_party(s, 100));
    const std::optional<box> sprite = find_colour(s.g.pics.pic_map, sprite_colour);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->x, c.left);
    // Whatever its height, a sprite stands with its lower edge on y 170.
    EXPECT_EQ(sprite->y + sprite->h, 170);
    // Each occupied slot prints eight visible lines, so index 8 * slot is the name that opens the
    // slot's block.
    EXPECT_EQ(visible_lines(s.g.pics.pic_map)[8 * static_cast<size_t>(c.slot)].x, c.text_x);
  }
}

TEST(party_screen, left_and_right_stay_on_occupied_slots) {
  struct move_case {
    const char* what;
    int party_size;
    std::vector<std::vector<key>> frames;
    int triangle_x;
    size_t sounds;
  };
  // A sound is expected for each real move only: with three monsters the third right changes
  // nothing, hence two sounds. Left and right in one frame are both carried out, so that frame
  // alone adds two.
  const std::vector<move_case> cases = {
      {"one monster", 1, {{key::left}, {key::right}}, 88, 0},
      {"right to the last occupied slot", 3, {{key::right}, {key::right}, {key::right}}, 402, 2},
      {"right then left", 4, {{key::right}, {key::right}, {key::right}, {key::right}, {key::left}}, 402, 4},
      {"left and right together at slot 1", 4, {{key::right}, {key::left, key::right}}, 249, 3},
  };
  for (const move_case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario s;
    for (int i = 0; i < c.party_size; ++i) s.g.party[static_cast<size_t>(i)] = listed_monster(1 + i);
    paint_sheets(s);
    key_script keys{s};
    for (const auto& frame : c.frames) {
      // The frames are vectors, while tap takes one key or a braced list, so the sizes are spelled
      // out. A frame with any other number of keys would be skipped without taking up time.
      if (frame.size() == 1) keys.tap(frame[0]);
      if (frame.size() == 2) keys.tap({frame[0], frame[1]});
    }
    keys.idle();  // a move shows in the frame after it
    EXPECT_FALSE(run_party(s, keys.end()));
    EXPECT_EQ(s.host.sounds(), std::vector<std::string>(c.sounds, s2));
    ASSERT_TRUE(triangle(s));
    EXPECT_EQ(triangle(s)->x, c.triangle_x);
  }
}

TEST(party_screen, x_goes_back_to_the_main_loop_with_the_upper_panel_cleared) {
  scenario s;
  s.g.party[0] = listed_monster(1);
  // X is read in the first frame, at 90 ms; the 2000 ms below are only a ceiling in case the
  // screen does not return.
  key_script{s}.press(key::cancel_key);
  EXPECT_TRUE(run_party(s, 2000));
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s3});
  EXPECT_TRUE(s.g.pics.pic_map.printed().empty());
}

TEST(party_details, shows_abilities_experience_and_the_first_technique) {
  scenario s;
  s.g.party[0] = listed_monster(1);
  s.g.party[1] = listed_monster(3, 9, {2, 3}, 4999, 5000);
  paint_sheets(s, {3});
  key_script keys{s};
  // Right is read in frame 1 and Z in frame 2, so the details opened are those of slot 1, and the
  // idle frames give the page time to be drawn.
  keys.tap(key::right).press(key::confirm_key).idle();
  EXPECT_FALSE(run_party(s, keys.end()));
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s2, s1}));

  const platform::surface& map = s.g.pics.pic_map;
  // The left column, blank spacer lines included. 5000 - 4999 leaves 1 to the next level, and 4999
  // of 5000 is 99.98 percent, shown as 99.
  const std::vector<std::string> abilities = {name_of(3),
                                              "",
                                              "Lv.9",
                                              "  HP  : 43",
                                              "攻撃力 : 11",
                                              "防御力 : 12",
                                              " 知力  : 13",
                                              "器用さ : 14",
                                              "　運　 : 15",
                                              "",
                                              "EXP : 4999",
                                              "レベルアップに必要なEXP : 5000",
                                              "レベルアップまで : 1",
                                              "現在のEXP : 99％"};
  const std::vector<std::string> all = texts(map);
  ASSERT_GE(all.size(), abilities.size());
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 14), abilities);
  EXPECT_EQ(map.printed()[13].x, 220);
  // The blank lines take up a row like the others, so the line at index 13 is at 70 + 19 * 13 =
  // 317.
  EXPECT_EQ(map.printed()[13].y, 70 + 19 * 13);

  // Names 38 pixels apart down to the first empty slot, then the move row.
  const std::vector<platform::printed_line> list(map.printed().begin() + 14, map.printed().end());
  // Each technique row prints its name and a blank line: two names make four lines, the first
  // empty slot two more, and the move row is the seventh.
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(list[0].text, core::technique_of(2).name);
  EXPECT_EQ(list[2].text, core::technique_of(3).name);
  EXPECT_EQ(list[2].y, 70 + 38);
  EXPECT_EQ(list[4].text, "");
  EXPECT_EQ(list[6].text, "先頭に移動");
  EXPECT_EQ((std::pair{list[6].x, list[6].y}), (std::pair{440, 247}));

  EXPECT_EQ(find_colour(map, sprite_colour), (box{60, 70, 48, 64}));
  EXPECT_EQ(ball(s), (box{400, 73, 15, 15}));
  // The ball starts on the first row, so the message describes technique 2, the first this monster
  // knows.
  const core::technique_entry& t = core::technique_of(2);
  EXPECT_EQ(
      texts(s.g.pics.pic_menu),
      (std::vector<std::string>{"技名　：　" + std::string(t.name), "威力　：　" + std::to_string(t.power),
                                "命中率：　" + std::to_string(t.accuracy) + " %",
                                "属性　：　" + std::string(core::get_attribute_name(t.attribute)),
                                "説明　：　" + std::string(t.description)}));
}

TEST(party_details, the_percentage_is_rounded_down) {
  struct percent_case {
    int64_t exp, threshold;
    const char* line;
  };
  // 199 of 200 is 99.5 percent and would become 100 if rounded to nearest. The last pair lies
  // beyond the 32-bit range and so close to full that a loss of precision could also show 100.
  for (const percent_case c :
       {percent_case{0, 40, "現在のEXP : 0％"}, percent_case{199, 200, "現在のEXP : 99％"},
        percent_case{1, 3, "現在のEXP : 33％"}, percent_case{9799999999, 9800000000, "現在のEXP : 99％"}}) {
    SCOPED_TRACE(c.line);
    scenario s;
    s.g.party[0] = listed_monster(1, 5, {1}, c.exp, c.threshold);
    key_script keys{s};
    keys.press(key::confirm_key);
    EXPECT_FALSE(run_party(s, keys.end()));
    // Guards the index below: the percentage is the fourteenth line of the left column.
    ASSERT_GE(s.g.pics.pic_map.printed().size(), 14u);
    EXPECT_EQ(s.g.pics.pic_map.printed()[13].text, c.line);
  }
}

// Empty technique rows are skipped, so the row below the last filled one is the move row. With no
// technique at all the ball cannot leave row 1, not even for the move row.
TEST(party_details, the_ball_walks_the_filled_rows_and_the_move_row) {
  struct row_case {
    const char* what;
    std::vector<int64_t> techniques;
    std::vector<std::vector<key>> frames;
    int ball_y;
    size_t sounds;
  };
  using k = key;
  // As on the party screen, only real moves count as sounds. Up and down together at row 2 are
  // both carried out: two sounds on top of the first down's, and the ball ends on row 2 again.
  const std::vector<row_case> cases = {
      {"five techniques: down to the move row",
       {1, 2, 3, 4, 5},
       {{k::down}, {k::down}, {k::down}, {k::down}, {k::down}},
       249,
       5},
      {"five techniques: down at the move row stays",
       {1, 2, 3, 4, 5},
       {{k::down}, {k::down}, {k::down}, {k::down}, {k::down}, {k::down}},
       249,
       5},
      {"five techniques: up from the move row to row 5",
       {1, 2, 3, 4, 5},
       {{k::down}, {k::down}, {k::down}, {k::down}, {k::down}, {k::up}},
       228,
       6},
      {"two techniques: down from row 2 to the move row", {1, 2}, {{k::down}, {k::down}}, 249, 2},
      {"two techniques: up from the move row to row 2", {1, 2}, {{k::down}, {k::down}, {k::up}}, 112, 3},
      {"one technique: down to the move row and back", {7}, {{k::down}, {k::up}}, 73, 2},
      {"no technique: the ball stays on row 1", {}, {{k::down}, {k::up}}, 73, 0},
      {"up at row 1 does nothing", {1, 2}, {{k::up}}, 73, 0},
      {"up and down together at row 2 of 3", {1, 2, 3}, {{k::down}, {k::up, k::down}}, 112, 3},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario s;
    s.g.party[0] = listed_monster(1, 5, c.techniques);
    paint_sheets(s);
    key_script keys{s};
    keys.press(key::confirm_key);
    for (const auto& frame : c.frames) {
      if (frame.size() == 1) keys.tap(frame[0]);
      if (frame.size() == 2) keys.tap({frame[0], frame[1]});
    }
    // No idle frame is added here, unlike on the party screen: the run stops 50 ms after the last
    // arrow is read, so the ball must already stand on its new row in that same frame.
    EXPECT_FALSE(run_party(s, keys.end()));
    const std::vector<std::string> sounds = s.host.sounds();
    // One more than the moves, for the Z that opened the page; the comparison below leaves that
    // first sound out.
    ASSERT_EQ(sounds.size(), c.sounds + 1);
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + 1, sounds.end()),
              std::vector<std::string>(c.sounds, s2));
    ASSERT_TRUE(ball(s));
    EXPECT_EQ(ball(s)->y, c.ball_y);
  }
}

TEST(party_details, an_arrow_held_moves_every_frame) {
  scenario s;
  s.g.party[0] = listed_monster(1, 5, {1, 2, 3, 4});
  paint_sheets(s);
  s.host.tap(key::confirm_key, frame_ms - 5, 10);
  // Down is never released, so the readings at 180, 270, 360, 450 and 540 ms all find it. Arrows
  // have no latch: the first four readings each move the ball, and the fifth finds it on the last
  // row.
  s.host.press(key::down, 2 * frame_ms - 5);
  EXPECT_FALSE(run_party(s, 7 * frame_ms - 40));  // four frames to the move row, one more held there
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s1, s2, s2, s2, s2}));
  EXPECT_EQ(ball(s)->y, 249);
}

TEST(party_details, a_monster_without_techniques_shows_empty_rows_and_labels) {
  scenario s;
  s.g.party[0] = listed_monster(1, 5, {});
  key_script keys{s};
  keys.press(key::confirm_key).press(key::confirm_key);  // Z on a technique row does nothing
  EXPECT_FALSE(run_party(s, keys.end()));
  const std::vector<std::string> all = texts(s.g.pics.pic_map);
  // What follows the left column is the empty first row with its spacer, then the move row, which
  // is printed even though the ball cannot reach it here.
  EXPECT_EQ(std::vector<std::string>(all.begin() + 14, all.end()),
            (std::vector<std::string>{"", "", "先頭に移動"}));
  // No technique means no numbers either: the labels stand alone.
  EXPECT_EQ(texts(s.g.pics.pic_menu), (std::vector<std::string>{"技名　：　", "威力　：　", "命中率：　 %",
                                                                "属性　：　", "説明　：　"}));
  // The single sound belongs to the Z that opened the page; the second Z is silent.
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});
}

TEST(party_details, the_move_row_explains_itself) {
  scenario s;
  s.g.party[0] = listed_monster(1, 5, {1});
  key_script keys{s};
  // With one technique a single down already reaches the move row, and its explanation replaces
  // the technique's lines.
  keys.press(key::confirm_key).tap(key::down);
  EXPECT_FALSE(run_party(s, keys.end()));
  EXPECT_EQ(
      texts(s.g.pics.pic_menu),
      (std::vector<std::string>{"現在のモンスターを先頭に出し、バトルの際に最初に", "出すことができます。"}));
}

TEST(party_details, moving_slot_2_to_the_front_exchanges_it_with_slot_0) {
  scenario s;
  for (int i = 0; i < 4; ++i) s.g.party[static_cast<size_t>(i)] = listed_monster(1 + i, 10 + i);
  const core::party_slots before = s.g.party;
  // Starts away from 0, so the check below shows that the move itself sets the active slot.
  s.g.active_slot = 3;
  paint_sheets(s);
  key_script keys{s};
  // Two rights reach slot 2, Z opens it, one down passes its only technique to the move row, and
  // the second Z carries out the move.
  keys.tap(key::right).tap(key::right).press(key::confirm_key).tap(key::down).press(key::confirm_key).idle();
  EXPECT_FALSE(run_party(s, keys.end()));

  // An exchange, not a shift: slots 1 and 3 keep their monsters, and the old front monster goes to
  // slot 2.
  EXPECT_EQ(s.g.party[0], before[2]);
  EXPECT_EQ(s.g.party[2], before[0]);
  EXPECT_EQ(s.g.party[1], before[1]);
  EXPECT_EQ(s.g.party[3], before[3]);
  EXPECT_EQ(s.g.active_slot, 0);
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s2, s2, s1, s2, s1}));
  // Back on the party screen, its cursor on slot 0 with the moved monster.
  EXPECT_EQ(triangle(s)->x, 88);
  EXPECT_EQ(visible_lines(s.g.pics.pic_map)[0].text, name_of(3));
  // The message window was cleared on the way in: only the party screen's own lines are on it.
  for (const std::string& line : texts(s.g.pics.pic_menu))
    EXPECT_EQ(line.find("先頭"), std::string::npos) << line;
}

TEST(party_details, moving_the_front_monster_only_sets_the_active_slot) {
  scenario s;
  s.g.party[0] = listed_monster(1);
  s.g.party[1] = listed_monster(2);
  const core::party_slots before = s.g.party;
  s.g.active_slot = 1;
  key_script keys{s};
  keys.press(key::confirm_key).tap(key::down).press(key::confirm_key);
  EXPECT_FALSE(run_party(s, keys.end()));
  // Slot 0 would be exchanged with itself, so the party stays as it was and the active slot going
  // from 1 to 0 is the one visible effect.
  EXPECT_EQ(s.g.party, before);
  EXPECT_EQ(s.g.active_slot, 0);
}

TEST(party_details, x_returns_to_the_party_screen_at_slot_0_and_x_again_leaves) {
  scenario s;
  for (int i = 0; i < 3; ++i) s.g.party[static_cast<size_t>(i)] = listed_monster(1 + i);
  s.g.active_slot = 2;
  paint_sheets(s);
  key_script keys{s};
  keys.tap(key::right).tap(key::right).press(key::confirm_key).press(key::cancel_key);
  // Taken before the second X is scripted: this is 590 ms, and that X comes down at 625, so the
  // first run stops on the party screen.
  const uint32_t back = keys.end();
  keys.press(key::cancel_key);
  EXPECT_FALSE(run_party(s, back));
  EXPECT_EQ(triangle(s)->x, 88);
  // Looking at a monster's details does not choose it: the cursor returns to slot 0, but the
  // active slot stays 2.
  EXPECT_EQ(s.g.active_slot, 2);

  // A stopped run cannot be resumed, because the exception has already left the screen, so the
  // second half plays the same keys again from a new game.
  scenario t;
  for (int i = 0; i < 3; ++i) t.g.party[static_cast<size_t>(i)] = listed_monster(1 + i);
  key_script again{t};
  again.tap(key::right).tap(key::right).press(key::confirm_key).press(key::cancel_key).press(key::cancel_key);
  EXPECT_TRUE(run_party(t, again.end() + 1000));
  EXPECT_EQ(t.host.sounds(), (std::vector<std::string>{s2, s2, s1, s3, s3}));
}

TEST(party_details, a_held_x_leaves_the_details_but_not_the_party_screen_too) {
  scenario s;
  s.g.party[0] = listed_monster(1);
  s.host.tap(key::confirm_key, frame_ms - 5, 10);
  // X goes down just before the reading at 270 ms and stays down. The details page takes it, and
  // the party screen must ignore it until it is released, so one s3 is heard and the run ends at
  // its time limit.
  s.host.press(key::cancel_key, 3 * frame_ms - 5);
  EXPECT_FALSE(run_party(s, 10 * frame_ms));
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s1, s3}));
}

}  // namespace

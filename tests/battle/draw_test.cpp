// Tests of the battle window's drawing: HP bars, panels, icons, count-downs and animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle_fixture.h"
#include "core/art.h"
#include "core/species_sizes.h"
#include "support/box_font.h"
#include "support/golden.h"

namespace {

using battle_test::battle_scenario;
using battle_test::make_monster;
using platform::rgb;
using platform::surface;

// The tests find these again by exact colour when they sample pixels, so they must differ from
// each other and from whatever the windows already show.
constexpr platform::pixel red = rgb(220, 30, 30), blue = rgb(30, 60, 220), green = rgb(40, 200, 60);

// A sprite sheet of w x h whose left half is red and right half blue, fully opaque.
surface two_tone_sheet(int w, int h) {
  // The surface is twice the picture's height. The lower h rows are the mask, and leaving them
  // white makes the whole picture opaque.
  surface s(w, 2 * h, platform::white);
  s.fill_rect(0, 0, w / 2, h, red);
  // The right half takes the rest of the width, so an odd w leaves no unpainted column: 33 gives
  // 16 red and 17 blue.
  s.fill_rect(w / 2, 0, w - w / 2, h, blue);
  return s;
}

// An opaque sheet of one colour with its mask below.
surface solid_sheet(int w, int h, platform::pixel colour) {
  surface s(w, 2 * h, platform::white);
  s.fill_rect(0, 0, w, h, colour);
  return s;
}

// Status icons 0..6, each its own colour.
platform::pixel icon_colour(int i) {
  // Red runs from 20 for icon 0 to 200 for icon 6, which stays within a byte, so a single sampled
  // pixel tells which icon was drawn.
  return rgb(static_cast<uint8_t>(30 * i + 20), 100, 200);
}
surface icon_sheet() {
  // Seven icons of 23 pixels make up the 161 columns. The lower 23 of the 46 rows are the mask and
  // stay white.
  surface s(161, 46, platform::white);
  for (int i = 0; i < 7; ++i) s.fill_rect(23 * i, 0, 23, 23, icon_colour(i));
  return s;
}

// A full bar is 244 pixels. 1/8 of it is 30.5 and goes down to 30, 3/8 is 91.5 and goes up to 92,
// and 1/488 is 0.5 and shows no bar at all. The largest HP times 244 is about 2.3e17, so the exact
// product still fits in 64 bits.
TEST(battle_draw, bar_widths_round_halves_to_even) {
  struct row {
    int64_t hp, max_hp, width;
  };
  // 123/488 and 127/488 of the bar are exact halves that a double quotient puts just below; the
  // last rows are max HPs past 16 and 32 bits up to the largest a saved record holds.
  for (row r : {row{1, 8, 30}, row{3, 8, 92}, row{0, 40, 0}, row{40, 40, 244}, row{20, 40, 122},
                row{123, 488, 62}, row{127, 488, 64}, row{246, 976, 62}, row{1, 488, 0}, row{3, 488, 2},
                row{39999, 40000, 244}, row{20000, 40000, 122}, row{4500000000, 9000000000, 122},
                row{922337203685477, 922337203685477, 244}, row{1, 922337203685477, 0}})
    EXPECT_EQ(battle::gauge_width(r.hp, r.max_hp), r.width) << r.hp << "/" << r.max_hp;
}

TEST(battle_draw, panels_show_name_level_and_hp_and_a_bar_that_stays_in_its_frame) {
  struct row {
    int hp;
    std::string hp_line;
    int stored_hp;
    int last_bar_x;  // -1: no bar
  };
  // The bar starts at x 30, so a full one ends at 30 + 244 - 1 = 273. With 55 of 40 HP the text
  // keeps the 55 but the bar stops at 273 as well.
  const std::vector<row> rows = {
      {40, "ＨＰ ： 40 / 40", 40, 273}, {1, "ＨＰ ： 1 / 40", 1, 30 + 6 - 1},  // 6.1 -> 6 pixels
      {0, "ＨＰ ： 0 / 40", 0, -1},     {-7, "ＨＰ ： 0 / 40", 0, -1},         // stored back as 0
      {55, "ＨＰ ： 55 / 40", 55, 273},  // above the max after an evolution
  };
  for (const row& r : rows) {
    battle_scenario s;
    s.set_up(12);
    s.g.pics.pic_guage = solid_sheet(core::art_size("pic_guage").width, core::art_band("pic_guage"), green);
    s.b.party_hp[0] = static_cast<int16_t>(r.hp);
    battle::draw_status_panels(s.g, s.b);
    const auto& lines = s.g.pics.pic_states1.printed();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "ボウ　Lv.5");
    EXPECT_EQ(lines[0].x, 30);
    EXPECT_EQ(lines[0].y, 20);
    EXPECT_EQ(lines[1].text, r.hp_line);
    EXPECT_EQ(lines[1].y, 58);
    // Drawing the panel also changes the battle: a negative HP is written back as 0, while one
    // above the maximum is kept.
    EXPECT_EQ(s.b.party_hp[0], r.stored_hp);
    const surface& panel = s.g.pics.pic_states1;
    if (r.last_bar_x < 0) {
      EXPECT_NE(panel.at(30, 90), green) << r.hp;
    } else {
      // The two samples are opposite corners of the bar, top left and bottom right, so they pin
      // its height and its length together.
      EXPECT_EQ(panel.at(30, 82), green) << r.hp;
      EXPECT_EQ(panel.at(r.last_bar_x, 105), green) << r.hp;
    }
    // The column just past the bar must be free of it: 36 for 1 HP, 274 for a full bar, and 31
    // when there is none.
    EXPECT_NE(panel.at(std::max(r.last_bar_x, 30) + 1, 90), green) << r.hp;
    EXPECT_EQ(s.g.pics.pic_states2.printed()[0].text, "ぷにょ　Lv.1");
    EXPECT_EQ(s.g.pics.pic_states2.printed()[1].text, "ＨＰ ： 28 / 28");
  }
}

// The HP values the enemy's panel showed during one count-down, the time it took and the presents.
struct count_down_run {
  // Runs of the same value are stored once, so the list holds changes of the number and not the
  // times it was read.
  std::vector<int64_t> shown;
  uint32_t ms = 0;
  size_t presents = 0;
};

count_down_run run_count_down(int64_t max_hp, int64_t from, int64_t to) {
  battle_scenario s;
  s.set_up(12);
  // The maximum is raised after the set-up, while the enemy's own HP stays at the 28 the set-up
  // gave it. The check at the end relies on that to show that the animation changes no HP.
  s.b.enemy.max_hp = max_hp;
  count_down_run run;
  // Reads the current HP back from the panel's second line. The label holds spaces itself, so it
  // is cut off by its length first, and the number then ends at the next space: "30 / 1000" gives
  // 30.
  auto note = [&] {
    const auto& lines = s.g.pics.pic_states2.printed();
    if (lines.size() < 2) return;
    const std::string hp = lines[1].text.substr(std::string("ＨＰ ： ").size());
    const int64_t value = std::stoll(hp.substr(0, hp.find(' ')));
    if (run.shown.empty() || run.shown.back() != value) run.shown.push_back(value);
  };
  // Old text on the panel would be noted as a shown value, and the count from 5 to 6 expects an
  // empty list.
  s.g.pics.pic_states2.clear();
  s.host.on_pump([&](platform::headless_host&) { note(); });
  const uint32_t start = s.host.clock_ms();
  // 999 values at 20 ms are 19980 ms. A count-down that runs on past that is stopped by the host,
  // and the exception fails the check below instead of letting the test run on.
  s.host.stop_after(start + 999 * 20);
  EXPECT_NO_THROW(battle::animate_enemy_hp(s.g, s.b, from, to)) << "longer than 999 values take";
  // Catches a last value that was printed after the final pump.
  note();
  run.ms = s.host.clock_ms() - start;
  // Unlike the time, this has no starting value subtracted, so the comparisons with the number of
  // shown values also need the set-up to present nothing.
  run.presents = s.host.present_count(platform::window_id::frm_battle);
  EXPECT_EQ(s.b.enemy_hp, 28) << "the count-down leaves the HP alone";
  return run;
}

TEST(battle_draw, the_hp_count_down_shows_every_value_twenty_ms_apart_and_stops_at_zero) {
  struct row {
    int64_t from, to;
    std::vector<int64_t> shown;
  };
  std::vector<int64_t> all_999(999);
  for (size_t i = 0; i < all_999.size(); ++i) all_999[i] = 998 - static_cast<int64_t>(i);
  // A target below zero ends the count at 0, and a target above the start shows nothing and takes
  // no time. From 998 down to 0 is 999 values.
  const std::vector<row> rows = {
      {30, 25, {30, 29, 28, 27, 26, 25}},
      {3, -4, {3, 2, 1, 0}},
      {5, 6, {}},
      {998, 0, all_999},  // the longest count that still shows every value
  };
  for (const row& r : rows) {
    const count_down_run run = run_count_down(1000, r.from, r.to);
    EXPECT_EQ(run.shown, r.shown) << r.from << " to " << r.to;
    EXPECT_EQ(run.ms, 20 * r.shown.size());
    EXPECT_EQ(run.presents, r.shown.size()) << "every value is put on the screen";
  }
}

// From 999 to 0 there are 1000 values, one more than are shown, so one step has to be 2. A target
// below zero again ends at 0, even with the largest HP.
TEST(battle_draw, a_longer_count_down_shows_999_evenly_spaced_values_and_ends_at_its_target) {
  struct row {
    int64_t max_hp, from, to, last;
  };
  constexpr int64_t largest = 922337203685477;  // the largest max HP a saved record holds
  for (row r : {row{1000, 999, 0, 0}, row{40000, 40000, 40000 - 3333, 40000 - 3333},
                row{largest, largest, largest - 76861433640456, largest - 76861433640456},
                row{largest, largest, -11071, 0}}) {
    SCOPED_TRACE(r.from);
    const count_down_run run = run_count_down(r.max_hp, r.from, r.to);
    ASSERT_EQ(run.shown.size(), 999u);
    EXPECT_EQ(run.shown.front(), r.from);
    EXPECT_EQ(run.shown.back(), r.last);
    EXPECT_EQ(run.ms, 999u * 20);
    EXPECT_EQ(run.presents, 999u);
    // Evenly spaced: every step is the whole share or one more.
    const int64_t share = (r.from - r.last) / 998;
    // 999 values have 998 steps between them. From 40000 to 36667 the share is 3333 / 998 = 3, and
    // the remaining 339 are spread as 339 steps of 4 among steps of 3. The assertion stops at the
    // first bad step instead of reporting hundreds.
    for (size_t i = 1; i < run.shown.size(); ++i) {
      const int64_t step = run.shown[i - 1] - run.shown[i];
      ASSERT_TRUE(step == share || step == share + 1) << i << ": " << step;
    }
  }
}

TEST(battle_draw, status_icons_pack_from_the_left_in_index_order) {
  battle_scenario s;
  s.set_up(12);
  s.g.pics.pic_unusual = icon_sheet();
  // Inflicted in another order; drawn as poison, confusion, darkness, burn.
  for (int i : {6, 4, 1, 3}) s.b.party_status[0][i] = true;
  s.b.enemy_status[2] = true;
  s.g.frm_battle().clear();
  battle::draw_party_status_icons(s.g, s.b);
  battle::draw_enemy_status_icons(s.g, s.b);
  const int expected[] = {1, 3, 4, 6};
  // Slots are 30 pixels apart from x 16, and the 11 samples the middle of a 23-pixel icon: x 27,
  // 57, 87 and 117. An icon's slot depends on how many lower ones are set, not on its own index.
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(s.g.frm_battle().at(16 + 30 * n + 11, 147), icon_colour(expected[n])) << n;
  EXPECT_NE(s.g.frm_battle().at(16 + 30 * 4 + 11, 147), icon_colour(0));
  // The enemy's row starts at x 400 and packs the same way, so its single icon 2 takes the first
  // slot.
  EXPECT_EQ(s.g.frm_battle().at(400 + 11, 147), icon_colour(2));
  EXPECT_NE(s.g.frm_battle().at(430 + 11, 147), icon_colour(2));
}

TEST(battle_draw, the_opponent_faces_left_and_both_stand_on_the_ground_line) {
  struct row {
    int enemy;
    int sheet_width;  // the three narrow sheets are stretched to the sprite's width
  };
  for (row r : {row{1, 32}, row{92, 32}, row{96, 112}}) {
    battle_scenario s;
    s.set_up(12);
    // The species is replaced after the set-up, so the same battle can be drawn with opponents of
    // different sizes.
    s.b.enemy_species = static_cast<int16_t>(r.enemy);
    const core::species_entry& e = core::species_of(r.enemy);
    s.g.pics.pic_monster[r.enemy] = two_tone_sheet(r.sheet_width, e.sprite_height);
    s.g.pics.pic_monster[82] = two_tone_sheet(40, 48);
    s.g.frm_battle().clear();
    battle::draw_battle_monsters(s.g, s.b);
    const surface& w = s.g.frm_battle();
    // The feet rest on row 349, the last above the ground line at 350. A sprite 72 high therefore
    // covers rows 278 to 349, and the samples just outside check that nothing spills over.
    const int top = 350 - e.sprite_height;
    EXPECT_EQ(w.at(528, top), blue) << r.enemy << ": mirrored, so the right half is on the left";
    // For species 92, 33 pixels wide, the last column is 560. A 32-pixel sheet drawn without
    // stretching would end at 559 and leave it unpainted.
    EXPECT_EQ(w.at(528 + e.sprite_width - 1, 349), red) << r.enemy << ": the sheet spans the whole sprite";
    EXPECT_NE(w.at(528 + e.sprite_width, 349), red) << r.enemy;
    EXPECT_NE(w.at(528, top - 1), blue) << r.enemy;
    EXPECT_NE(w.at(528, 350), blue) << r.enemy;
    // The party's monster is not mirrored: red stays on the left. Its 40 x 48 sprite covers x 158
    // to 197 and y 302 to 349.
    EXPECT_EQ(w.at(158, 302), red);
    EXPECT_EQ(w.at(197, 349), blue);
    EXPECT_NE(w.at(158, 301), red);
  }
}

TEST(battle_draw, a_status_animation_plays_its_sound_and_frames_over_the_monster) {
  // Species 92 is 33 x 72: its half width 16.5 gives 126.5 - 0 -> 126 (halves to even).
  struct row {
    int kind;
    battle::side over;
    const char* sound;
    core::animation_strip strip;
    int x, y;
  };
  // The strip's frame is centred on the sprite. For the party that is 158 + 16.5 - 48 = 126.5
  // across and 350 - 36 - 48 = 266 down.
  const std::vector<row> rows = {
      {battle::poison, battle::side::party, "Sound/Atack/poison.wav", core::poison_strip, 126, 266},
      {battle::sleep, battle::side::enemy, "Sound/Atack/sleep.wav", core::sleep_strip, 496, 290},
      {battle::burn, battle::side::enemy, "Sound/Atack/scald.wav", core::burn_strip, 496, 290},
  };
  for (const row& r : rows) {
    battle_scenario s;
    s.g.party[0] = make_monster(92);
    s.set_up(12);
    s.g.pics.pic_atack[r.strip.id] = solid_sheet(core::strip_width(r.strip.frames), core::strip_band, green);
    platform::pixel inside = 0, before = 0, corner = 0;
    // Samples once, while the first frame is on the screen. The pump can run several times during
    // a frame's wait, and a non-zero inside marks the sample as taken.
    s.host.on_pump([&](platform::headless_host& h) {
      if (h.present_count(platform::window_id::frm_battle) == 1 && inside == 0) {
        inside = s.g.frm_battle().at(r.x, r.y);
        before = s.g.frm_battle().at(r.x - 1, r.y);
        corner = s.g.frm_battle().at(r.x + core::strip_band - 1, r.y + core::strip_band - 1);
      }
    });
    const uint32_t start = s.host.clock_ms();
    battle::play_status_animation(s.g, s.b, r.kind, r.over);
    EXPECT_EQ(s.host.sounds(), std::vector<std::string>{r.sound});
    EXPECT_EQ(s.host.present_count(platform::window_id::frm_battle), static_cast<uint64_t>(r.strip.frames));
    EXPECT_EQ(s.host.clock_ms() - start, 65u * r.strip.frames);
    EXPECT_EQ(inside, green) << r.sound;
    EXPECT_EQ(corner, green) << r.sound;
    EXPECT_NE(before, green) << r.sound;
    // The presents above equal the number of frames, so this clearing happens in the window's
    // picture without a present of its own.
    EXPECT_NE(s.g.frm_battle().at(r.x, r.y), green) << "the last frame is cleared away";
  }
}

// The picture holds the panels' frames, bars, icons and sprites, and each text as boxes in its
// colour (no glyph pixel depends on the installed font); the texts themselves are compared as
// printed lines.
TEST(battle_draw, a_battle_frame_with_both_panels_matches_its_golden_image) {
  // Declared before the game, so it is destroyed after it: the game's windows are given its
  // address.
  const test_support::box_font font;
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, &font);
  core::make_blank_art(g);
  core::init_places(g.places, g.breeder_level);
  // Simple stand-ins for the art: a sky and a ground, framed bars, shapes for the monsters.
  surface back(730, 594, rgb(120, 170, 230));
  back.fill_rect(0, 350, 730, 244, rgb(90, 150, 70));
  g.pics.pic_back["pic_back3"] = back;
  surface border(core::art_size("pic_border").width, core::art_size("pic_border").height, platform::white);
  border.fill_rect(0, 0, 248, 28, rgb(230, 230, 230));
  border.fill_rect(2, 2, 244, 24, platform::white);
  // The border's lower band is its mask: white keeps the 2-pixel frame, and the black 244 x 24
  // inside lets the bar show through.
  border.fill_rect(0, 28, 248, 28, platform::white);
  border.fill_rect(2, 30, 244, 24, platform::black);
  g.pics.pic_border = border;
  g.pics.pic_guage = solid_sheet(core::art_size("pic_guage").width, core::art_band("pic_guage"), green);
  g.pics.pic_unusual = icon_sheet();
  surface select(core::art_size("pic_select").width, core::art_size("pic_select").height, platform::white);
  select.fill_rect(80, 0, 15, 15, rgb(250, 220, 0));
  select.fill_rect(80, core::art_band("pic_select"), 15, 15, platform::white);
  g.pics.pic_select = select;
  g.party[0] = make_monster(82, 12, 40, 50, {1, 2});
  g.pics.pic_monster[82] = two_tone_sheet(40, 48);
  host.set_clock(5000);
  battle::battle_state b;
  battle::set_up_battle(g, b, core::place_habitat_lv3_west);  // a wild battle
  // The opponent is known only once the battle is set up, so its sheet is made here. The golden
  // image and the lines below name one particular opponent, so a change in how the set-up picks it
  // alters both.
  g.pics.pic_monster[b.enemy_species] = two_tone_sheet(core::species_sheet_width(b.enemy_species),
                                                       core::species_of(b.enemy_species).sprite_height);
  // 13 of 40 HP gives 79.3, a bar of 79 pixels.
  b.party_hp[0] = 13;
  b.party_status[0][battle::poison] = true;
  b.enemy_status[battle::sleep] = true;
  b.enemy_status[battle::burn] = true;
  b.enemy_turn = false;
  b.party_status_done = true;  // the panels as they stand, without the poison's turn
  battle::battle_frame(g, b);
  EXPECT_TRUE(test_support::matches_golden(g.frm_battle().composed(), "battle_frame_panels"));
  using lines = std::vector<platform::printed_line>;
  const std::pair<const surface*, lines> panels[] = {
      {&g.pics.pic_states1, {{30, 20, "ボウ　Lv.12"}, {30, 58, "ＨＰ ： 13 / 40"}}},
      {&g.pics.pic_states2, {{30, 20, "ホウタイン　Lv.23"}, {30, 58, "ＨＰ ： 173 / 173"}}},
      {&g.pics.pic_menu1, {{30, 40, "たたかう"}, {30, 59, "モンスター"}, {30, 78, "にげる"}}},
      {&g.pics.pic_menu2, {{40, 40, "ホウタインが出現！"}, {40, 59, "どうする！？"}}},
  };
  for (const auto& [panel, expected] : panels) {
    const lines& printed = panel->printed();
    // The sizes must match before the loop indexes the printed lines by the expected ones.
    ASSERT_EQ(printed.size(), expected.size()) << panel->printed_text();
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(printed[i].text, expected[i].text);
      EXPECT_EQ(printed[i].x, expected[i].x) << expected[i].text;
      EXPECT_EQ(printed[i].y, expected[i].y) << expected[i].text;
    }
  }
}

}  // namespace

// Tests of the world map: moves, markers, the information panel and the places' entry pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/art.h"
#include "core/services.h"
#include "platform/headless/headless_host.h"
#include "screens/screens.h"
#include "screens/world_map_moves.h"

namespace screens {
namespace {

using platform::call_kind;
using platform::key;
using platform::pixel;
using platform::rgb;
using platform::window_id;

// Each drawn part has a colour of its own, so that a single pixel tells what was painted there. A
// new colour must differ from these and from the window's background.
constexpr pixel map_green = rgb(30, 140, 60);
constexpr pixel red = rgb(220, 0, 0);
constexpr pixel blue = rgb(0, 0, 220);
constexpr pixel frame_yellow = rgb(250, 220, 0);
constexpr pixel purple = rgb(150, 0, 150);
constexpr pixel guide_orange = rgb(250, 130, 0);
constexpr pixel boss_grey = rgb(90, 90, 90);

using core::map_point;
map_point marker_at(int place) {
  return core::map_marks[static_cast<size_t>(place)].marker;
}
map_point cursor_at(int place) {
  return core::map_marks[static_cast<size_t>(place)].cursor;
}

const std::string info_place0 = "レベル：　Lv.3\n場所　：　モンスター生息地\n状態　：　進行不可能";
const std::string too_low_first = "ブリーダーレベルが足りないので進行することができま";
const std::string won_first = "このトーナメントにはもう優勝しました。";

// A map in one colour, the markers and the cursor frame in their own colours, and masks laid out
// as the real sheet's: the markers share two opaque squares, the frame has a see-through centre.
platform::surface point_sheet() {
  platform::surface s(58, 44, platform::white);
  s.fill_rect(0, 0, 12, 12, red);
  s.fill_rect(12, 0, 12, 12, blue);
  s.fill_rect(24, 0, 22, 22, frame_yellow);
  s.fill_rect(29, 5, 12, 12, platform::white);
  s.fill_rect(46, 0, 12, 12, purple);
  // White in the lower half lets the picture through and black hides it. The white strip for the
  // markers is 21 wide, while blue spans 12 to 23 and purple starts at 46. A screen that used the
  // mask straight beneath them would cut blue off and lose purple.
  s.fill_rect(0, 22, 58, 22, platform::black);
  s.fill_rect(0, 22, 21, 12, platform::white);
  s.fill_rect(24, 22, 22, 22, platform::white);
  s.fill_rect(29, 27, 12, 12, platform::black);
  return s;
}

platform::surface opaque_sheet(int w, int band, pixel colour) {
  platform::surface s(w, 2 * band, platform::white);
  s.fill_rect(0, 0, w, band, colour);
  return s;
}

// Sets up a game at one breeder level, queues keys on the headless host and records what the map
// shows while it runs. Keys have to be queued before run(), which returns when the screen is left
// and otherwise ends with headless_stop. The pump hook keeps this object's address, so the object
// must not move. host is declared before g because g is built from it.
struct map_run {
  platform::headless_host host;
  core::game g{host};
  // What the message window held, each time it changed, with the place the cursor frame stood on.
  struct shown {
    std::string text;
    int cursor_place;
    // Two pixels of one column, at y 46 and y 60, tell the portraits apart: the boss covers both,
    // the guide only the lower one.
    pixel portrait_top;
    pixel portrait_mid;
  };
  std::vector<shown> history;
  uint32_t next_ms = 110;  // the first frame reads no key

  explicit map_run(uint8_t level) {
    core::attach_window_pictures(g, nullptr);
    core::make_blank_art(g);
    g.pics.pic_map2 = opaque_sheet(core::art_size("pic_map2").width, core::art_band("pic_map2"), map_green);
    g.pics.pic_point = point_sheet();
    g.pics.pic_guide =
        opaque_sheet(core::art_size("pic_guide").width, core::art_band("pic_guide"), guide_orange);
    g.pics.pic_monster[core::guide_true_form] = opaque_sheet(91, 85, boss_grey);
    core::init_places(g.places, g.breeder_level);
    // init_places is handed the starting level. The case's own level is set after that and before
    // the statuses, which are worked out from it.
    g.breeder_level = level;
    core::apply_place_statuses(g.places, level);
    // Upper limit for a run whose keys fail to leave the map. A test that wants to stop inside the
    // map sets an earlier time.
    host.stop_after(60000);
    host.on_pump([this](platform::headless_host&) {
      shown now{g.pics.pic_menu.printed_text(), cursor_place(), g.pics.pic_menu.at(30, 46),
                g.pics.pic_menu.at(30, 60)};
      if (now.text.empty()) return;  // before the first frame
      // A change of the text or of the frame's place adds an entry. The portrait pixels do not
      // count, so they are those of the first sample with that text and place.
      if (history.empty() || history.back().text != now.text ||
          history.back().cursor_place != now.cursor_place)
        history.push_back(now);
    });
  }

  pixel map_at(map_point p, int dx = 0, int dy = 0) const { return g.pics.pic_map.at(p.x + dx, p.y + dy); }
  // Looks for yellow where the frame's top left corner would be, for every mark in turn. -1 means
  // that no frame stands at a known place.
  int cursor_place() const {
    for (int p = 0; p < static_cast<int>(core::map_marks.size()); ++p)
      if (map_at(cursor_at(p)) == frame_yellow) return p;
    return -1;
  }
  // Keys are held across one frame's reading and are up again before the next.
  void tap(std::initializer_list<key> keys) {
    // Keys given together go down at the same millisecond, to be read in the same frame. The first
    // call covers 110 to 210 ms, the second 290 to 390 ms.
    for (key k : keys) host.tap(k, next_ms, 100);
    next_ms += 180;
  }
  void go(std::initializer_list<key> path) {
    for (key k : path) tap({k});
  }
  core::next_screen run() { return show_world_map(g); }
  bool shown_text(const std::string& first_line) const {
    for (const shown& s : history)
      if (s.text.rfind(first_line, 0) == 0) return true;
    return false;
  }
  int count(const std::string& sound) const {
    int n = 0;
    for (const std::string& s : host.sounds()) n += s == sound;
    return n;
  }
};

TEST(world_map, moves_follow_the_island_and_reach_the_special_places_by_level) {
  struct row {
    uint8_t level;
    uint8_t from;
    key arrow;
    uint8_t to;
  };
  // Places 0 to 11 form four columns of three, numbered downwards: Right adds 3, Left takes 3
  // away, and Up and Down run on from one column into the next, as from 2 to 3. Places 12 and 13
  // lie outside this grid and are entered from 11 and 1 when the level allows it.
  const row rows[] = {
      // Edges of the grid, columns joined top to bottom.
      {1, 0, key::left, 0},
      {1, 2, key::left, 2},
      {1, 0, key::up, 0},
      {1, 9, key::right, 9},
      {1, 10, key::right, 10},
      {1, 11, key::right, 11},
      {1, 3, key::up, 2},
      {1, 6, key::up, 5},
      {1, 9, key::up, 8},
      {1, 2, key::down, 3},
      {1, 8, key::down, 9},
      {1, 4, key::left, 1},
      {1, 4, key::right, 7},
      {1, 5, key::down, 6},
      // Colosseum and final battle out of reach below level 5 and 6.
      {1, 11, key::down, 11},
      {4, 11, key::down, 11},
      {1, 1, key::left, 1},
      {5, 1, key::left, 1},
      // Level 5: the colosseum below place 11.
      {5, 11, key::down, 12},
      {5, 12, key::up, 11},
      {5, 12, key::left, 9},
      {5, 12, key::right, 12},
      {5, 12, key::down, 12},
      // Level 6: the final battle left of place 1.
      {6, 1, key::left, 13},
      {6, 13, key::right, 1},
      {6, 13, key::left, 13},
      {6, 13, key::up, 13},
      {6, 13, key::down, 13},
      {6, 11, key::down, 12},
      {6, 0, key::left, 0},
      {6, 2, key::left, 2},
      // Past the last tournament the final battle closes again.
      {7, 1, key::left, 1},
  };
  // The message converts the values to int because a uint8_t would print as a character.
  for (const row& r : rows)
    EXPECT_EQ(map_move(r.from, r.arrow, r.level), r.to)
        << "level " << int{r.level} << " from " << int{r.from} << " key " << int(r.arrow);
}

TEST(world_map, markers_by_level_and_the_cursor_frame_around_its_marker) {
  for (uint8_t level : {1, 5, 6}) {
    SCOPED_TRACE(int{level});
    map_run m(level);
    m.go({key::right, key::down});  // to place 4
    // The run is cut off inside the map, since leaving it with X would wipe the markers that the
    // checks read.
    m.host.stop_after(m.next_ms + 200);
    EXPECT_THROW(m.run(), platform::headless_stop);

    // A marker is red while the level of its place is above the breeder's. Place 9 has level 3, so
    // it is red at level 1 and blue at 5 and 6.
    for (int p = 0; p < core::main_island_places; ++p)
      EXPECT_EQ(m.map_at(marker_at(p), 6, 6), m.g.places.place_level[p] > level ? red : blue) << p;
    // The shared mask squares leave every marker opaque to its right edge.
    EXPECT_EQ(m.map_at(marker_at(9), 11, 11), level >= 3 ? blue : red);
    const map_point colosseum = core::map_marks[core::index_of(core::place_colosseum)].marker;
    const map_point final_battle = core::map_marks[core::index_of(core::place_final_battle)].marker;
    // Below its level a special place has no marker at all and the plain map shows there. The
    // colosseum appears at 5 and is still there at 6, while the final battle is tied to the
    // champion level alone.
    EXPECT_EQ(m.map_at(colosseum, 6, 6), level >= core::colosseum_level ? purple : map_green);
    EXPECT_EQ(m.map_at(colosseum, 11, 0), level >= core::colosseum_level ? purple : map_green);
    EXPECT_EQ(m.map_at(final_battle, 6, 6), level == core::champion_level ? purple : map_green);
    // The frame stands one row higher at place 4 and lets the marker show through its centre.
    EXPECT_EQ(m.map_at(cursor_at(4)), frame_yellow);
    EXPECT_EQ(m.map_at(cursor_at(4), 21, 21), frame_yellow);
    EXPECT_EQ(m.map_at(cursor_at(4), 6, 6), blue);
    EXPECT_EQ(m.map_at(cursor_at(4), -1, 0), map_green);
    EXPECT_EQ(m.cursor_place(), 4);
  }
}

TEST(world_map, information_panel_follows_the_move_and_the_frame_follows_a_frame_later) {
  map_run m(1);
  m.go({key::right});
  m.tap({key::cancel_key});
  EXPECT_EQ(m.run().kind, core::screen_kind::main_loop);

  const auto& lines = m.g.pics.pic_menu.printed();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "レベル：　Lv.2");
  EXPECT_EQ(lines[1].text, "場所　：　トーナメント");
  EXPECT_EQ(lines[2].text, "状態　：　進行不可能");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].x, 130);
    EXPECT_EQ(lines[i].y, 40 + 19 * i);
  }
  // Panel first, frame one frame later.
  ASSERT_GE(m.history.size(), 3u);
  // Text and frame change at different times and so make separate entries: place 0 with its own
  // panel, then the panel of place 3 with the frame still at 0, then the frame at 3.
  EXPECT_EQ(m.history[0].text, info_place0);
  EXPECT_EQ(m.history[0].cursor_place, 0);
  EXPECT_EQ(m.history[1].text, m.g.pics.pic_menu.printed_text());
  EXPECT_EQ(m.history[1].cursor_place, 0);
  EXPECT_EQ(m.history[2].cursor_place, 3);
}

TEST(world_map, arrows_together_act_in_order_with_a_sound_each) {
  map_run m(1);
  m.go({key::right});
  m.tap({key::left, key::right});  // 3 -> 0 -> 3
  m.go({key::down});
  m.tap({key::left, key::up});  // 4 -> 1 -> 0
  m.tap({key::up, key::left});  // nothing moves at 0
  m.tap({key::cancel_key});
  m.run();

  EXPECT_EQ(m.history.back().cursor_place, 0);
  EXPECT_EQ(m.history.back().text, info_place0);
  std::vector<uint32_t> cursor_sound_times;
  for (const auto& c : m.host.calls())
    if (untimed(c) == file_call(call_kind::play_sound, core::sound::cursor))
      cursor_sound_times.push_back(c.at_ms);
  // Right gives one sound, the first pair two, Down one and the second pair two; the last pair
  // adds none. Equal times within a pair show that both arrows acted in one frame.
  ASSERT_EQ(cursor_sound_times.size(), 6u);
  EXPECT_EQ(cursor_sound_times[1], cursor_sound_times[2]);
  EXPECT_EQ(cursor_sound_times[4], cursor_sound_times[5]);
}

const std::vector<std::string> habitat_lines = {"モンスター生息地に進行します。",
                                                "Ｚキーでバトルを開始し、Ｘキーでキャンセルできます。",
                                                "モンスターに倒されないようにがんばってください！"};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

TEST(world_map, entry_pages_speak_with_the_right_portrait_and_warp) {
  struct entry_case {
    const char* name;
    uint8_t level;
    std::vector<key> path;
    std::vector<std::string> lines;  // empty: the final battle's own words
    pixel portrait;
    std::string warp;  // empty: Z does not enter
    int place;
  };
  // Level and path decide the page. Place 10 is a level 1 tournament, open at level 1 and already
  // won at level 2; place 0 has level 3 and is out of reach at level 1. At level 6 the habitat
  // keeps its words, but the boss stands in for the guide.
  const std::vector<entry_case> cases = {
      {"habitat", 1, {key::right, key::down}, habitat_lines, guide_orange, "Sound/Warp.wav", 4},
      {"open tournament",
       1,
       {key::right, key::right, key::right, key::down},
       {"Lv.1のトーナメントに進行します。", "勝てば昇格できます！", "がんばってください！"},
       guide_orange,
       "Sound/Warp2.wav",
       10},
      {"colosseum",
       5,
       {key::right, key::right, key::right, key::down, key::down, key::down},
       {"さあ、今までの修業の成果を試してください！", "覚悟ができていないなら、Ｘキーでキャンセルできま",
        "すよ。モンスターはだんだん強くなりますから注意し", "てください！では、がんばってください！"},
       guide_orange,
       "Sound/Warp3.wav",
       12},
      {"habitat past level 5", 6, {key::down}, habitat_lines, boss_grey, "Sound/Warp.wav", 1},
      {"final battle", 6, {key::down, key::left}, {}, boss_grey, "Sound/Warp3.wav", 13},
      {"level too low",
       1,
       {},
       {too_low_first, "せん。", "レベルに見合ったトーナメントに優勝し、ブリーダーレ",
        "ベルを上げてから再挑戦してください。"},
       guide_orange,
       "",
       0},
      {"won tournament",
       2,
       {key::right, key::right, key::right, key::down},
       {won_first, "ですので、もう入場することができません。",
        "次のトーナメントに向けてがんばってください。"},
       guide_orange,
       "",
       10},
  };
  for (const entry_case& c : cases) {
    SCOPED_TRACE(c.name);
    map_run m(c.level);
    for (key k : c.path) m.tap({k});
    // The first Z opens the page. The second one enters the battle, which ends the run before the
    // X is read. On the too-low page it goes back to browsing and on the won page it does nothing,
    // and there the X leaves the map.
    m.tap({key::confirm_key});
    m.tap({key::confirm_key});
    m.tap({key::cancel_key});
    const core::next_screen next = m.run();

    // The entry page is the first message that is not the information panel.
    const map_run::shown* page = nullptr;
    // The panel's lines contain a full-width colon, which is how they are told from a page. An
    // entry page with such a colon would be passed over.
    for (const auto& s : m.history)
      if (page == nullptr && s.text.find("：") == std::string::npos) page = &s;
    ASSERT_NE(page, nullptr);
    if (c.lines.empty()) {
      EXPECT_EQ(page->text.rfind("フハハハハ！", 0), 0u) << page->text;
      EXPECT_EQ(std::count(page->text.begin(), page->text.end(), '\n'), 3);
    } else {
      EXPECT_EQ(page->text, joined(c.lines));
    }
    EXPECT_EQ(page->cursor_place, c.place);
    // The guide sits lower than the boss: the boss alone covers the rows above y 55.
    EXPECT_EQ(page->portrait_mid, c.portrait);
    EXPECT_EQ(page->portrait_top, c.portrait == boss_grey ? boss_grey : rgb(0, 0, 96));

    if (c.warp.empty()) {
      EXPECT_EQ(next.kind, core::screen_kind::main_loop);
      EXPECT_TRUE(m.host.windows_of(call_kind::hide).empty());
      EXPECT_EQ(m.count("Sound/Warp.wav") + m.count("Sound/Warp2.wav") + m.count("Sound/Warp3.wav"), 0);
      EXPECT_EQ(m.host.sounds().back(), core::sound::cancel);
    } else {
      EXPECT_EQ(next.kind, core::screen_kind::battle);
      EXPECT_EQ(next.place, core::place_numbered(c.place));
      EXPECT_EQ(m.host.sounds().back(), c.warp);
      EXPECT_EQ(m.host.windows_of(call_kind::hide), std::vector<window_id>{window_id::frm_main});
      EXPECT_EQ(m.host.windows_of(call_kind::show), std::vector<window_id>{window_id::frm_battle});
      // The Z that entered may still be down when the battle screen starts, so the latch has to be
      // set to keep it from acting there too.
      EXPECT_TRUE(m.g.z_key_latch);
      EXPECT_EQ(m.g.pics.pic_menu.printed_text(), page->text);
    }
  }
}

TEST(world_map, too_low_page_goes_back_to_browse_at_the_same_place) {
  map_run m(1);
  m.go({key::right, key::right, key::right});  // place 9, level 3
  m.tap({key::confirm_key});
  m.tap({key::confirm_key});
  m.go({key::down});
  m.tap({key::cancel_key});
  EXPECT_EQ(m.run().kind, core::screen_kind::main_loop);

  std::vector<std::string> texts;
  // A move of the frame alone repeats the text, so equal neighbours are merged. The last three
  // texts are then the page, the panel of place 9 again and the panel of place 10.
  for (const auto& s : m.history)
    if (texts.empty() || texts.back() != s.text) texts.push_back(s.text);
  const std::string info9 = "レベル：　Lv.3\n場所　：　モンスター生息地\n状態　：　進行不可能";
  const std::string info10 = "レベル：　Lv.1\n場所　：　トーナメント\n状態　：　未クリア";
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[texts.size() - 3].rfind(too_low_first, 0), 0u);
  EXPECT_EQ(texts[texts.size() - 2], info9);
  EXPECT_EQ(texts[texts.size() - 1], info10);  // browsing again: the arrows move the cursor
  EXPECT_EQ(m.count(core::sound::confirm), 2);
}

TEST(world_map, won_tournament_page_ignores_z_and_x_leaves) {
  map_run m(3);
  m.go({key::right, key::right, key::right, key::down});  // place 10, won at level 1
  m.tap({key::confirm_key});
  // Of the four Z presses only the first is heard. The four cursor sounds come from the path, so
  // the Up below adds none and the frame stays at 10.
  for (int i = 0; i < 3; ++i) m.tap({key::confirm_key});
  m.go({key::up});  // the arrows are not read on an entry page
  m.tap({key::cancel_key});
  EXPECT_EQ(m.run().kind, core::screen_kind::main_loop);
  EXPECT_EQ(m.history.back().text.rfind(won_first, 0), 0u);
  EXPECT_EQ(m.history.back().cursor_place, 10);
  EXPECT_EQ(m.count(core::sound::confirm), 1);
  EXPECT_EQ(m.count(core::sound::cursor), 4);
}

TEST(world_map, x_leaves_from_browse_with_the_panel_cleared) {
  map_run m(1);
  m.go({key::down});
  m.tap({key::cancel_key});
  const core::next_screen next = m.run();
  EXPECT_EQ(next.kind, core::screen_kind::main_loop);
  EXPECT_EQ(m.host.sounds().back(), core::sound::cancel);
  EXPECT_EQ(m.map_at(marker_at(1), 6, 6), rgb(240, 240, 224));  // back to the panel's own picture
  EXPECT_TRUE(m.host.windows_of(call_kind::hide).empty());
}

TEST(world_map, z_held_from_the_menu_confirms_nothing_until_pressed_again) {
  map_run m(1);
  m.g.z_key_latch = true;  // the menu took the press that opened the map
  // Z is down from 0 to 500 ms and the latch has to swallow all of that. The next tap starts at
  // 620, so a confirm sound before then would come from the held press.
  m.host.press(key::confirm_key, 0);
  m.host.release(key::confirm_key, 500);
  m.next_ms = 620;
  m.tap({key::confirm_key});
  m.tap({key::confirm_key});
  m.tap({key::cancel_key});
  m.run();

  uint32_t first_confirm = 0;
  // 0 means not found yet. Without a confirm sound it stays 0 and fails the check against 620.
  for (const auto& c : m.host.calls())
    if (untimed(c) == file_call(call_kind::play_sound, core::sound::confirm) && first_confirm == 0)
      first_confirm = c.at_ms;
  EXPECT_GE(first_confirm, 620u);
  EXPECT_EQ(m.count(core::sound::confirm), 2);  // the page, then back to browse from the too-low page
}

}  // namespace
}  // namespace screens

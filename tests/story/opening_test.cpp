// Tests of the opening: its pages and the starter choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services.h"
#include "flow/start.h"
#include "platform/headless/headless_host.h"
#include "story/story.h"
#include "support/scenario.h"

namespace story {
namespace {

using platform::call_kind;
using platform::key;
using platform::pixel;
using platform::rgb;

constexpr pixel triangle_red = rgb(230, 20, 20);
constexpr int starter_ids[4] = {82, 84, 86, 88};
constexpr int starter_x[4] = {100, 243, 386, 530};
constexpr int cursor_x[4] = {103, 249, 396, 533};
const std::string starter_first_lines[4] = {"「ボウ」といいます。", "「ヒュン」といいます。",
                                            "「ペコ」といいます。", "「クア」といいます。"};
const pixel starter_colour[4] = {rgb(200, 60, 0), rgb(0, 160, 60), rgb(60, 60, 200), rgb(0, 150, 150)};

size_t characters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

platform::surface opaque_sheet(int w, int band, pixel colour) {
  platform::surface s(w, 2 * band, platform::white);
  s.fill_rect(0, 0, w, band, colour);
  return s;
}

struct opening_run : test_support::scenario {
  // What the message window showed, page by page, and which starter the panel's cursor stood over.
  struct shown {
    std::vector<std::string> lines;
    int cursor = -1;
  };
  std::vector<shown> history;
  uint32_t next_ms = 110;  // the first frame reads no key

  opening_run() {
    g.pics.pic_select =
        opaque_sheet(core::art_size("pic_select").width, core::art_band("pic_select"), triangle_red);
    for (int i = 0; i < 4; ++i) g.pics.pic_monster[starter_ids[i]] = opaque_sheet(40, 48, starter_colour[i]);
    g.z_key_latch = true;  // the title took the press that chose new game
    host.stop_after(30000);
    host.on_pump([this](platform::headless_host&) {
      shown now;
      for (const auto& line : g.pics.pic_menu.printed()) {
        if (!now.lines.empty() && line.y == 40) break;  // the page printed again over itself
        now.lines.push_back(line.text);
      }
      now.cursor = cursor();
      if (now.lines.empty()) return;
      if (history.empty() || history.back().lines != now.lines || history.back().cursor != now.cursor)
        history.push_back(now);
    });
  }

  int cursor() const {
    for (int i = 0; i < 4; ++i)
      if (g.pics.pic_map.at(cursor_x[i] + 1, 21) == triangle_red) return i;
    return -1;
  }
  void tap(std::initializer_list<key> keys, uint32_t held_ms = 100) {
    for (key k : keys) host.tap(k, next_ms, held_ms);
    next_ms += 180;
  }
  void turn_pages(int n) {
    for (int i = 0; i < n; ++i) tap({key::confirm_key});
  }
  // Stops the scene a few frames after the last scripted key and returns the page it showed.
  const shown& run_until_stopped() {
    host.stop_after(next_ms + 200);
    EXPECT_THROW(run_opening(g), platform::headless_stop);
    return history.back();
  }
  std::vector<uint32_t> times_of(const std::string& sound) const {
    std::vector<uint32_t> out;
    for (const auto& c : host.calls())
      if (untimed(c) == file_call(call_kind::play_sound, sound)) out.push_back(c.at_ms);
    return out;
  }
};

TEST(opening, z_from_the_title_turns_nothing_and_a_held_z_turns_one_page) {
  opening_run o;
  o.host.press(key::confirm_key, 0);  // still held from the title
  o.host.release(key::confirm_key, 400);
  o.next_ms = 500;
  o.tap({key::confirm_key}, 1000);  // held for eleven frames
  o.next_ms = 1700;
  o.tap({key::confirm_key});
  const auto& last = o.run_until_stopped();

  EXPECT_EQ(o.times_of(core::sound::confirm).size(), 2u);
  EXPECT_GE(o.times_of(core::sound::confirm).front(), 500u);
  // Pages 0, 1 and 2, and nothing between.
  ASSERT_EQ(o.history.size(), 3u);
  EXPECT_EQ(o.history[0].lines.front(), "はじめまして。");
  EXPECT_NE(o.history[1].lines, o.history[0].lines);
  EXPECT_NE(last.lines, o.history[1].lines);
  EXPECT_TRUE(o.host.window_visible(platform::window_id::frm_main));
}

TEST(opening, starter_choice_wraps_both_ways_and_both_arrows_cancel_out) {
  opening_run o;
  o.turn_pages(6);
  o.tap({key::left});              // 0 -> 3
  o.tap({key::left, key::right});  // 3 -> 2 -> 3, two sounds
  o.tap({key::right});             // 3 -> 0
  o.tap({key::right});             // 0 -> 1
  o.run_until_stopped();

  std::vector<std::pair<std::string, int>> choice_frames;
  for (const auto& s : o.history)
    if (s.lines.size() == 4 && s.lines[0].find("といいます。") != std::string::npos)
      choice_frames.push_back({s.lines[0], s.cursor});
  // Each move shows in the lines and the cursor of the next frame.
  const std::vector<std::pair<std::string, int>> expected = {{starter_first_lines[0], 0},
                                                             {starter_first_lines[3], 3},
                                                             {starter_first_lines[0], 0},
                                                             {starter_first_lines[1], 1}};
  EXPECT_EQ(choice_frames, expected);

  const auto moves = o.times_of(core::sound::cursor);
  ASSERT_EQ(moves.size(), 5u);
  EXPECT_EQ(moves[1], moves[2]);

  for (int i = 0; i < 4; ++i) EXPECT_EQ(o.g.pics.pic_map.at(starter_x[i] + 1, 61), starter_colour[i]) << i;
  EXPECT_EQ(o.g.pics.pic_map.at(starter_x[3] + 33, 61), rgb(240, 240, 224));  // the last starter is narrower
}

struct starter_stats {
  int hp, attack, defence, intelligence, dexterity, luck;
};

TEST(opening, each_choice_gives_its_starter_and_ends_with_the_latch_clear) {
  const starter_stats stats[4] = {
      {60, 17, 9, 12, 7, 11}, {60, 15, 10, 5, 12, 14}, {60, 10, 19, 7, 14, 6}, {60, 11, 8, 17, 14, 6}};
  for (int choice = 0; choice < 4; ++choice) {
    SCOPED_TRACE(choice);
    opening_run o;
    o.turn_pages(6);
    for (int i = 0; i < choice; ++i) o.tap({key::right});
    o.turn_pages(1);
    o.turn_pages(3);
    o.tap({key::confirm_key}, 2000);  // the last page's Z is still down when the menu takes over
    const core::next_screen next = run_opening(o.g);

    EXPECT_EQ(next.kind, core::screen_kind::main_loop);
    core::monster_record expected{};
    const starter_stats& s = stats[choice];
    expected.species = starter_ids[choice];
    expected.level = 1;
    expected.max_hp = s.hp;
    expected.attack = s.attack;
    expected.defence = s.defence;
    expected.intelligence = s.intelligence;
    expected.dexterity = s.dexterity;
    expected.luck = s.luck;
    expected.technique[0] = 1;
    expected.exp_threshold = 40;
    EXPECT_EQ(o.g.party[0], expected);
    for (int slot = 1; slot < core::party_size; ++slot) EXPECT_TRUE(o.g.party[slot].empty()) << slot;
    for (const auto& entry : o.g.storage) EXPECT_EQ(entry, core::monster_record{});

    EXPECT_FALSE(o.g.z_key_latch);
    EXPECT_TRUE(core::key_is_down(o.g, key::confirm_key));
    EXPECT_TRUE(o.g.pics.pic_menu.printed().empty());
    EXPECT_EQ(o.g.pics.pic_map.at(starter_x[choice] + 1, 61), rgb(240, 240, 224));
    EXPECT_EQ(o.host.calls_of(platform::call_kind::play_music).front(), core::music::field);
    EXPECT_TRUE(o.host.calls_of(platform::call_kind::close_music).empty());
    EXPECT_TRUE(o.host.music_open(core::music::field));

    // The page after the choice still shows the starters with the cursor over the chosen one; the
    // next page clears the panel.
    size_t after_choice = 0;
    for (size_t i = 0; i < o.history.size(); ++i)
      if (o.history[i].lines.front().find("といいます。") != std::string::npos) after_choice = i + 1;
    ASSERT_LT(after_choice + 1, o.history.size());
    EXPECT_EQ(o.history[after_choice].cursor, choice);
    EXPECT_EQ(o.history[after_choice + 1].lines.size(), 5u);
    EXPECT_EQ(o.history[after_choice + 1].cursor, -1);
  }
}

TEST(opening, a_z_held_from_the_last_page_opens_the_first_menu_item_and_a_released_tap_does_not) {
  struct row {
    uint32_t held_ms;
    bool opens;
  };
  // 1,000 ms is still down when the menu reads its keys; 30 ms was let go between two frames.
  for (row r : {row{1000, true}, row{30, false}}) {
    SCOPED_TRACE(r.held_ms);
    opening_run o;
    o.turn_pages(10);
    const uint32_t last_z = o.next_ms;
    o.tap({key::confirm_key}, r.held_ms);
    const core::next_screen next = run_opening(o.g);
    EXPECT_LT(o.host.clock_ms(), last_z + 200);

    o.host.stop_after(last_z + 600);
    EXPECT_THROW(flow::run_screens(o.g, next), platform::headless_stop);
    // The menu's cursor starts on 手持ち: opening it plays the confirm sound and shows the party screen.
    const auto confirms = o.times_of(core::sound::confirm);
    ASSERT_EQ(confirms.size(), r.opens ? 12u : 11u);
    if (r.opens) {
      EXPECT_LT(confirms[11], last_z + 300);
    }
    EXPECT_EQ(o.history.back().lines.front(),
              r.opens ? "所持しているモンスターの中で選抜した４体のモンス" : "手持ち");
  }
}

TEST(opening, pages_have_their_line_counts_and_fit_the_message_window) {
  opening_run o;
  o.turn_pages(11);
  run_opening(o.g);

  std::vector<std::vector<std::string>> pages;
  for (const auto& s : o.history)
    if (pages.empty() || pages.back() != s.lines) pages.push_back(s.lines);
  const size_t line_counts[11] = {4, 4, 3, 4, 3, 3, 4, 3, 5, 4, 3};
  ASSERT_EQ(pages.size(), 11u);
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].size(), line_counts[p]) << "page " << p;
    for (const std::string& line : pages[p]) EXPECT_LE(characters(line), 28u) << line;
  }
  EXPECT_EQ(pages[0][0], "はじめまして。");
  EXPECT_EQ(pages[0][1], "「クイロマール」へようこそ！");
  EXPECT_EQ(pages[6][0], starter_first_lines[0]);
  EXPECT_EQ(o.times_of(core::sound::confirm).size(), 11u);
}

}  // namespace
}  // namespace story

// Tests of the guide's tips: their texts and how Z and X close them.
#include "screens/guide_tips.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "menu_fixture.h"
#include "screens/screens.h"

namespace {

using namespace menu_test;
using test_support::scenario;

const std::string s1 = "Sound/System1.wav";

// Counts code points rather than bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
// skipped, so "手持ち", nine bytes long, counts as 3.
size_t characters(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Makes owning copies, so that tips can be kept in a set and compared with the strings read back
// from a panel.
std::vector<std::string> as_strings(const std::vector<std::string_view>& lines) {
  return {lines.begin(), lines.end()};
}

TEST(guide_tips, every_tip_has_its_number_of_lines_within_28_characters) {
  // Indexed by tip number. Tips 42 to 44 have five lines in both of their texts, so one table
  // serves all the levels tried below.
  constexpr std::array<size_t, screens::tip_count> line_counts = {
      4, 4, 5, 4, 4, 2, 3, 2, 3, 4, 3, 5, 5, 3, 4, 4, 3, 4, 5, 3, 5, 5, 4,
      4, 5, 5, 5, 5, 5, 4, 2, 3, 3, 2, 3, 3, 4, 4, 3, 3, 5, 5, 5, 5, 5};
  std::set<std::vector<std::string>> different;
  for (uint8_t level : {uint8_t{1}, uint8_t{4}, uint8_t{5}, uint8_t{6}}) {
    for (uint8_t n = 0; n < screens::tip_count; ++n) {
      SCOPED_TRACE(testing::Message() << "tip " << int{n} << " at level " << int{level});
      const std::vector<std::string_view> lines = screens::tip_lines(n, level);
      EXPECT_EQ(lines.size(), line_counts[n]);
      for (std::string_view line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(characters(line), 28u) << line;
      }
      different.insert(as_strings(lines));
    }
  }
  // Tips 0 to 41 give 42 - 4 = 38 texts because four pairs share theirs; 42 to 44 add two between
  // them, one for each side of the colosseum level.
  EXPECT_EQ(different.size(), 40u);
}

TEST(guide_tips, shared_numbers_show_one_text_and_42_to_44_follow_the_breeder_level) {
  for (auto [a, b] : {std::pair{11, 40}, std::pair{16, 32}, std::pair{26, 27}, std::pair{36, 37}})
    EXPECT_EQ(screens::tip_lines(static_cast<uint8_t>(a), 1), screens::tip_lines(static_cast<uint8_t>(b), 1))
        << a << " and " << b;
  // The last level with the early text and the first with the later one, so a boundary off by one
  // shows.
  constexpr uint8_t below = core::colosseum_level - 1, from = core::colosseum_level;
  for (uint8_t n : {uint8_t{42}, uint8_t{43}, uint8_t{44}}) {
    EXPECT_EQ(screens::tip_lines(n, below), screens::tip_lines(42, 1));
    EXPECT_EQ(screens::tip_lines(n, from), screens::tip_lines(42, core::champion_level));
    EXPECT_NE(screens::tip_lines(n, below), screens::tip_lines(n, from));
  }
}

// The tip the game's generator gives next.
uint8_t next_tip(const core::random_source& generator) {
  // Drawing from a copy leaves the game's generator where it was, so the screen's own draw gives
  // this same tip. The cast drops the fraction: with 45 tips a draw of 0.5 gives 22.5, hence tip
  // 22.
  core::random_source copy = generator;
  return static_cast<uint8_t>(copy.draw() * screens::tip_count);
}

// A seed whose first tip is n.
uint64_t seed_for_tip(uint8_t n) {
  // The search has no upper bound, so n must be below tip_count or it never ends.
  for (uint64_t seed = 1;; ++seed) {
    core::random_source r;
    r.seed(seed);
    if (next_tip(r) == n) return seed;
  }
}

// Runs the tip until it returns (true) or the time limit stops it.
bool run_tip(scenario& s, uint32_t ms) {
  return run_until(s, ms, [&] { screens::show_guide_tip(s.g); });
}

TEST(guide_tips, the_z_that_chose_the_tip_does_not_close_it) {
  scenario s;
  // Worked out before the run, because showing the tip draws from the same generator.
  const std::vector<std::string_view> expected = screens::tip_lines(next_tip(s.g.random), s.g.breeder_level);
  s.g.pics.pic_menu.print_at(80, 40, "手持ち");
  s.g.z_key_latch = true;  // taken by the main menu, still held
  s.host.press(key::confirm_key, 0);
  s.host.release(key::confirm_key, 5 * frame_ms);
  // The run stops at 410 ms, before the release at 450, so the readings at 90, 180, 270 and 360
  // find Z down with its latch still set.
  EXPECT_FALSE(run_tip(s, 5 * frame_ms - 40));

  const std::vector<platform::printed_line>& lines = s.g.pics.pic_menu.printed();
  ASSERT_GE(lines.size(), 5u);
  // A frame prints five lines, blank ones below a shorter tip, so the last five entries are the
  // latest frame.
  const std::vector<platform::printed_line> frame(lines.end() - 5, lines.end());
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frame[i].text, i < expected.size() ? std::string(expected[i]) : "");
    EXPECT_EQ((std::pair{frame[i].x, frame[i].y}), (std::pair{130, 40 + 19 * static_cast<int>(i)}));
  }
  EXPECT_NE(lines.front().text, "手持ち");
  EXPECT_TRUE(s.host.sounds().empty());
}

TEST(guide_tips, a_fresh_z_closes_the_tip_and_keeps_its_latch) {
  scenario s;
  s.g.z_key_latch = true;
  s.host.press(key::confirm_key, 0);
  s.host.release(key::confirm_key, 2 * frame_ms + 5);
  // Z is up from 185 ms, so the reading at 270 finds it released and frees the latch. The new
  // press lasts from 355 to 365 and is caught by the reading at 360, when the tip closes.
  s.host.tap(key::confirm_key, 4 * frame_ms - 5, 10);
  EXPECT_TRUE(run_tip(s, 10 * frame_ms));
  EXPECT_EQ(s.host.clock_ms(), 4 * frame_ms);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});
  // The latch is set again for the closing press, so the next screen does not take the same Z as
  // its own.
  EXPECT_TRUE(s.g.z_key_latch);
}

TEST(guide_tips, x_closes_at_once_even_with_z_held) {
  scenario s;
  s.g.z_key_latch = true;
  s.g.x_key_latch = true;
  s.host.press(key::confirm_key, 0);
  // X is down from 175 to 185 ms, around the reading at 180. Its latch was set beforehand and does
  // not hold the tip open.
  s.host.tap(key::cancel_key, 2 * frame_ms - 5, 10);
  EXPECT_TRUE(run_tip(s, 10 * frame_ms));
  EXPECT_EQ(s.host.clock_ms(), 2 * frame_ms);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});
  EXPECT_TRUE(s.g.z_key_latch);
  EXPECT_TRUE(s.g.x_key_latch);  // not this screen's
}

TEST(guide_tips, x_with_z_released_still_sets_the_z_latch) {
  scenario s;
  s.host.tap(key::cancel_key, frame_ms - 5, 10);
  EXPECT_TRUE(run_tip(s, 10 * frame_ms));
  EXPECT_TRUE(s.g.z_key_latch);
}

TEST(guide_tips, the_first_frame_comes_90_ms_after_a_cleared_window) {
  scenario s;
  s.g.pics.pic_menu.print_at(80, 40, "手持ち");
  uint32_t first_drawn = 0;
  s.host.on_pump([&](platform::headless_host& h) {
    // Zero stands for nothing seen yet. The old line is on the window before the run, so if it
    // were not cleared first, a time before 90 ms would be recorded.
    if (first_drawn == 0 && !s.g.pics.pic_menu.printed().empty()) first_drawn = h.clock_ms();
  });
  EXPECT_FALSE(run_tip(s, 3 * frame_ms));
  EXPECT_EQ(first_drawn, frame_ms);
}

TEST(guide_tips, tips_42_to_44_show_the_colosseum_by_breeder_level) {
  for (uint8_t n : {uint8_t{42}, uint8_t{43}, uint8_t{44}}) {
    for (uint8_t level : {uint8_t{4}, uint8_t{5}}) {
      SCOPED_TRACE(testing::Message() << "tip " << int{n} << " at level " << int{level});
      scenario s;
      s.g.random.seed(seed_for_tip(n));
      s.g.breeder_level = level;
      // Stopping at 140 ms leaves just the frame drawn at 90, so the panel holds one printing of
      // the tip.
      EXPECT_FALSE(run_tip(s, 2 * frame_ms - 40));
      const std::vector<std::string> shown = texts(s.g.pics.pic_menu);
      EXPECT_EQ(shown, as_strings(screens::tip_lines(42, level)));
    }
  }
}

}  // namespace

// A fresh game for the story scenes: portraits in colours a test can tell apart, and a record of
// every page the player saw (its lines and its portrait) as the headless host pumps events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace story_test {

enum class shown_portrait { none, guide, boss };

struct shown_page {
  std::vector<std::string> lines;
  shown_portrait who = shown_portrait::none;
  uint32_t first_seen_ms = 0;
  bool operator==(const shown_page& o) const { return lines == o.lines && who == o.who; }
};

inline constexpr platform::pixel guide_colour = platform::rgb(0, 200, 0);
inline constexpr platform::pixel boss_colour = platform::rgb(200, 0, 200);

// One frame's lines: a page is printed again every frame without a clear, so the record repeats.
inline std::vector<std::string> one_frame_of(const platform::surface& s) {
  std::vector<std::string> lines;
  const auto& printed = s.printed();
  for (size_t i = 0; i < printed.size(); ++i) {
    if (i > 0 && printed[i].y == printed[0].y && printed[i].x == printed[0].x) break;
    lines.push_back(printed[i].text);
  }
  return lines;
}

// Number of characters (code points) of a UTF-8 line.
inline size_t characters(const std::string& line) {
  size_t n = 0;
  for (unsigned char c : line)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

struct story_run : test_support::scenario {
  std::vector<shown_page> pages;

  story_run() {
    auto coloured_sheet = [](int w, int band, platform::pixel colour) {
      platform::surface s(w, 2 * band, platform::white);
      s.fill_rect(0, 0, w, band, colour);
      return s;
    };
    g.pics.pic_guide =
        coloured_sheet(core::art_size("pic_guide").width, core::art_band("pic_guide"), guide_colour);
    g.pics.pic_monster[core::guide_true_form] = coloured_sheet(91, 85, boss_colour);
    host.on_pump([this](platform::headless_host&) { look(); });
  }

  shown_portrait portrait_now() const {
    // A point that both portraits cover.
    const platform::pixel p = g.pics.pic_menu.at(60, 80);
    return p == guide_colour  ? shown_portrait::guide
           : p == boss_colour ? shown_portrait::boss
                              : shown_portrait::none;
  }

  void look() {
    shown_page now{one_frame_of(g.pics.pic_menu), portrait_now(), host.clock_ms()};
    if (now.lines.empty()) return;
    if (pages.empty() || !(pages.back() == now)) pages.push_back(now);
  }

  // Z pressed at each of `count` times, `gap` apart, each press held across a frame (the gift scene
  // reads the key only as it is at the frame).
  void z_taps(uint32_t from, int count, uint32_t gap = 300) {
    for (int i = 0; i < count; ++i)
      host.tap(platform::key::confirm_key, from + static_cast<uint32_t>(i) * gap, 150);
  }

  // As the battle leaves a scene: its last Z press taken and still held for a while.
  void z_held_from_battle(uint32_t until_ms) {
    g.z_key_latch = true;
    host.press(platform::key::confirm_key, 0);
    host.release(platform::key::confirm_key, until_ms);
  }

  std::vector<size_t> line_counts() const {
    std::vector<size_t> counts;
    for (const shown_page& p : pages) counts.push_back(p.lines.size());
    return counts;
  }
};

}  // namespace story_test

// The menu screens on the headless host: monsters to fill the party and storage with, cursor
// sheets that show where they were drawn, and key taps placed on the screens' frames.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/species_table.h"
#include "support/records.h"
#include "support/scenario.h"

namespace menu_test {

using platform::key;

// The screens read their keys every 90 ms from the start, so frame k reads at 90 k.
inline constexpr uint32_t frame_ms = 90;

inline constexpr platform::pixel triangle_colour = platform::rgb(255, 0, 0);
inline constexpr platform::pixel ball_colour = platform::rgb(255, 128, 0);
inline constexpr platform::pixel sprite_colour = platform::rgb(0, 160, 0);

// A monster whose listed figures all differ, so a screen showing one in another's place shows.
inline core::monster_record listed_monster(int species, int level = 5,
                                           const std::vector<int64_t>& techniques = {1}, int64_t exp = 0,
                                           int64_t exp_threshold = 50) {
  return test_support::record(species, level, 40 + species, 11, 12, 13, 14, 15, techniques, exp_threshold,
                              exp);
}

inline std::string name_of(int species) {
  return std::string(core::species_of(species).name);
}

// A sheet whose picture is a solid colour over a fully opaque mask, so a draw leaves a rectangle.
inline void paint_solid(platform::surface& sheet, int x, int w, int h, int band, platform::pixel colour) {
  sheet.fill_rect(x, 0, w, h, colour);
  sheet.fill_rect(x, band, w, h, platform::white);
}

// The cursor sheet with a red triangle and an orange ball, and each listed species a green block.
inline void paint_sheets(test_support::scenario& s, std::initializer_list<int> species = {}) {
  paint_solid(s.g.pics.pic_select, 0, 28, 29, 29, triangle_colour);
  paint_solid(s.g.pics.pic_select, 80, 15, 15, 29, ball_colour);
  for (int id : species) {
    const core::species_entry& sp = core::species_of(id);
    s.g.pics.pic_monster[static_cast<size_t>(id)] = platform::surface(sp.sprite_width, 2 * sp.sprite_height);
    paint_solid(s.g.pics.pic_monster[static_cast<size_t>(id)], 0, sp.sprite_width, sp.sprite_height,
                sp.sprite_height, sprite_colour);
  }
}

struct box {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const box&, const box&) = default;
};
inline std::ostream& operator<<(std::ostream& o, const box& b) {
  return o << "(" << b.x << ", " << b.y << ", " << b.w << "x" << b.h << ")";
}

// The rectangle covered by one colour, nullopt when it is nowhere.
inline std::optional<box> find_colour(const platform::surface& s, platform::pixel colour) {
  int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.at(x, y) == colour) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return std::nullopt;
  return box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Key taps frame by frame: each tap is down only around one frame's key reading.
struct key_script {
  test_support::scenario& s;
  int frame = 1;
  // The keys down together in the next frame.
  key_script& tap(std::initializer_list<key> keys) {
    for (key k : keys) s.host.tap(k, frame_ms * frame - 5, 10);
    ++frame;
    return *this;
  }
  key_script& tap(key k, int times = 1) {
    for (int i = 0; i < times; ++i) tap({k});
    return *this;
  }
  // A Z or X press, then a frame with it up, so the next press is fresh.
  key_script& press(key k) {
    tap({k});
    return idle();
  }
  key_script& idle(int frames = 1) {
    frame += frames;
    return *this;
  }
  // The virtual time just after the last scripted frame was drawn.
  uint32_t end() const { return frame_ms * frame - 40; }
};

// Runs a screen until it returns (true) or until the time limit stops it (false), with the last
// frame left on the panels.
inline bool run_until(test_support::scenario& s, uint32_t ms, const std::function<void()>& screen) {
  s.host.stop_after(ms);
  try {
    screen();
  } catch (const platform::headless_stop&) {
    return false;
  }
  return true;
}

using test_support::texts;

// The non-empty lines printed, with their positions.
inline std::vector<platform::printed_line> visible_lines(const platform::surface& s) {
  std::vector<platform::printed_line> lines;
  for (const platform::printed_line& line : s.printed())
    if (!line.text.empty()) lines.push_back(line);
  return lines;
}

}  // namespace menu_test

// The drawing memo only saves work: every frame the game presents must look the same with it as
// without it, and so must the sheet the opponent is drawn from, which the battle draws on without
// clearing. Stages of the whole game's replay, and random keys from a new game and from saves along
// its road, each played twice from the same start, the memo on and then off, with every present
// composed onto a kept screen as the real host does it; the two runs' frames are compared one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "flow/start.h"
#include "replay/replay_driver.h"
#include "replay/replay_roads.h"
#include "support/box_font.h"
#include "support/random_keys.h"
#include "support/scenario.h"

namespace {

using platform::surface;
using platform::window_id;

constexpr uint32_t frames_per_start = 3000;

struct start {
  int stage;         // a stage of the replay to play, or 0 for random keys
  const char* save;  // for random keys: a save the replay wrote, or "" for a new game
  uint32_t seed;
};

struct frame {
  window_id window;
  uint32_t at_ms;
  uint64_t picture;  // a hash of the screen's pixels
  uint64_t sheet;    // and of the opponent's sheet
  bool operator==(const frame&) const = default;
};

// A hash of n pixels that tells places apart; a sum, so that it vectorises.
uint64_t hash_of(const platform::pixel* p, size_t n) {
  uint64_t h = n;
  for (size_t i = 0; i < n; ++i) h += ((uint64_t{p[i]} << 32) ^ i) * 0x9E3779B97F4A7C15u;
  return h;
}

// A screen's picture as a hash of its rows' hashes; a present rehashes only the rows it composed,
// so a part it should have sent and did not keeps its old hash.
class screen_hash {
 public:
  uint64_t after_present(const platform::headless_host& h, window_id w) {
    const surface& screen = h.screen(w);
    std::vector<uint64_t>& rows = rows_[static_cast<size_t>(w)];
    rows.resize(static_cast<size_t>(screen.height()));
    const surface::reader pixels(screen);
    for (const platform::area& part : h.last_present_parts())
      for (int y = std::max(part.y0, 0); y < std::min(part.y1, screen.height()); ++y)
        rows[static_cast<size_t>(y)] = hash_of(pixels.row(y), static_cast<size_t>(screen.width()));
    uint64_t all = 14695981039346656037u;
    for (uint64_t r : rows) all = (all ^ r) * 1099511628211u;
    return all;
  }

  // A sheet's pixels as a hash, worked out again only when they differ from the last asked.
  uint64_t of_sheet(const surface& sheet) {
    const surface::reader pixels(sheet);
    const size_t n = static_cast<size_t>(sheet.width()) * sheet.height();
    const platform::pixel* p = sheet.empty() ? nullptr : pixels.row(0);
    if (n != sheet_.size() || !std::equal(p, p + n, sheet_.begin())) {
      sheet_.assign(p, p + n);
      sheet_hash_ = hash_of(sheet_.data(), n);
    }
    return sheet_hash_;
  }

 private:
  std::array<std::vector<uint64_t>, platform::window_count> rows_;
  std::vector<platform::pixel> sheet_;
  uint64_t sheet_hash_ = 0;
};

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_save(const test_support::temp_dir& dir, const std::string& label) {
  if (label.empty()) return;
  for (const char* file : {"1.dat", "2.dat", "3.dat"})
    dir.write(std::string("Data/") + file, read_file(std::filesystem::path(QUILLOMAR_SOURCE_DIR) / "tests" /
                                                     "fixtures" / "replay" / label / file));
}

// Notes every frame the game in `s` presents, from now on.
void record_frames(test_support::scenario& s, screen_hash& hashes, std::vector<frame>& frames) {
  s.host.keep_screens();
  s.host.on_present([&s, &hashes, &frames](platform::headless_host& h, window_id w) {
    frames.push_back({w, h.clock_ms(), hashes.after_present(h, w), hashes.of_sheet(s.g.pics.pic_temp)});
  });
}

// Plays the run `from` and returns every frame it presented: a replay stage to its end, or random
// keys for frames_per_start frames, the program started again when it ends.
std::vector<frame> play(const start& from, bool memo) {
  surface::set_drawing_memo(memo);
  test_support::temp_dir dir;
  const test_support::box_font face;
  std::vector<frame> frames;
  screen_hash hashes;
  if (from.stage != 0) {
    write_save(dir, replay_test::stage_start(from.stage));
    test_support::scenario s(&face);
    s.g.folder = dir.path().string();
    record_frames(s, hashes, frames);
    replay_test::replay_driver driver(s, dir, replay_test::stage_road(from.stage), {});
    EXPECT_EQ(driver.play(60 * 60 * 1000).stopped, "road complete");
  } else {
    write_save(dir, from.save);
    std::mt19937 draw(from.seed);
    uint32_t frames_left = frames_per_start;
    for (int program = 1; frames_left > 0 && program < 100; ++program) {
      test_support::scenario s(&face);
      s.g.folder = dir.path().string();
      s.g.random.seed(from.seed + static_cast<uint64_t>(program));
      test_support::script_random_keys(s.host, draw, frames_left);
      s.host.stop_after(frames_left * test_support::random_key_frame_ms);
      hashes = screen_hash();
      record_frames(s, hashes, frames);
      try {
        flow::run_program(s.g);
      } catch (const platform::headless_stop&) {
        // The frames are used up.
      }
      const uint32_t used = std::max<uint32_t>(s.host.clock_ms() / test_support::random_key_frame_ms, 1);
      frames_left = used >= frames_left ? 0 : frames_left - used;
    }
  }
  surface::set_drawing_memo(true);
  return frames;
}

class memo_frames : public testing::TestWithParam<start> {};

TEST_P(memo_frames, every_presented_frame_is_the_same_with_the_memo_and_without) {
  const std::vector<frame> with = play(GetParam(), true);
  const std::vector<frame> without = play(GetParam(), false);
  size_t same = 0;
  while (same < with.size() && same < without.size() && with[same] == without[same]) ++same;
  if (same < with.size() && same < without.size()) {
    const frame &a = with[same], &b = without[same];
    ADD_FAILURE() << "frame " << same << " of " << with.size() << " differs ("
                  << (a.picture != b.picture ? "the screen"
                      : a.sheet != b.sheet   ? "the opponent's sheet"
                                             : "the window or time")
                  << "): window " << static_cast<int>(a.window) << " at " << a.at_ms
                  << " ms with the memo, window " << static_cast<int>(b.window) << " at " << b.at_ms
                  << " ms without";
  }
  EXPECT_EQ(with.size(), without.size());
  // The run went through many pictures, not one screen waiting.
  std::vector<uint64_t> pictures;
  for (const frame& f : with) pictures.push_back(f.picture);
  std::sort(pictures.begin(), pictures.end());
  const auto distinct = std::unique(pictures.begin(), pictures.end()) - pictures.begin();
  EXPECT_GT(distinct, 20);
  RecordProperty("frames_compared", static_cast<int>(same));
  RecordProperty("distinct_pictures", static_cast<int>(distinct));
}

std::string name_of(const start& from) {
  if (from.stage != 0) return "replay_stage" + std::to_string(from.stage);
  return "random_keys_from_" + (*from.save == '\0' ? std::string("a_new_game") : std::string(from.save)) +
         "_seed_" + std::to_string(from.seed);
}

void PrintTo(const start& from, std::ostream* out) {
  *out << name_of(from);
}

// The stages with the most battles and scenes, and random keys where the replay's road never goes.
INSTANTIATE_TEST_SUITE_P(over_the_game, memo_frames,
                         testing::Values(start{2, "", 0}, start{6, "", 0}, start{8, "", 0}, start{0, "", 1},
                                         start{0, "third_gift", 3}, start{0, "colosseum", 5}),
                         [](const testing::TestParamInfo<start>& info) { return name_of(info.param); });

}  // namespace

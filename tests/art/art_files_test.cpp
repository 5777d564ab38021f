// The generated art: checks what the game will load from the two artgen runs the build makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/art.h"
#include "core/species_sizes.h"
#include "core/species_table.h"
#include "core/technique_table.h"
#include "platform/image.h"
#include "support/artgen_runs.h"
#include "support/scenario.h"

#ifdef QUILLOMAR_ARTGEN_TREE

namespace {

namespace fs = std::filesystem;
using platform::surface;

class art_files : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    runs_ = &test_support::artgen_twice();
    exit_codes_ = runs_->exit_codes;
  }
  // A picture of the first run, by the path the game gives it.
  static surface load(const std::string& path) {
    return platform::load_picture((runs_->run("run1") / path).string());
  }

  static const test_support::artgen_runs* runs_;
  static std::map<std::string, int> exit_codes_;
};
const test_support::artgen_runs* art_files::runs_ = nullptr;
std::map<std::string, int> art_files::exit_codes_;

// The sheet rule: below the picture band a mask of pure black and white, and the picture pure
// white wherever the mask is black. Returns the first fault, or "" and the number of opaque pixels.
std::string check_sheet(const surface& s, int band, long& opaque) {
  opaque = 0;
  for (int y = 0; y < band; ++y)
    for (int x = 0; x < s.width(); ++x) {
      const platform::pixel m = s.at(x, y + band);
      if (m != platform::white && m != platform::black)
        return "mask pixel (" + std::to_string(x) + ", " + std::to_string(y + band) + ") is grey";
      if (m == platform::white) ++opaque;
      if (m == platform::black && s.at(x, y) != platform::white)
        return "picture pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") shows under a black mask";
    }
  return "";
}

TEST_F(art_files, two_runs_write_identical_bytes) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  ASSERT_EQ(exit_codes_["run2"], 0);
  const auto first = test_support::read_tree(runs_->run("run1")),
             second = test_support::read_tree(runs_->run("run2"));
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    auto other = second.find(name);
    ASSERT_NE(other, second.end()) << name;
    EXPECT_TRUE(other->second == bytes) << name << " differs between runs";
  }
}

TEST_F(art_files, the_game_loads_the_whole_set) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  // The game reads Art/ from the working directory until it reads it under its run folder.
  const fs::path old_cwd = fs::current_path();
  fs::current_path(runs_->run("run1"));
  platform::headless_host host;
  core::game g(host);
  g.folder = runs_->run("run1").string();
  core::attach_window_pictures(g, nullptr);
  EXPECT_NO_THROW(core::load_art(g));
  fs::current_path(old_cwd);
}

TEST_F(art_files, plain_pictures_have_their_sizes) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  struct row {
    const char* name;
    int w, h;
  };
  for (row r : {row{"title", 732, 596},
                {"main", 732, 596},
                {"gameover", 732, 596},
                {"pic_menu", 688, 163},
                {"pic_map", 672, 376},
                {"pic_states", 310, 124},
                {"pic_menu1", 214, 163},
                {"pic_menu2", 457, 163},
                {"pic_back1", 730, 594},
                {"pic_back2", 740, 594},
                {"pic_back3", 730, 595},
                {"pic_back4", 730, 594},
                {"pic_back5", 730, 594},
                {"pic_back_tournament", 730, 594},
                {"pic_back_colosseum", 730, 594},
                {"pic_back_decisive", 730, 594}}) {
    const surface s = load(core::art_path(r.name));
    EXPECT_EQ(s.width(), r.w) << r.name;
    EXPECT_EQ(s.height(), r.h) << r.name;
  }
}

TEST_F(art_files, sheets_have_their_sizes_and_exact_masks) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  struct row {
    std::string path;
    int w, band;
  };
  std::vector<row> rows{{core::art_path("pic_guide"), 96, 48},   {core::art_path("pic_select"), 96, 29},
                        {core::art_path("pic_map2"), 672, 376},  {core::art_path("pic_unusual"), 161, 23},
                        {core::art_path("pic_border"), 248, 28}, {core::art_path("pic_guage"), 244, 24},
                        {core::art_path("pic_die"), 15, 15},     {core::art_path("pic_point"), 58, 22}};
  int sheets = 0;
  for (int id = 1; id <= 112; ++id)
    if (core::species_has_sheet(id)) {
      rows.push_back(
          {core::monster_sheet_path(id), core::species_sheet_width(id), core::species_sprite_height(id)});
      ++sheets;
    }
  EXPECT_EQ(sheets, 110);
  const size_t first_strip = rows.size();
  for (int id = 1; id <= 156; ++id)
    rows.push_back({core::atack_strip_path(id), 96 * (core::technique_of(id).last_frame + 1) - 2, 94});
  const int status_frames[4] = {6, 7, 7, 11};  // the frames the battle shows of strips 200..203
  for (int k = 0; k < 4; ++k)
    rows.push_back({core::atack_strip_path(200 + k), 96 * status_frames[k] - 2, 94});
  for (size_t i = 0; i < rows.size(); ++i) {
    const row& r = rows[i];
    const surface s = load(r.path);
    EXPECT_EQ(s.width(), r.w) << r.path;
    ASSERT_EQ(s.height(), 2 * r.band) << r.path;
    long opaque = 0;
    EXPECT_EQ(check_sheet(s, r.band, opaque), "") << r.path;
    EXPECT_GT(opaque, 0) << r.path << " draws nothing";
    if (i < first_strip) continue;
    // Every frame of a strip shows something, and the 2 px between frames stay clear.
    for (int f = 0; 96 * f < s.width(); ++f) {
      long drawn = 0, between = 0;
      for (int y = 94; y < 188; ++y)
        for (int x = 96 * f; x < 96 * f + 96 && x < s.width(); ++x)
          if (s.at(x, y) == platform::white) ++(x - 96 * f < 94 ? drawn : between);
      EXPECT_GT(drawn, 0) << r.path << " frame " << f;
      EXPECT_EQ(between, 0) << r.path << " frame " << f;
    }
  }
  // The species sheets narrower than their sprites keep the species' narrower width.
  EXPECT_EQ(load(core::monster_sheet_path(58)).width(), 80);
  EXPECT_LT(load(core::monster_sheet_path(87)).width(), core::species_of(87).sprite_width);
}

TEST_F(art_files, map_and_marker_masks_follow_their_own_layout) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  const surface map = load(core::art_path("pic_map2"));
  for (int y = 376; y < 752; ++y)
    for (int x = 0; x < 672; ++x)
      ASSERT_EQ(map.at(x, y), platform::white) << "map mask at " << x << ", " << y;
  // The markers: the red and blue ones read their mask at x 0, the purple one at x 9, all opaque;
  // the cursor's mask at x 24 is open in its 12 x 12 middle.
  const surface point = load(core::art_path("pic_point"));
  for (int y = 22; y < 34; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_EQ(point.at(x, y), platform::white) << x << ", " << y;
  for (int y = 22; y < 44; ++y)
    for (int x = 24; x < 46; ++x) {
      const bool middle = x >= 29 && x < 41 && y >= 27 && y < 39;
      ASSERT_EQ(point.at(x, y), middle ? platform::black : platform::white) << x << ", " << y;
    }
}

TEST_F(art_files, title_captions_sit_beside_their_balls) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  const surface title = load(core::art_path("title"));
  // The game draws the 15 x 15 ball at x 248, y 377 + 42 k: each caption's light ink starts just
  // right of it and is centred on the ball's middle row.
  for (int k = 0; k < 3; ++k) {
    const int ball_mid = 377 + 42 * k + 7;
    int top = 10000, bottom = -1, left = 10000;
    for (int y = ball_mid - 20; y <= ball_mid + 20; ++y)
      for (int x = 264; x < 410; ++x) {
        const platform::pixel p = title.at(x, y);
        if ((p & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && ((p >> 16) & 0xFF) > 200) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
        }
      }
    ASSERT_GE(bottom, top) << "no caption beside ball " << k;
    EXPECT_NEAR((top + bottom) / 2.0, ball_mid, 2.0) << "caption " << k;
    EXPECT_LT(left, 290) << "caption " << k;
    EXPECT_LT(bottom - top, 26) << "caption " << k << " runs into its neighbour";
  }
}

}  // namespace

#endif

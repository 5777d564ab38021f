// The generated art: checks what the game will load from the two artgen runs the build makes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "core/art.h"
#include "core/species_sizes.h"
#include "core/species_table.h"
#include "core/technique_table.h"
#include "platform/sdl/png_picture.h"
#include "support/artgen_runs.h"
#include "support/golden.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using platform::surface;
// The real machine's loader: these cases read the files artgen wrote.
const platform::png_loader png;

// Both generator runs are made once and shared by the whole suite. The cases read the files of
// run1, and run2 serves just as the other side of the byte comparison. A case that damages files
// works on a spoiled_art copy, so the shared folder stays as artgen wrote it.
class art_files : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    runs_ = &test_support::artgen_twice();
    // Copied because runs_ points to a const object, and the cases look the codes up with
    // operator[], which a const map does not offer.
    exit_codes_ = runs_->exit_codes;
  }
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no case reaches the folders of runs
    // that were not made.
    if (!runs_->made) GTEST_SKIP() << test_support::no_artgen_runs;
  }
  static surface load(const std::string& path) { return platform::load_picture(folder() + "/" + path); }
  static std::string folder() { return runs_->run("run1").string(); }

  // Not owned; null until SetUpTestSuite has run.
  static const test_support::artgen_runs* runs_;
  static std::map<std::string, int> exit_codes_;
};
const test_support::artgen_runs* art_files::runs_ = nullptr;
std::map<std::string, int> art_files::exit_codes_;

// The sheet rule: below the picture band a mask of pure black and white, and the picture pure
// white wherever the mask is black. Returns the first fault, or "" and the number of opaque pixels.
std::string check_sheet(const surface& s, int band, long& opaque) {
  // Counted afresh on each call; after a fault it holds just the pixels met before it. The surface
  // must be at least 2 * band high, since picture row y is paired with mask row y + band: with
  // band 72, row 71 reads row 143.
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
  // Equal counts, together with each name of the first run being found in the second, prove that
  // both runs wrote the same set of names.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    auto other = second.find(name);
    ASSERT_NE(other, second.end()) << name;
    // Compared inside EXPECT_TRUE so that a failure prints the file name and not the bytes of two
    // pictures.
    EXPECT_TRUE(other->second == bytes) << name << " differs between runs";
  }
}

TEST_F(art_files, the_game_loads_the_whole_set) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  g.folder = folder();
  ASSERT_NO_THROW(core::load_art(g, png));
  EXPECT_EQ(g.pics.pic_map2.height(), 752);
  // Strips and backgrounds wait for the battle that shows them, and the strips go with it.
  EXPECT_TRUE(g.pics.pic_atack.empty());
  // A strip of n frames is n * 96 - 2 px wide, as the gap after the last frame is left off: 23
  // frames give 2206.
  EXPECT_EQ(core::atack_strip(g, 99).width(), core::strip_width(23));
  EXPECT_EQ(core::atack_strip(g, core::sleep_strip.id).height(), 2 * core::strip_band);
  // Two different strips were asked for, so two are held until the battle's pictures are dropped.
  EXPECT_EQ(g.pics.pic_atack.size(), 2u);
  core::drop_battle_pictures(g);
  EXPECT_TRUE(g.pics.pic_atack.empty());
  core::set_battle_background(g, "pic_back2");
  // The expected window is built by hand: the top left 730 x 594 pixels of the background, copied
  // unmasked, must match the battle window pixel for pixel.
  EXPECT_EQ(g.frm_battle().pixels(),
            [] {
              surface shown(730, 594);
              shown.blit_copy(0, 0, 730, 594, load(core::art_path("pic_back2")), 0, 0);
              return shown;
            }()
                .pixels());
}

// A copy of the generated Art/ with one file put in place by `spoil`.
class spoiled_art {
 public:
  explicit spoiled_art(const fs::path& from) {
    std::random_device rd;
    // Two random numbers in the name keep test processes running side by side out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("quillomar-art-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    fs::copy(from / "Art", dir_ / "Art", fs::copy_options::recursive);
  }
  ~spoiled_art() {
    // The overload with an error code reports failure without throwing, as a destructor must not
    // let an exception out.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string folder() const { return dir_.string(); }
  std::string path(const std::string& relative) const { return (dir_ / relative).string(); }

 private:
  fs::path dir_;
};

// Starts a new game on the folder and returns the picture error's text, or "" when everything
// loads. Other exceptions pass through and fail the test. The flag picks between the split start
// and the single call, which must report the same faults.
std::string load_error(const std::string& folder, bool in_two_steps) {
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  g.folder = folder;
  try {
    if (in_two_steps) {
      core::start_loading_art(g, png);
      core::finish_loading_art(g);
    } else {
      core::load_art(g, png);
    }
  } catch (const platform::picture_error& e) {
    return e.what();
  }
  return "";
}

TEST_F(art_files, a_wrong_or_missing_picture_stops_the_start_naming_it) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  struct row {
    std::string file;
    int w, h;  // the size put in its place; 0 for a FIFO
    std::string said;
  };
  // Each row breaks a different rule: a wholly wrong size, a width off by 9, a height one row
  // short, a strip wider than the allowed range, and a path that exists but is no regular file.
  const row rows[] = {
      {core::art_path("pic_map2"), 1, 1, "is 1x1 pixels; the game expects 672x752."},
      {core::monster_sheet_path(58), 89, 144, "is 89x144 pixels; the game expects 80x144."},
      {core::art_path("pic_back3"), 730, 594, "is 730x594 pixels; the game expects 730x595."},
      {core::atack_strip_path(7), 3000, 188, "is 3000x188 pixels; the game expects 94..2206x188."},
      {core::art_path("gameover"), 0, 0, "is missing or is not a regular file."},
  };
  spoiled_art art(runs_->run("run1"));
  for (bool in_two_steps : {false, true})
    for (const row& r : rows) {
      // The good file is set aside under another name and put back at the end of the round, so
      // each row meets a set with one fault in it.
      const std::string file = art.path(r.file), kept = file + ".kept";
      fs::rename(file, kept);
      // Opening a FIFO for reading waits for a writer, so the loader has to look at the kind of
      // file before it opens it, or this case would hang.
      if (r.w == 0)
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      else
        ASSERT_TRUE(test_support::save_png(surface(r.w, r.h), file));
      const std::string error = load_error(art.folder(), in_two_steps);
      // rfind with position 0 tests for a prefix, so the message may go on after the expected
      // words.
      EXPECT_EQ(error.rfind("The picture \"" + file + "\" " + r.said, 0), 0u) << error;
      fs::remove(file);
      fs::rename(kept, file);
    }
}

TEST_F(art_files, a_strip_gone_after_the_start_is_an_error_when_the_battle_needs_it) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  spoiled_art art(runs_->run("run1"));
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  g.folder = art.folder();
  ASSERT_NO_THROW(core::load_art(g, png));
  // The start has already accepted this strip but holds no strip pictures, so the loss shows when
  // the strip is first asked for. The next strip still loads, so one missing file does not spoil
  // the others.
  fs::remove(art.path(core::atack_strip_path(12)));
  EXPECT_THROW(core::atack_strip(g, 12), platform::picture_error);
  EXPECT_NO_THROW(core::atack_strip(g, 13));
}

// The report's window names the damaged picture and says whether the start or the game that was
// already running stopped: a picture read at start-up (behind the title too) stops the start, one
// read later in play stops the game.
TEST_F(art_files, a_damaged_picture_stops_the_start_or_the_game_as_it_is_read) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  spoiled_art art(runs_->run("run1"));
  // Cuts the file to its first half and returns the line the report should end with. The inner
  // block closes the reader before the same path is truncated, and the temporary writer closes at
  // the end of its statement, so the short file is complete before anything loads it.
  const auto cut = [&](const std::string& relative) {
    const std::string path = art.path(relative);
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    return path + "：ファイルが途中で切れています。";
  };
  const auto report = [](core::game& g, const std::function<void()>& read) {
    try {
      read();
    } catch (const platform::picture_error& e) {
      // The flag is read when the error arrives: until the start-up pictures are loaded the report
      // speaks of the start, afterwards of the running game.
      return platform::picture_report(e, !g.pics.start_up_loaded);
    }
    return std::string("no error");
  };
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  g.folder = art.folder();
  // The start must finish on whole files before any is cut, or the in-play rows would get the
  // start's wording.
  ASSERT_NO_THROW(core::start_loading_art(g, png));
  ASSERT_NO_THROW(core::finish_loading_art(g));
  struct row {
    std::string file;
    std::function<void()> read;
  };
  const row in_play[] = {
      {core::atack_strip_path(12), [&] { core::atack_strip(g, 12); }},
      {core::art_path("pic_back3"), [&] { core::set_battle_background(g, "pic_back3"); }},
      {core::art_path("gameover"), [&] { core::set_game_over_picture(g); }},
  };
  for (const row& r : in_play) {
    const std::string said = cut(r.file);
    EXPECT_EQ(report(g, r.read), "画像を読み込めないため、ゲームを続けられません。\n" + said) << r.file;
  }

  // The files cut above are still cut here, so a report that names pic_menu also shows that none
  // of them stops the start first.
  const std::string menu = cut(core::art_path("pic_menu"));
  core::game again(host);
  core::attach_window_pictures(again, nullptr);
  again.folder = art.folder();
  EXPECT_EQ(report(again,
                   [&] {
                     core::start_loading_art(again, png);
                     core::finish_loading_art(again);
                   }),
            "画像を読み込めないため、ゲームを始められません。\n" + menu);
}

TEST_F(art_files, every_named_picture_has_its_size) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  for (const core::art_picture& p : core::art_pictures) {
    const std::string name(p.name);
    const surface s = load(core::art_path(name));
    EXPECT_EQ(s.width(), p.size.width) << name;
    EXPECT_EQ(s.height(), p.size.height) << name;
  }
}

TEST_F(art_files, sheets_have_their_sizes_and_exact_masks) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  struct row {
    std::string path;
    int w, band;
  };
  // Filled in the order named sheets, species sheets, strips; first_strip marks where the strips
  // begin, for the frame checks that apply to them alone.
  std::vector<row> rows;
  for (const char* sheet : {"pic_guide", "pic_select", "pic_map2", "pic_unusual", "pic_border", "pic_guage",
                            "pic_die", "pic_point"})
    rows.push_back({core::art_path(sheet), core::art_size(sheet).width, core::art_band(sheet)});
  int sheets = 0;
  for (int id = 1; id < core::species_table_rows; ++id)
    if (core::species_has_sheet(id)) {
      rows.push_back(
          {core::monster_sheet_path(id), core::species_sheet_width(id), core::species_sprite_height(id)});
      ++sheets;
    }
  // A fixed count, so that a species dropping out of species_has_sheet fails here instead of going
  // unchecked.
  EXPECT_EQ(sheets, 110);
  const size_t first_strip = rows.size();
  // Frames count from 0, so a last_frame of 22 means 23 frames.
  for (int id = 1; id < core::technique_table_rows; ++id)
    rows.push_back({core::atack_strip_path(id), core::strip_width(core::technique_of(id).last_frame + 1),
                    core::strip_band});
  for (const core::animation_strip& st : core::status_strips)
    rows.push_back({core::atack_strip_path(st.id), core::strip_width(st.frames), core::strip_band});
  for (size_t i = 0; i < rows.size(); ++i) {
    const row& r = rows[i];
    const surface s = load(r.path);
    EXPECT_EQ(s.width(), r.w) << r.path;
    // Has to stop the test, because check_sheet reads mask rows up to 2 * band - 1.
    ASSERT_EQ(s.height(), 2 * r.band) << r.path;
    long opaque = 0;
    EXPECT_EQ(check_sheet(s, r.band, opaque), "") << r.path;
    EXPECT_GT(opaque, 0) << r.path << " draws nothing";
    if (i < first_strip) continue;
    // Every frame of a strip shows something, and the 2 px between frames stay clear.
    for (int f = 0; core::strip_pitch * f < s.width(); ++f) {
      // Frame f starts at 96 * f. In a strip 2206 px wide the last is frame 22, at 2112, since 96
      // * 23 = 2208 lies past the edge.
      const int left = core::strip_pitch * f;
      long drawn = 0, between = 0;
      // Just the mask half is scanned: a white pixel in the frame's first 94 columns counts as
      // drawn, one in the 2 columns after them as between. The last frame has no gap, hence the
      // width test.
      for (int y = core::strip_band; y < 2 * core::strip_band; ++y)
        for (int x = left; x < left + core::strip_pitch && x < s.width(); ++x)
          if (s.at(x, y) == platform::white) ++(x - left < core::strip_band ? drawn : between);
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
  // The mask is the lower half of the 752 rows, and white throughout makes the whole map opaque.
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
      // The cursor's mask is 22 px square with a 5 px rim: 5 + 12 + 5 = 22, so the opening starts
      // at x 24 + 5 = 29 and y 22 + 5 = 27.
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
    // Row 7 is the middle of a 15 px ball, giving 384, 426 and 468. Searching 20 rows either way
    // keeps the windows apart: 364 to 404, then 406 to 446.
    const int ball_mid = 377 + 42 * k + 7;
    // Start values that no pixel can produce, so a window without light ink leaves bottom below
    // top and fails the assertion.
    int top = 10000, bottom = -1, left = 10000;
    for (int y = ball_mid - 20; y <= ball_mid + 20; ++y)
      for (int x = 264; x < 410; ++x) {
        const platform::pixel p = title.at(x, y);
        // Light means that each of the three colour bytes is above 200, so their order in the
        // pixel does not matter.
        if ((p & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && ((p >> 16) & 0xFF) > 200) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
        }
      }
    ASSERT_GE(bottom, top) << "no caption beside ball " << k;
    // Dividing by 2.0 keeps the half row of an even height: ink from 375 to 392 is centred on
    // 383.5, within 2 of 384.
    EXPECT_NEAR((top + bottom) / 2.0, ball_mid, 2.0) << "caption " << k;
    EXPECT_LT(left, 290) << "caption " << k;
    EXPECT_LT(bottom - top, 26) << "caption " << k << " runs into its neighbour";
  }
}

}  // namespace

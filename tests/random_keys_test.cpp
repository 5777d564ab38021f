// Random keys over the whole game: a seeded generator holds and taps the six keys for a bounded
// number of frames, from the title of a new game and from a save with a strong party that reaches
// the deeper screens. Whatever it presses, the game must neither crash nor throw anything but the
// end of the program; in the sanitizer build it must also trip no sanitizer.
#include "support/random_keys.h"

#include <gtest/gtest.h>

#include <exception>
#include <random>
#include <set>
#include <string>

#include "flow/start.h"
#include "screens/save_format.h"
#include "support/records.h"
#include "support/scenario.h"

namespace {

using platform::window_id;

constexpr uint32_t frame_ms = test_support::random_key_frame_ms;
constexpr uint32_t frames_per_case = 5000;

enum class start { new_game, strong_save };

struct random_run {
  start from;
  uint32_t seed;
};

std::string name_of(const testing::TestParamInfo<random_run>& info) {
  return std::string(info.param.from == start::new_game ? "new_game" : "strong_save") + "_seed_" +
         std::to_string(info.param.seed);
}

// Three saved monsters far above the wild ones, a full-ish storage and the fifth tournament open,
// so the map, the battles, the tournaments and the storage pages are all within a few keys.
void write_strong_save(const test_support::temp_dir& dir) {
  core::party_slots party{};
  party[0] = test_support::record(103, 70, 999, 999, 999, 999, 999, 999, {1, 2, 3, 4, 5}, 9800000000);
  party[1] = test_support::record(82, 30, 200, 80, 80, 80, 80, 80, {1, 2}, 5000);
  party[2] = test_support::record(1, 14, 60, 30, 30, 30, 30, 30, {1}, 900, 880);
  core::storage_entries storage{};
  for (int i = 0; i < 40; ++i)
    storage[static_cast<size_t>(i)] = test_support::make_monster(1 + i % 100, 1 + i % 50);
  const screens::save_lines save = screens::format_save(party, storage, 5);
  dir.write(screens::party_file, save.party);
  dir.write(screens::storage_file, save.storage);
  dir.write(screens::progress_file, save.progress);
}

class random_keys : public testing::TestWithParam<random_run> {};

TEST_P(random_keys, run_over_every_screen_without_a_fault) {
  const random_run run = GetParam();
  test_support::temp_dir dir;
  if (run.from == start::strong_save) write_strong_save(dir);
  std::mt19937 draw(run.seed);
  std::set<window_id> shown;
  uint32_t frames_left = frames_per_case;
  int programs = 0;
  // The program may end (quit on the title, the close of the credits): it starts again, with the
  // files it saved, until the frames are used up.
  while (frames_left > 0 && programs < 200) {
    ++programs;
    test_support::scenario s;
    s.g.folder = dir.path().string();
    s.g.random.seed(run.seed + static_cast<uint64_t>(programs));
    test_support::script_random_keys(s.host, draw, frames_left);
    s.host.stop_after(frames_left * frame_ms);
    s.host.on_pump([&shown](platform::headless_host& h) {
      for (int w = 0; w < platform::window_count; ++w)
        if (h.window_visible(static_cast<window_id>(w))) shown.insert(static_cast<window_id>(w));
    });
    try {
      EXPECT_EQ(flow::run_program(s.g), 0) << "program " << programs;
    } catch (const platform::headless_stop&) {
      // The frames are used up.
    } catch (const std::exception& e) {
      FAIL() << "program " << programs << " at " << s.host.clock_ms() << " ms threw: " << e.what();
    } catch (...) {
      FAIL() << "program " << programs << " at " << s.host.clock_ms() << " ms threw something unknown";
    }
    EXPECT_TRUE(s.host.errors().empty()) << s.host.errors().front();
    const uint32_t used = std::max<uint32_t>(s.host.clock_ms() / frame_ms, 1);
    frames_left = used >= frames_left ? 0 : frames_left - used;
  }
  // The run went past the title into the game and its battles.
  EXPECT_TRUE(shown.count(window_id::frm_main));
  EXPECT_TRUE(shown.count(window_id::frm_battle));
  std::string windows;
  for (window_id w : shown) windows += std::to_string(static_cast<int>(w)) + " ";
  RecordProperty("windows_shown", windows);
  RecordProperty("programs", programs);
}

INSTANTIATE_TEST_SUITE_P(from_the_title, random_keys,
                         testing::Values(random_run{start::new_game, 1}, random_run{start::new_game, 2},
                                         random_run{start::strong_save, 3},
                                         random_run{start::strong_save, 4}),
                         name_of);

}  // namespace

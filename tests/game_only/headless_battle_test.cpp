// Built into a test program that links the game library alone: a whole wild battle runs on the
// headless host, with no SDL, X11 or decoder library anywhere in the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle.h"
#include "core/art.h"
#include "core/asset_paths.h"
#include "core/game.h"
#include "core/learnset_table.h"
#include "core/monsters.h"
#include "core/places.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr int starter_species = 82;

TEST(game_library, a_wild_battle_runs_to_its_end_on_the_headless_host) {
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  core::make_blank_art(g);
  host.set_clock(1000);
  g.party[0] = core::level_one_record(starter_species);
  g.party[0].technique[0] = core::learnset_of(starter_species).front().technique_id;
  g.active_slot = 0;
  core::init_places(g.places, g.breeder_level);
  host.show_window(platform::window_id::frm_battle);

  // A Z every 200 ms acknowledges every line and always picks the first technique.
  host.press_every(platform::key::confirm_key, 200, 100);
  host.stop_after(host.clock_ms() + 30 * 60 * 1000);
  const core::party_slots before = g.party;

  core::next_screen next;
  ASSERT_NO_THROW(next = battle::run_battle(g, core::place_weak_habitat));

  const auto music = host.calls_of(platform::call_kind::play_music);
  EXPECT_TRUE(std::ranges::find(music, core::music::wild_battle) != music.end())
      << "the wild battle's music plays";
  EXPECT_GT(host.present_count(platform::window_id::frm_battle), 0u);
  // The clock is virtual, so the draws are the same every run: the starter wins this one.
  ASSERT_EQ(next.kind, core::screen_kind::main_loop);
  EXPECT_NE(g.party[0], before[0]) << "a won battle gives its winner experience";
}

}  // namespace

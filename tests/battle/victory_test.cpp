// Tests of how battles end: wins, series of fights, faints, replacements and wipe-outs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_growth.h"
#include "battle/battle_victory.h"
#include "battle_fixture.h"
#include "core/services.h"
#include "story/story.h"

namespace {

using battle_test::battle_scenario;
using battle_test::make_monster;
using core::fixed4;
using platform::call_kind;
using platform::key;
using platform::window_id;

// The only sound the tests expect once Z has confirmed the defeat lines; comparing it as a
// one-element list also rejects an extra or repeated sound.
const std::string s1 = "Sound/System1.wav";

// Returns a std::string so that the tests can join the name to message literals with +.
std::string name_of(int species) {
  return std::string(core::species_of(species).name);
}

// A battle at a place whose fighter never levels up, so every Z press here is one of the
// victory's own.
struct won_battle : battle_scenario {
  // Sets up both party slots before the battle is built. The breeder level is a parameter because
  // the later tournaments are tested from their own level, and the turn is given to the player
  // after set_up so that it holds when the test starts.
  explicit won_battle(core::place_number place, uint8_t breeder_level = 1) {
    g.breeder_level = breeder_level;
    // With the threshold at the largest raw value, the experience handed out in these tests cannot
    // reach it, and no level-up message waits for a Z press of its own.
    g.party[0].exp_threshold = fixed4::from_raw(fixed4::raw_max);
    g.party[1] = make_monster(82);
    g.party[1].exp_threshold = g.party[0].exp_threshold;
    set_up(place);
    b.enemy_turn = false;
  }

  // The opponent falls; the defeat lines take the Z press and the next frame moves on.
  std::optional<core::next_screen> beat_opponent() {
    // The opponent's HP is set to zero directly, so no attack has to be played out. Up to three
    // frames follow, and a next screen from any of them is returned at once; an empty result
    // therefore means the battle is still on, with either a new opponent or the series results
    // showing.
    host.advance(1000);  // the fight, long enough for the music to read past 0
    b.enemy_hp = 0;
    if (auto next = frame()) return next;
    if (auto next = frame({key::confirm_key})) return next;
    return frame();
  }
};

TEST(victory, a_wild_win_shows_the_defeat_lines_until_z_and_then_leaves_without_another_press) {
  won_battle s(core::place_weak_habitat);
  s.g.storage[0] = make_monster(s.b.enemy_species);  // owned: no catch
  // Slot 1 fights so that two things show: the experience goes to the active slot rather than the
  // first, and the slot number is back at 0 after the battle.
  s.g.active_slot = 1;
  s.b.enemy_hp = 0;
  // Starts in another menu mode so that the check for command_menu below proves that the win
  // resets it.
  s.b.menu_mode = battle::technique_menu;
  const int16_t species = s.b.enemy.species;
  const fixed4 reward = battle::experience_value(s.b);

  const std::string lines = name_of(species) + "をやっつけた！\n" + reward.to_string() + "の経験値を獲得！";
  // Frames without a key must leave the lines standing and pay nothing; the experience is still 0
  // after three of them.
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(s.frame());
    EXPECT_EQ(s.message(), lines);
    EXPECT_EQ(s.b.menu_mode, battle::command_menu);
  }
  EXPECT_EQ(s.g.party[1].exp, fixed4(0));
  // The Z press pays the reward and marks the victory done, but the battle screen is left only on
  // the following frame.
  ASSERT_FALSE(s.frame({key::confirm_key}));
  EXPECT_TRUE(s.b.victory_done);
  EXPECT_EQ(s.g.party[1].exp, reward) << "the fighting monster gains it";
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});

  s.host.advance(1000);
  s.host.forget_calls();
  const auto next = s.frame();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->kind, core::screen_kind::main_loop);
  EXPECT_EQ(s.g.active_slot, 0);
  EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music), std::vector<std::string>{"Music/2.mp3"});
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music), std::vector<std::string>{"Music/1.mp3"});
  EXPECT_FALSE(s.host.window_visible(window_id::frm_battle));
  EXPECT_TRUE(s.host.window_visible(window_id::frm_main));
  EXPECT_FALSE(s.g.scene_pending);
}

TEST(victory, a_tournament_is_four_fights_and_its_win_raises_the_breeder_level) {
  won_battle s(core::place_tournament_lv1);
  s.g.gift_type = 0;
  // The second, third and fourth opponents: after the first win, with i = 0, species 18 at level 4
  // must appear and series_position must read 1.
  const int16_t next_species[] = {18, 16, 91};
  const int16_t next_level[] = {4, 3, 5};
  for (int i = 0; i < 3; ++i) {
    // Leftovers on the beaten opponent, set again on every pass because each replacement clears
    // them. Without them the zero checks below would pass even if nothing were reset.
    s.b.enemy_attack_stage = 4;
    s.b.enemy_evasion_stage = -2;
    s.b.enemy_status[battle::poison] = true;
    s.b.enemy_status_turns[battle::poison] = 3;
    ASSERT_FALSE(s.beat_opponent());
    EXPECT_EQ(s.b.series_position, i + 1);
    EXPECT_EQ(s.message(), name_of(next_species[i]) + "が出現！\nどうする！？");
    EXPECT_EQ(s.b.enemy.species, next_species[i]);
    EXPECT_EQ(s.b.enemy_species, next_species[i]);
    EXPECT_EQ(s.b.enemy.level, next_level[i]);
    EXPECT_EQ(s.b.enemy_hp, s.b.enemy.max_hp);
    EXPECT_GT(s.b.enemy_hp, 0);
    EXPECT_FALSE(s.b.victory_done);
    EXPECT_FALSE(s.b.enemy_turn) << "the player moves first against the next one";
    EXPECT_EQ(s.b.enemy_attack_stage, 0);
    EXPECT_EQ(s.b.enemy_evasion_stage, 0);
    EXPECT_FALSE(s.b.enemy_status[battle::poison]);
    EXPECT_EQ(s.b.enemy_status_turns[battle::poison], 3) << "counters are kept";
  }

  // The fourth win is stepped by hand instead of through beat_opponent, because the frame that
  // brings the results must carry a Z press here.
  s.b.enemy_hp = 0;
  ASSERT_FALSE(s.frame());
  ASSERT_FALSE(s.frame({key::confirm_key}));
  // Taken after the press that pays for the fourth win, so any later difference would be a second
  // payment.
  const fixed4 exp_after_four = s.g.party[0].exp;
  s.host.forget_calls();
  // A second Z in the frame the results appear hands out nothing again.
  ASSERT_FALSE(s.frame({key::confirm_key}));
  EXPECT_EQ(s.message(), "ついにトーナメントで優勝した！\nブリーダーレベルが上がった！");
  EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music), std::vector<std::string>{"Music/3.mp3"});
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music), std::vector<std::string>{"Music/4.mp3"});
  EXPECT_EQ(s.g.party[0].exp, exp_after_four);

  // The results wait as long as it takes, with the battle music left closed.
  s.host.forget_calls();
  // Nothing is settled while the results stand: the breeder level is still 1 here and rises to 2
  // only with the next Z press.
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(s.frame());
  EXPECT_EQ(s.b.series_position, 4);
  EXPECT_TRUE(s.host.calls_of(platform::call_kind::play_music).empty());
  EXPECT_EQ(s.g.breeder_level, 1);

  const auto next = s.frame({key::confirm_key});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->kind, core::screen_kind::main_loop);
  EXPECT_EQ(s.g.breeder_level, 2);
  EXPECT_EQ(s.g.gift_type, 1);
  EXPECT_TRUE(s.g.scene_pending);
  EXPECT_TRUE(s.g.z_key_latch) << "the press does not carry into the next screen";
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});
  EXPECT_FALSE(s.host.window_visible(window_id::frm_battle));
  EXPECT_TRUE(s.host.window_visible(window_id::frm_main));
  // The copy is taken after the win, so applying the level 2 statuses to it again must change
  // nothing. The two checks that follow pin the places that matter by name.
  core::place_table expected = s.g.places;
  core::apply_place_statuses(expected, 2);
  EXPECT_EQ(s.g.places.place_status, expected.place_status);
  EXPECT_EQ(s.g.places.place_status[core::index_of(core::place_tournament_lv1)],
            core::place_statuses::cleared);
  EXPECT_EQ(s.g.places.place_status[core::index_of(core::place_tournament_lv2)],
            core::place_statuses::not_cleared);
}

// The last win of each series from the fourth tournament on: its gift, or a scene of its own.
TEST(victory, the_last_wins_hand_over_to_their_scenes) {
  // One series and what its last win must lead to; name only labels the failure messages.
  struct row {
    const char* name;
    core::place_number place;
    uint8_t breeder_level;
    int fights;
    std::string results;
    std::string music_closed;
    std::vector<std::string> music_played;
    core::next_screen next;
    uint8_t breeder_level_after;
    uint8_t gift_type_after;  // 3 before the win
  };
  // Each row starts with gift type 3, so the level-4 tournament's 4 is visibly a change, while a 3
  // means the win left it alone. The final battle is a single fight and expects no music of its
  // own for the results.
  const row rows[] = {
      {"level-4 tournament",
       core::place_tournament_lv4,
       4,
       4,
       "ついにトーナメントで優勝した！\nブリーダーレベルが上がった！",
       "Music/3.mp3",
       {"Music/4.mp3"},
       {core::screen_kind::main_loop},
       5,
       4},
      {"level-5 tournament",
       core::place_tournament_lv5,
       5,
       4,
       "ついにトーナメントで優勝した！\nブリーダーレベルが上がった！",
       "Music/3.mp3",
       {"Music/4.mp3"},
       {core::screen_kind::story_scene, {}, core::scene_id::champion_reveal},
       6,
       3},
      {"champion",
       core::place_champion_battle,
       6,
       4,
       "ついにチャンピオンに勝利した！\nこの世界のクイロマールになった！",
       "Music/5.mp3",
       {"Music/4.mp3"},
       {core::screen_kind::story_scene, {}, core::scene_id::champion_defeat},
       7,
       3},
      {"final battle",
       core::place_final_battle,
       6,
       1,
       "ガイドンを倒した！\n真のクイロマールの称号を手に入れた！",
       "Music/8.mp3",
       {},
       {core::screen_kind::story_scene, {}, core::scene_id::final_victory},
       6,
       3},
  };
  for (const row& r : rows) {
    won_battle s(r.place, r.breeder_level);
    s.g.gift_type = 3;
    // Even the last win returns no next screen, since the results wait for the Z press sent
    // further down.
    for (int i = 0; i < r.fights; ++i) ASSERT_FALSE(s.beat_opponent()) << r.name;
    EXPECT_EQ(s.message(), r.results) << r.name;
    std::vector<std::string> played = s.host.calls_of(platform::call_kind::play_music);
    std::erase(played, r.music_closed);  // the battle music's own starts
    EXPECT_EQ(played, r.music_played) << r.name;
    // Only the last close counts here, as the call record covers the whole series and not just its
    // end.
    EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music).back(), r.music_closed) << r.name;

    const auto next = s.frame({key::confirm_key});
    ASSERT_TRUE(next) << r.name;
    EXPECT_EQ(next->kind, r.next.kind) << r.name;
    EXPECT_EQ(next->scene, r.next.scene) << r.name;
    EXPECT_EQ(s.g.breeder_level, r.breeder_level_after) << r.name;
    EXPECT_EQ(s.g.gift_type, r.gift_type_after) << r.name << ": only levels 2..5 bring a gift";
    EXPECT_TRUE(s.g.scene_pending) << r.name;
    EXPECT_TRUE(s.host.window_visible(window_id::frm_main)) << r.name;
  }
}

TEST(victory, the_colosseum_is_thirty_fights_with_the_earth_dragon_to_its_own_music) {
  won_battle s(core::place_colosseum);
  // After 28 wins the 29th opponent stands; the next win brings in the thirtieth, and only that
  // change of music is left in the call record.
  for (int i = 0; i < 28; ++i) ASSERT_FALSE(s.beat_opponent());
  s.host.forget_calls();
  ASSERT_FALSE(s.beat_opponent());
  EXPECT_EQ(s.b.enemy.species, 103);
  EXPECT_EQ(s.b.enemy.level, 70);
  EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music), std::vector<std::string>{"Music/6.mp3"});
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music), std::vector<std::string>{"Music/7.mp3"});
  // The battle keeps the name of the track now playing, and the last win below must close that
  // one, not Music/6.mp3.
  EXPECT_EQ(s.b.battle_music, "Music/7.mp3");

  s.host.forget_calls();
  ASSERT_FALSE(s.beat_opponent());
  EXPECT_EQ(s.b.series_position, 30);
  EXPECT_EQ(s.message(), "コロシアムに勝ち抜いた！\n30体のモンスターを倒した！");
  EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music), std::vector<std::string>{"Music/7.mp3"});
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music), std::vector<std::string>{"Music/4.mp3"});
  const auto next = s.frame({key::confirm_key});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->kind, core::screen_kind::story_scene);
  EXPECT_EQ(next->scene, core::scene_id::colosseum_victory);
  // Unlike the tournaments, this series leaves the breeder level as it was.
  EXPECT_EQ(s.g.breeder_level, 1);
  EXPECT_TRUE(s.g.scene_pending);
}

TEST(faint, the_first_slot_with_hp_left_comes_in_and_the_fallen_one_loses_its_experience) {
  won_battle s(core::place_tournament_lv1);
  s.g.party[0] = make_monster(1);
  s.g.party[1] = make_monster(82, 12);
  s.g.party[2] = make_monster(3);
  s.g.party[3] = make_monster(17);
  s.g.party[1].exp = 25;
  s.g.active_slot = 1;
  // Slot 1 is the one that fell. Slot 0 is at zero and slot 2 below zero, so both must be passed
  // over, and slot 3 with 12 HP is the first that can come in.
  s.b.party_hp = {0, 0, -3, 12};
  s.b.enemy_turn = true;
  s.b.party_status_done = true;
  const uint32_t start = s.host.clock_ms();
  ASSERT_FALSE(battle::faint_phase(s.g, s.b));
  // The phase runs its waits inside the call, so the host's clock has moved on by at least 2400 ms
  // when it returns.
  EXPECT_GE(s.host.clock_ms() - start, 2400u);
  EXPECT_EQ(s.g.active_slot, 3);
  EXPECT_EQ(s.message(), name_of(82) + "が力尽きてしまった！\n" + name_of(17) + "と交換した！");
  // Only the 25 points gathered are lost; the level stays at 12.
  EXPECT_EQ(s.g.party[1].exp, fixed4(0));
  EXPECT_EQ(s.g.party[1].level, fixed4(12));
  EXPECT_EQ(s.g.party[1].exp_threshold, fixed4(50));
  EXPECT_TRUE(s.b.enemy_turn) << "the replacement changes nothing else";
  EXPECT_TRUE(s.b.party_status_done);
  EXPECT_FALSE(battle::faint_phase(s.g, s.b)) << "the newcomer stands";
  EXPECT_EQ(s.g.active_slot, 3);
}

TEST(faint, the_replacement_gains_the_experience_of_an_opponent_beaten_in_the_same_turn) {
  won_battle s(core::place_tournament_lv1);
  s.b.party_hp[0] = 0;
  s.b.enemy_hp = 0;
  // Both sides are down in one frame. The replacement comes in before the reward is paid, so the Z
  // press on the next frame credits slot 1 and slot 0 gets nothing.
  ASSERT_FALSE(s.frame());
  EXPECT_EQ(s.g.active_slot, 1);
  ASSERT_FALSE(s.frame({key::confirm_key}));
  EXPECT_EQ(s.g.party[1].exp, battle::experience_value(s.b));
  EXPECT_EQ(s.g.party[0].exp, fixed4(0));
}

TEST(faint, a_wiped_out_party_ends_in_the_game_over_even_with_the_opponent_down) {
  won_battle s(core::place_tournament_lv1);
  // Empties the second slot, leaving no replacement from the fixture's party.
  s.g.party[1] = {};
  // Without this frame there would be no battle music for the game over to close.
  s.frame();  // the first frame starts the battle music
  s.b.party_hp = {0, 0, 0, 0};
  s.b.enemy_hp = 0;
  s.host.forget_calls();
  const auto next = s.frame();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->kind, core::screen_kind::game_over);
  EXPECT_EQ(s.message(), "モンスターが全滅してしまった！");
  // The wipe-out is decided ahead of the win, although the opponent is at zero HP in the same
  // frame.
  EXPECT_FALSE(s.b.victory_done);

  // Keeps just the music closes and the window changes, in call order. Exactly two entries means
  // that the music stops first, the battle window goes next, and no window is shown within this
  // frame.
  std::vector<platform::headless_host::call> ends;
  for (const auto& c : s.host.calls())
    if (c.kind == call_kind::close_music || c.kind == call_kind::hide || c.kind == call_kind::show)
      ends.push_back(c);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(untimed(ends[0]), file_call(call_kind::close_music, "Music/3.mp3"));
  EXPECT_EQ(untimed(ends[1]), window_call(call_kind::hide, window_id::frm_battle));
  // The game-over window follows half a second after the battle window goes.
  EXPECT_GE(s.host.clock_ms() - ends[1].at_ms, 500u);
}

}  // namespace

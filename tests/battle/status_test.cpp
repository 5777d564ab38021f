// Tests of the status conditions, the opponent's turn and the hand-overs between turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_status.h"
#include "turn_fixture.h"

namespace {

using battle::side;
using battle_test::enemy_name;
using battle_test::party_name;
using battle_test::turn_scenario;
using platform::key;

// Confusion shares its sound path with technique 1, so a list of sounds alone cannot tell a
// monster hitting itself from a たいあたり.
const std::string sleep_sound = "Sound/Atack/sleep.wav", poison_sound = "Sound/Atack/poison.wav",
                  paralysis_sound = "Sound/Atack/94.wav", confusion_sound = "Sound/Atack/1.wav",
                  burn_sound = "Sound/Atack/scald.wav";

// The share is a fifth of defence times r, cut to a whole number before it is subtracted; the
// difference is rounded half to even and raised to 5 if lower. For attack 100, defence 50 and r
// 0.99 the share 9.9 becomes 9 and leaves 21, where subtracting 9.9 itself would round to 20.
TEST(confusion_damage, is_three_tenths_of_attack_less_a_drawn_share_of_defence_and_at_least_5) {
  struct confusion_case {
    int attack, defence;
    float r;
    int expected;
  };
  const confusion_case cases[] = {
      {10, 999, 0.99f, 5},   // 3 - 197, raised to 5
      {10, 0, 0.0f, 5},      // 3
      {25, 4, 0.5f, 8},      // 7.5 - Int(0.4) to even
      {25, 10, 0.9f, 6},     // 7.5 - Int(1.8): 6.5 to even
      {100, 50, 0.99f, 21},  // 30 - Int(9.9)
  };
  for (const confusion_case& c : cases)
    EXPECT_EQ(battle::confusion_damage(c.attack, c.defence, c.r), c.expected) << c.attack << " " << c.defence;
}

TEST(party_status_phase, each_condition_takes_its_effect_and_ends_when_its_count_is_out) {
  struct phase_case {
    battle::condition c;
    // The count before the phase. At 0 the condition still gets its effect, or its draw, one last
    // time and then ends.
    int turns;
    // Serves as the starting HP too. Poison takes 3 of 40 but 0 of 12, and burn takes 2 of 42, 1
    // of 40 and 0 of 20; a loss of 0 still shows its line and plays its sound.
    int max_hp;
    // For paralysis 0 and 1 cost the action while 2 and 4 do not. For confusion 1 makes the
    // monster hit itself while 0 and 3 do not.
    int first_draw;  // of 5 for paralysis, of 4 for confusion; -1 when the condition draws nothing
    // What stands in the window when the phase returns. A line replaced on the way is missing
    // here, such as the sleeping line before the waking one; the list is empty when nothing was
    // written.
    std::vector<std::string> last_lines;
    // Read from enemy_turn, because losing the action means that the phase gives the turn to the
    // opponent. A monster that wakes up in this phase loses its action as well.
    bool loses_action;
    int hp_lost;  // -1: the confusion formula
    bool still_on;
    std::vector<std::string> sounds;
  };
  const std::string n = party_name;
  const phase_case cases[] = {
      {battle::sleep, 3, 40, -1, {n + "は眠っている！"}, true, 0, true, {sleep_sound}},
      {battle::sleep, 0, 40, -1, {n + "はねむりから覚めた！"}, true, 0, false, {sleep_sound}},
      {battle::poison, 2, 40, -1, {n + "は毒でダメージを受けている！"}, false, 3, true, {poison_sound}},
      {battle::poison, 2, 12, -1, {n + "は毒でダメージを受けている！"}, false, 0, true, {poison_sound}},
      {battle::poison, 0, 40, -1, {n + "のどくが治った！"}, false, 3, false, {poison_sound}},
      {battle::paralysis, 2, 40, 1, {n + "はマヒで動けない！"}, true, 0, true, {paralysis_sound}},
      {battle::paralysis, 2, 40, 2, {}, false, 0, true, {}},
      {battle::paralysis, 0, 40, 0, {n + "のマヒが解けた！"}, true, 0, false, {paralysis_sound}},
      {battle::paralysis, 0, 40, 4, {n + "のマヒが解けた！"}, false, 0, false, {}},
      {battle::confusion,
       2,
       40,
       1,
       {n + "はこんらんして自分を攻撃した！"},
       true,
       -1,
       true,
       {confusion_sound}},
      {battle::confusion, 2, 40, 0, {}, false, 0, true, {}},
      {battle::confusion, 0, 40, 3, {n + "の混乱が治った！"}, false, 0, false, {}},
      {battle::darkness, 2, 40, -1, {}, false, 0, true, {}},
      {battle::darkness, 0, 40, -1, {n + "のくらやみが治った！"}, false, 0, false, {}},
      {battle::burn, 2, 40, -1, {n + "はやけどでダメージを受けている！"}, false, 1, true, {burn_sound}},
      {battle::burn, 2, 20, -1, {n + "はやけどでダメージを受けている！"}, false, 0, true, {burn_sound}},
      {battle::burn, 0, 42, -1, {n + "のやけどが治った！"}, false, 2, false, {burn_sound}},
  };
  for (const phase_case& c : cases) {
    turn_scenario s;
    core::monster_record& m = s.g.party[0];
    m.max_hp = c.max_hp;
    m.attack = 40;
    m.defence = 20;
    s.b.party_hp[0] = static_cast<int16_t>(c.max_hp);
    s.b.party_status[0][c.c] = true;
    s.b.party_status_turns[0][c.c] = static_cast<uint8_t>(c.turns);
    s.b.party_status_done = false;
    // Looks for a seed whose first draw gives the result the case asks for. Sleep, poison,
    // darkness and burn draw nothing, so they accept any seed.
    s.seed([&](core::random_source& r) {
      if (c.c == battle::paralysis) return r.choose(5) == c.first_draw;
      if (c.c == battle::confusion) return r.choose(4) == c.first_draw;
      return true;
    });
    // The copy must be taken before the phase runs, because the phase moves s.g.random on. For
    // confusion the first draw is the 1 in 4 and the second is the r of the damage formula.
    core::random_source replay = s.g.random;
    replay.draw();
    const float r = static_cast<float>(replay.draw());
    s.host.forget_calls();
    battle::party_status_phase(s.g, s.b);

    const std::string where = "condition " + std::to_string(c.c) + " turns " + std::to_string(c.turns);
    EXPECT_EQ(s.message_lines(), c.last_lines) << where;
    EXPECT_EQ(s.b.enemy_turn, c.loses_action) << where;
    // With attack 40 and defence 20 the formula gives 12 less Int(4 r), so the monster loses 9 to
    // 12 HP depending on the replayed draw.
    const int lost = c.hp_lost >= 0 ? c.hp_lost : static_cast<int>(battle::confusion_damage(40, 20, r));
    EXPECT_EQ(s.b.party_hp[0], c.max_hp - lost) << where;
    EXPECT_EQ(s.b.party_status[0][c.c], c.still_on) << where;
    // Counting down belongs to the hand-over; a decrement here as well would make conditions run
    // out early.
    EXPECT_EQ(s.b.party_status_turns[0][c.c], c.turns) << "the phase counts nothing down";
    EXPECT_EQ(s.host.sounds(), c.sounds) << where;
    EXPECT_TRUE(s.b.party_status_done);
  }
}

TEST(party_status_phase, runs_all_six_conditions_in_order_in_one_phase) {
  turn_scenario s;
  for (const battle::condition c :
       {battle::sleep, battle::poison, battle::paralysis, battle::confusion, battle::darkness, battle::burn})
    s.b.party_status[0][c] = true;  // counts all 0: each ends after its effect
  s.b.party_status_done = false;
  // Sleep and poison draw nothing, so the first draw is paralysis's and the second confusion's. A
  // 0 of 5 stops the monster and a 1 of 4 makes it hit itself, so both conditions produce their
  // line and sound.
  s.seed([](core::random_source& r) { return r.choose(5) == 0 && r.choose(4) == 1; });
  s.host.forget_calls();
  battle::party_status_phase(s.g, s.b);
  // Six conditions give only five sounds, since darkness is silent.
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{sleep_sound, poison_sound, paralysis_sound,
                                                       confusion_sound, burn_sound}));
  // The lines that stood while the phase waited, then the last one.
  const std::string n = party_name;
  // The cure lines of poison, paralysis and confusion are overwritten without a wait and so are
  // absent here, while the cure line of darkness stands until the burn's line replaces it.
  EXPECT_EQ(s.messages_seen,
            (std::vector<std::string>{n + "は眠っている！", n + "はねむりから覚めた！",
                                      n + "は毒でダメージを受けている！", n + "はマヒで動けない！",
                                      n + "はこんらんして自分を攻撃した！", n + "のくらやみが治った！",
                                      n + "はやけどでダメージを受けている！"}));
  EXPECT_EQ(s.message_lines(), std::vector<std::string>{n + "のやけどが治った！"});
  for (int c = 0; c < battle::condition_count; ++c) EXPECT_FALSE(s.b.party_status[0][c]);
  // Sleep, paralysis or confusion alone would cost the turn. The conditions that follow still take
  // effect after it is lost.
  EXPECT_TRUE(s.b.enemy_turn);
}

TEST(enemy_phase, an_opponent_that_cannot_act_skips_its_action_but_not_its_hand_over) {
  struct skip_case {
    battle::condition c;
    int turns;
    // HP before the phase. Poison takes 3 from this opponent, so 2 is too little to survive it.
    int hp;
    std::string last_line;
  };
  const std::string n = enemy_name;
  const skip_case cases[] = {
      {battle::sleep, 2, 40, n + "は眠っている！"},
      {battle::sleep, 0, 40, n + "はねむりから覚めた！"},
      {battle::paralysis, 2, 40, n + "はマヒで動けない！"},
      {battle::poison, 0, 2, n + "のどくが解けた！"},  // poisoned below 1 HP: no action
  };
  for (const skip_case& c : cases) {
    turn_scenario s;
    s.b.enemy_turn = true;
    s.b.enemy_hp = static_cast<int16_t>(c.hp);
    s.b.enemy_status[c.c] = true;
    s.b.enemy_status_turns[c.c] = static_cast<uint8_t>(c.turns);
    // This burn is only there to be counted: its fall from 4 to 3 shows that the hand-over ran
    // although the opponent did nothing.
    s.b.party_status[0][battle::burn] = true;
    s.b.party_status_turns[0][battle::burn] = 4;
    // An opponent's action puts the menu back to the command menu, so a technique menu that
    // survives the phase shows that no action took place.
    s.b.menu_mode = battle::technique_menu;
    s.seed([](core::random_source& r) { return r.choose(5) == 0; });
    s.host.forget_calls();
    battle::enemy_phase(s.g, s.b);
    EXPECT_EQ(s.message_lines(), std::vector<std::string>{c.last_line}) << c.c;
    EXPECT_EQ(s.b.menu_mode, battle::technique_menu) << "no action, no reset of the menu";
    EXPECT_EQ(s.b.party_hp[0], 40);
    // Poison does not set enemy_cannot_act; the lack of HP stops the action instead, so that row
    // is let through.
    EXPECT_TRUE(s.b.enemy_cannot_act || c.c == battle::poison);
    EXPECT_FALSE(s.b.enemy_turn);
    // Left clear so that the party monster's status phase runs when its turn comes.
    EXPECT_FALSE(s.b.party_status_done);
    EXPECT_EQ(s.b.party_status_turns[0][battle::burn], 3) << "the party's counters fall all the same";
    // The opponent's own counters fall in the player's hand-over, not in this one.
    EXPECT_EQ(s.b.enemy_status_turns[c.c], c.turns);
  }
}

// The opponent waits before its line where the party monster shows its line first.
TEST(status_phase, the_opponent_waits_before_its_line_and_the_party_monster_after) {
  struct order_case {
    side who;
    battle::condition c;
    int first_draw;
    // Least time from the start until the line is first seen: 0 where the line precedes the pause,
    // 550 ms where the pause comes first. The difference between the sides shows in sleep,
    // paralysis and confusion; the party's poison waits before its line just as the opponent's
    // burn does.
    uint32_t line_after_ms;
  };
  const order_case cases[] = {
      {side::party, battle::sleep, 0, 0},     {side::enemy, battle::sleep, 0, 550},
      {side::party, battle::paralysis, 0, 0}, {side::enemy, battle::paralysis, 0, 550},
      {side::party, battle::confusion, 1, 0}, {side::enemy, battle::confusion, 1, 550},
      {side::party, battle::poison, 0, 550},  {side::enemy, battle::burn, 0, 550},
  };
  for (const order_case& c : cases) {
    turn_scenario s;
    const bool party = c.who == side::party;
    (party ? s.b.party_status[0] : s.b.enemy_status)[c.c] = true;
    (party ? s.b.party_status_turns[0] : s.b.enemy_status_turns)[c.c] = 2;
    // Paralysis draws 1 of 5 and confusion 1 of 4. For the other conditions the value goes unused
    // and only has to satisfy the search for a seed.
    s.seed(
        [&](core::random_source& r) { return r.choose(c.c == battle::paralysis ? 5 : 4) == c.first_draw; });
    const uint32_t start = s.host.clock_ms();
    if (party)
      battle::party_status_phase(s.g, s.b);
    else
      battle::enemy_status_phase(s.g, s.b);
    // Has to stop the test here, since indexing an empty list below would be undefined.
    ASSERT_FALSE(s.seen_at.empty());
    // The first pump after the line comes at most one animation frame (65 ms) later.
    EXPECT_GE(s.seen_at[0] - start, c.line_after_ms) << c.c;
    EXPECT_LE(s.seen_at[0] - start, c.line_after_ms + 65) << c.c;
    // The sides record a lost action differently: the party's phase sets enemy_turn, the
    // opponent's sets enemy_cannot_act. Poison and burn cost HP but leave the action.
    EXPECT_EQ(party ? s.b.enemy_turn : s.b.enemy_cannot_act, c.c != battle::poison && c.c != battle::burn);
  }
}

TEST(hand_over, passes_the_turn_and_counts_the_other_sides_conditions_down) {
  for (const side from : {side::party, side::enemy}) {
    turn_scenario s;
    // Fighting from slot 1 tells the active slot apart from slot 0: a count-down on the wrong slot
    // would change the burn count of 5 set below.
    s.g.party[1] = battle_test::make_monster(84);
    s.g.active_slot = 1;
    s.b.party_hp[1] = 40;
    const bool player = from == side::party;
    s.b.enemy_turn = !player;
    s.b.party_status_done = true;
    // These must be references, so that the writes below reach the battle state. They are bound to
    // the side that receives the turn, which is the one whose counters fall.
    auto& status = player ? s.b.enemy_status : s.b.party_status[1];
    auto& turns = player ? s.b.enemy_status_turns : s.b.party_status_turns[1];
    status[battle::poison] = true;
    turns[battle::poison] = 3;
    status[battle::sleep] = true;  // on and already at 0: stays 0
    turns[battle::confusion] = 2;  // off: does not fall
    s.b.party_status[0][battle::burn] = true;
    s.b.party_status_turns[0][battle::burn] = 5;  // the slot that does not fight keeps its count
    const uint32_t start = s.host.clock_ms();
    if (player)
      battle::hand_over_after_player(s.g, s.b);
    else
      battle::hand_over_after_enemy(s.g, s.b);
    EXPECT_EQ(s.b.enemy_turn, player);
    // Cleared whichever side hands over.
    EXPECT_FALSE(s.b.party_status_done);
    EXPECT_EQ(turns[battle::poison], 2);
    EXPECT_EQ(turns[battle::sleep], 0);
    EXPECT_EQ(turns[battle::confusion], 2);
    EXPECT_EQ(s.b.party_status_turns[0][battle::burn], 5);
    EXPECT_EQ(s.host.clock_ms() - start, 400u);
  }
}

TEST(hand_over, a_flinch_keeps_the_turn_without_counting_or_waiting) {
  for (const side from : {side::party, side::enemy}) {
    turn_scenario s;
    const bool player = from == side::party;
    s.b.enemy_turn = !player;
    s.b.party_status_done = true;
    // A pending flinch returns the turn to the side that has just acted: enemy_turn stays as it is
    // and the flag is used up, so the following hand-over passes the turn normally.
    s.b.flinch_pending = true;
    // Both sides are poisoned so that a count-down on either one would show.
    s.b.enemy_status[battle::poison] = s.b.party_status[0][battle::poison] = true;
    s.b.enemy_status_turns[battle::poison] = s.b.party_status_turns[0][battle::poison] = 3;
    const uint32_t start = s.host.clock_ms();
    if (player)
      battle::hand_over_after_player(s.g, s.b);
    else
      battle::hand_over_after_enemy(s.g, s.b);
    EXPECT_FALSE(s.b.flinch_pending);
    EXPECT_EQ(s.b.enemy_turn, !player);
    // Left as it was, so a player who acts again does not first go through another status phase.
    EXPECT_TRUE(s.b.party_status_done);
    EXPECT_EQ(s.b.enemy_status_turns[battle::poison], 3);
    EXPECT_EQ(s.b.party_status_turns[0][battle::poison], 3);
    EXPECT_EQ(s.host.clock_ms(), start);
  }
}

// One frame of the battle in which the player uses たいあたり from the technique menu; the
// opponent answers with its own たいあたり in the same frame.
TEST(battle_turn, the_players_action_and_the_opponents_answer_run_in_one_frame) {
  turn_scenario s;
  s.b.menu_mode = battle::technique_menu;
  // Cursor 8 stands on the first technique slot; the flinch test below relies on the same position
  // when it replaces technique[0].
  s.b.list_cursor = 8;
  s.b.enemy_status[battle::poison] = true;
  s.b.enemy_status_turns[battle::poison] = 3;
  s.g.random.seed(3);  // both sides' たいあたり cannot miss: 100 + 4 - 4
  s.host.forget_calls();
  s.frame({key::confirm_key});
  // The player's sound, the opponent's poison, then its technique's sound.
  EXPECT_EQ(s.host.sounds(),
            (std::vector<std::string>{"Sound/Atack/1.wav", poison_sound, "Sound/Atack/1.wav"}));
  EXPECT_EQ(s.b.enemy_status_turns[battle::poison], 2) << "counted down by the player's hand-over";
  const std::vector<std::string> lines = s.message_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], enemy_name + "のたいあたり！");
  EXPECT_EQ(lines[1], party_name + "に" + std::to_string(40 - s.b.party_hp[0]) + "のダメージ！");
  EXPECT_LT(s.b.party_hp[0], 40);
  // Poison alone would leave exactly 37, so anything below that proves the player's hit counted
  // too.
  EXPECT_LT(s.b.enemy_hp, 40 - 3) << "the player's damage and the poison's 3";
  // The opponent's action line has replaced the poison line by now, so it is looked for among the
  // lines that stood during waits.
  EXPECT_NE(
      std::find(s.messages_seen.begin(), s.messages_seen.end(), enemy_name + "は毒でダメージを受けている！"),
      s.messages_seen.end());
  EXPECT_FALSE(s.b.enemy_turn);
  EXPECT_EQ(s.b.menu_mode, battle::command_menu);
  // The opponent's hand-over cleared this flag, which is what makes the next frame run the party's
  // status phase.
  EXPECT_FALSE(s.b.party_status_done);

  // The next frame runs the party's status phase and opens the command menu.
  s.frame();
  EXPECT_TRUE(s.b.party_status_done);
  EXPECT_EQ(s.menu_lines(), (std::vector<std::string>{"たたかう", "モンスター", "にげる"}));
}

TEST(battle_turn, a_sleeping_party_monster_loses_its_turn_to_the_opponent_in_the_same_frame) {
  turn_scenario s;
  s.b.menu_mode = battle::technique_menu;
  s.b.list_cursor = 8;
  // With the flag clear the frame runs the status phase before the menu can act on the key, so the
  // confirm press on たいあたり must come to nothing.
  s.b.party_status_done = false;
  s.b.party_status[0][battle::sleep] = true;
  s.b.party_status_turns[0][battle::sleep] = 2;
  s.host.forget_calls();
  s.frame({key::confirm_key});
  EXPECT_TRUE(s.menu_lines().empty()) << "no menu on the opponent's turn";
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{sleep_sound, "Sound/Atack/1.wav"}));
  // The opponent's hit woke it; with the flag off, the hand-over leaves the counter alone.
  EXPECT_FALSE(s.b.party_status[0][battle::sleep]);
  EXPECT_EQ(s.b.party_status_turns[0][battle::sleep], 2);
  EXPECT_EQ(s.message_lines(), std::vector<std::string>{party_name + "はねむりから覚めた！"});
  // Full HP shows that the confirm key started no action.
  EXPECT_EQ(s.b.enemy_hp, 40);
  EXPECT_FALSE(s.b.enemy_turn);
}

TEST(battle_turn, a_flinch_leaves_the_technique_menu_to_the_player_again) {
  turn_scenario s;
  s.g.party[0].technique[0] = 11;  // エアブレード: 1 in 4 to flinch
  s.b.menu_mode = battle::technique_menu;
  s.b.list_cursor = 8;
  s.b.enemy_status[battle::poison] = true;
  s.b.enemy_status_turns[battle::poison] = 3;
  // Hit, 2 x 5 shakes, the damage draw, then the flinch.
  s.seed([](core::random_source& r) {
    // A draw of 95 or more is a miss and would never reach the flinch, so such seeds are passed
    // over.
    if (r.choose(100) >= 95) return false;
    for (int i = 0; i < 11; ++i) r.draw();
    return r.choose(4) == 1;
  });
  s.frame({key::confirm_key});
  EXPECT_FALSE(s.b.enemy_turn);
  EXPECT_FALSE(s.b.flinch_pending);
  // Had the turn passed, the hand-over would have brought this down to 2.
  EXPECT_EQ(s.b.enemy_status_turns[battle::poison], 3);
  EXPECT_EQ(s.b.party_hp[0], 40);
  ASSERT_EQ(s.message_lines().size(), 4u);
  EXPECT_EQ(s.message_lines()[2], enemy_name + "はひるんで動けなかった！");
  // No key is pressed this time: the frame only shows the menu again, still in technique mode
  // because the opponent never acted and so never reset it.
  s.frame();
  EXPECT_EQ(s.b.menu_mode, battle::technique_menu);
  EXPECT_EQ(s.menu_lines().size(), 5u);
}

}  // namespace

namespace {

using battle_test::shown_turn;

// The battle window shows only what was last put on screen, so a line the battle waits on must
// have been put there, or the player never reads it.
TEST(turn_on_screen, every_line_the_battle_waits_on_reaches_the_screen) {
  struct screen_case {
    std::string what;
    // Shapes a fresh scenario before anything runs, including the seed where the expected line
    // depends on a draw.
    std::function<void(shown_turn&)> set_up;
    bool player_acts;   // the player's たいあたり (or technique) and its hand-over first
    int technique;      // the player's
    // Only the fixed part of a damage line is given, because its number depends on the draws.
    std::string shown;  // a piece of a line that must have been on screen
  };
  const screen_case cases[] = {
      {"the player's miss",
       [](shown_turn& s) {
         s.b.party_status[0][battle::darkness] = true;
         s.b.party_status_turns[0][battle::darkness] = 3;
         // Darkness halves the hit chance of 100 to 50, so a draw of 50 or more is a miss.
         s.seed([](core::random_source& r) { return r.choose(100) >= 50; });
       },
       true, 1, "しかし、" + party_name + "の攻撃は外れた！"},
      {"the player's effect line",
       [](shown_turn& s) {
         // The hit, 2 x 11 shakes and the damage draw come before the poison's 1 in 4, hence the
         // 23 draws skipped after the first.
         s.seed([](core::random_source& r) {
           if (r.choose(100) >= 90) return false;
           for (int i = 0; i < 23; ++i) r.draw();
           return r.choose(4) == 1;
         });
       },
       true, 27, enemy_name + "をどく状態にした！"},
      {"the damage line before the target wakes",
       [](shown_turn& s) {
         // The waking line replaces the damage line in the window, so the damage line has to reach
         // the screen before that happens.
         s.b.enemy_status[battle::sleep] = true;
         s.b.enemy_status_turns[battle::sleep] = 3;
       },
       true, 1, enemy_name + "に"},
      {"the opponent's damage line", [](shown_turn& s) { s.b.enemy_turn = true; }, false, 0,
       party_name + "に"},
      {"the party monster's wake-up that lost its turn",
       [](shown_turn& s) {
         s.b.party_status_done = false;
         // The count stays at 0, so the monster wakes in this phase but still loses its turn. The
         // opponent acts straight afterwards, and the waking line has to be on screen before its
         // action line.
         s.b.party_status[0][battle::sleep] = true;
       },
       false, 0, party_name + "はねむりから覚めた！"},
      {"the end of the opponent's poison",
       [](shown_turn& s) {
         s.b.enemy_turn = true;
         // With the count at 0 the poison does its damage and ends within the phase, just before
         // the opponent's action line takes over the window.
         s.b.enemy_status[battle::poison] = true;
       },
       false, 0, enemy_name + "のどくが解けた！"},
  };
  for (const screen_case& c : cases) {
    shown_turn s;
    c.set_up(s);
    if (c.player_acts) {
      battle::resolve_technique(s.g, s.b, side::party, c.technique);
      battle::hand_over_after_player(s.g, s.b);
    }
    if (!s.b.party_status_done) battle::party_status_phase(s.g, s.b);
    // An opponent without HP takes no turn, so its phase must not run after a hit that finished
    // it.
    if (s.b.enemy_turn && s.b.enemy_hp > 0) battle::enemy_phase(s.g, s.b);

    const std::vector<std::string>& shown = s.host.shown;
    // Whole window texts are compared, so a text that was waited on before its last line reached
    // the screen counts as not shown.
    for (const std::string& waited : s.host.waited)
      EXPECT_TRUE(std::find(shown.begin(), shown.end(), waited) != shown.end())
          << c.what << ": waited on but never shown:\n"
          << waited;
    // Needed beside the loop above, which also passes when nothing was waited on or when the
    // expected line never came up.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& m) {
      return m.find(c.shown) != std::string::npos;
    })) << c.what;
  }
}

}  // namespace

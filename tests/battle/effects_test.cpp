// Tests of technique effects: conditions, stages, criticals, healing, recoil and instant kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_effects.h"
#include "core/species_table.h"
#include "core/technique_table.h"
#include "turn_fixture.h"

namespace {

using battle::side;
using battle_test::enemy_name;
using battle_test::party_name;
using battle_test::turn_scenario;

// Applies the technique's effect as after a hit that dealt `damage`.
battle::action run_effect(turn_scenario& s, side user, int technique, int damage = 0) {
  battle::action act{user, technique, core::technique_of(technique)};
  act.damage = damage;
  battle::fighter d = battle::fighter_of(s.g, s.b, battle::other_side(user));
  // Both HP fields start at the target's current HP, since `damage` has not been taken off it.
  // What a test then sees move is the work of the effect.
  act.hp_before = act.hp_after = d.hp;
  battle::apply_technique_effect(s.g, s.b, act);
  return act;
}

TEST(technique_effects, set_conditions_with_their_turns_and_lines) {
  struct condition_case {
    int technique;
    battle::condition c;
    int turns;
    std::string line;
    bool by_chance;
  };
  const condition_case cases[] = {
      {101, battle::burn, 7, "をやけど状態にした！", true},
      {27, battle::poison, 7, "をどく状態にした！", true},
      {87, battle::paralysis, 5, "をマヒ状態にした！", true},
      {100, battle::confusion, 5, "をこんらん状態にした！", true},
      {41, battle::darkness, 5, "をくらやみ状態にした！", true},
      {26, battle::poison, 7, "をどく状態にした！", false},
      {35, battle::darkness, 5, "をくらやみ状態にした！", false},
      {58, battle::burn, 7, "をやけど状態にした！", false},
      {67, battle::sleep, 6, "をねむり状態にした！", false},
      {139, battle::paralysis, 5, "をマヒ状態にした！", false},
      {105, battle::confusion, 5, "をこんらん状態にした！", false},
  };
  for (const condition_case& c : cases) {
    // Each case is tried from both sides, because the target's state lives in different places:
    // plain members for the enemy, slot 0 of an array for the party.
    for (const side user : {side::party, side::enemy}) {
      // Already on with a lower count: setting it again restarts the count and shows the line.
      turn_scenario s;
      const bool on_enemy = user == side::party;
      auto& status = on_enemy ? s.b.enemy_status : s.b.party_status[0];
      auto& turns = on_enemy ? s.b.enemy_status_turns : s.b.party_status_turns[0];
      status[c.c] = true;
      // A count of 1 differs from all the expected counts, which run from 5 to 7, so an effect
      // that skipped a target already in the condition would fail here.
      turns[c.c] = 1;
      // The lambda describes the draw the effect is to meet. A 1 from choose(4) is the success for
      // the chance techniques.
      s.seed([](core::random_source& r) { return r.choose(4) == 1; });
      run_effect(s, user, c.technique);
      EXPECT_EQ(turns[c.c], c.turns) << c.technique;
      EXPECT_EQ(s.b.effect_line1, (on_enemy ? enemy_name : party_name) + c.line) << c.technique;
      EXPECT_TRUE(s.b.effect_line2.empty());
    }
    if (c.by_chance) {
      turn_scenario s;
      s.seed([](core::random_source& r) { return r.choose(4) != 1; });
      run_effect(s, side::party, c.technique);
      EXPECT_FALSE(s.b.enemy_status[c.c]) << c.technique;
      EXPECT_TRUE(s.b.effect_line1.empty()) << "a failed draw leaves no line";
    }
  }
}

TEST(technique_effects, immune_species_get_the_no_effect_line_without_a_draw) {
  struct immune_case {
    int enemy_species;
    int technique;
    bool immune;
  };
  // Immunity goes by the pair of species and technique: 98 is immune to 136 but not to 35 or 67,
  // and 136 works on species 1.
  const immune_case cases[] = {
      {94, 41, true},  {94, 35, true},  {94, 67, true},  {112, 67, true}, {94, 136, true},
      {98, 35, false}, {98, 67, false}, {98, 136, true}, {1, 136, false},
  };
  for (const immune_case& c : cases) {
    turn_scenario s;
    s.b.enemy.species = static_cast<int16_t>(c.enemy_species);
    s.b.enemy_species = static_cast<int16_t>(c.enemy_species);
    const std::string name(core::species_of(c.enemy_species).name);
    s.seed([](core::random_source& r) { return r.choose(4) == 1; });
    // A copy taken after seeding stands still while the effect runs. If its next number equals the
    // one from the game's own source afterwards, the effect has drawn nothing.
    core::random_source before = s.g.random;
    const uint32_t start = s.host.clock_ms();
    run_effect(s, side::party, c.technique);
    if (c.immune) {
      EXPECT_EQ(s.b.effect_line1, "しかし" + name + "には効果がない！") << c.technique;
      EXPECT_EQ(s.host.clock_ms() - start, 300u);
      EXPECT_EQ(s.g.random.draw(), before.draw()) << "no draw for an immune target";
      EXPECT_EQ(s.b.enemy_hp, 40);
      EXPECT_FALSE(s.b.enemy_status[battle::sleep] || s.b.enemy_status[battle::darkness]);
    } else if (c.technique == 136) {
      EXPECT_EQ(s.b.enemy_hp, 0);
      EXPECT_EQ(s.b.effect_line1, "一撃必殺！");
      EXPECT_EQ(s.b.effect_line2, name + "を即死！");
      EXPECT_EQ(s.host.clock_ms() - start, 200u);
    } else {
      // 98 is only spared the instant kill.
      EXPECT_TRUE(s.b.enemy_status[c.technique == 35 ? battle::darkness : battle::sleep]) << c.technique;
    }
  }
}

TEST(technique_effects, the_enemys_instant_kill_spares_an_immune_party_monster) {
  turn_scenario s;
  s.g.party[0].species = 94;
  run_effect(s, side::enemy, 136);
  EXPECT_EQ(s.b.party_hp[0], 40);
  EXPECT_EQ(s.b.effect_line1, "しかしザルヴァーンには効果がない！");
}

TEST(technique_effects, stages_move_by_the_power_up_to_the_limit_and_then_report_it) {
  struct stage_case {
    int technique;
    int16_t battle::battle_state::*enemy_stage;  // set when the target's stage falls
    // Ignored when enemy_stage is set; otherwise it picks the user's own stage, which rises.
    int party_stage;                             // 0..3: attack, defence, accuracy, evasion
    int start, end;
    std::string line;
  };
  const std::string a = party_name, d = enemy_name;
  // A step is 5, and the limits are 30 and -30. From 28 the stage stops at 30, but the line still
  // says 5; the line about no further change comes when the stage already stood at the limit.
  const stage_case cases[] = {
      {75, nullptr, 0, 28, 30, a + "の攻撃力が5上昇した！"},
      {75, nullptr, 0, 30, 30, a + "の攻撃力はこれ以上上昇しない！"},
      {24, nullptr, 1, -30, -25, a + "の防御力が5上昇した！"},
      {83, nullptr, 2, 29, 30, a + "の命中率が5上昇した！"},
      {84, nullptr, 3, 30, 30, a + "の回避率はこれ以上上昇しない！"},
      {40, &battle::battle_state::enemy_attack_stage, 0, -28, -30, d + "の攻撃力が5下降した！"},
      {38, &battle::battle_state::enemy_defence_stage, 0, -30, -30, d + "の防御力はこれ以上下降しない！"},
      {69, &battle::battle_state::enemy_accuracy_stage, 0, 30, 25, d + "の命中率が5下降した！"},
      {82, &battle::battle_state::enemy_evasion_stage, 0, -30, -30, d + "の回避率はこれ以上下降しない！"},
  };
  for (const stage_case& c : cases) {
    turn_scenario s;
    std::array<int16_t, core::party_size>* party_stages[] = {
        &s.b.party_attack_stage, &s.b.party_defence_stage, &s.b.party_accuracy_stage,
        &s.b.party_evasion_stage};
    int16_t& stage = c.enemy_stage ? s.b.*c.enemy_stage : (*party_stages[c.party_stage])[0];
    stage = static_cast<int16_t>(c.start);
    run_effect(s, side::party, c.technique);
    EXPECT_EQ(stage, c.end) << c.technique;
    EXPECT_EQ(s.b.effect_line1, c.line);
  }
}

TEST(technique_effects, a_chance_fall_is_fixed_per_side_and_shown_at_once_with_its_animation) {
  struct fall_case {
    int technique;
    side user;
    int start, end;
    bool shown;
  };
  // Technique 56 takes 5 when the party uses it and 7 when the enemy does; 63 takes 7 for the
  // party. A fall cut short by the limit, -28 to -30, still counts as shown.
  const fall_case cases[] = {
      {56, side::party, 0, -5, true},    {56, side::enemy, 0, -7, true},     {63, side::party, 0, -7, true},
      {63, side::enemy, -28, -30, true}, {56, side::party, -30, -30, false},
  };
  for (const fall_case& c : cases) {
    turn_scenario s;
    const bool defence = c.technique == 56;
    const bool party = c.user == side::party;
    int16_t& stage = defence ? (party ? s.b.enemy_defence_stage : s.b.party_defence_stage[0])
                             : (party ? s.b.enemy_attack_stage : s.b.party_attack_stage[0]);
    stage = static_cast<int16_t>(c.start);
    const std::string d = (party ? enemy_name : party_name) + (defence ? "の防御力" : "の攻撃力");
    // Gives the message window a line of its own first, so that the check below can tell an added
    // line from one that replaces the text.
    battle_test::clear_and_print(s, "action");
    s.seed([](core::random_source& r) { return r.choose(3) == 1; });
    s.host.forget_calls();
    const uint32_t start = s.host.clock_ms();
    run_effect(s, c.user, c.technique);
    EXPECT_EQ(stage, c.end) << c.technique;
    if (c.shown) {
      EXPECT_EQ(s.message_lines(), (std::vector<std::string>{"action", d + "が下降した！"}));
      EXPECT_EQ(s.host.sounds(),
                std::vector<std::string>{defence ? "Sound/Atack/38.wav" : "Sound/Atack/40.wav"});
      EXPECT_EQ(s.host.clock_ms() - start, 10u * 65);
      // The line has already gone to the message window, so none is left waiting in effect_line1.
      // At the limit it is the other way round: the text waits there, without a sound.
      EXPECT_TRUE(s.b.effect_line1.empty());
    } else {
      EXPECT_EQ(s.b.effect_line1, d + "はこれ以上下降しない！");
      EXPECT_TRUE(s.host.sounds().empty());
    }
  }
  turn_scenario s;
  s.seed([](core::random_source& r) { return r.choose(3) != 1; });
  run_effect(s, side::party, 56);
  EXPECT_EQ(s.b.enemy_defence_stage, 0) << "a failed draw changes nothing";
  EXPECT_TRUE(s.b.effect_line1.empty());
}

TEST(technique_effects, a_critical_hit_doubles_the_damage_in_its_own_lines) {
  for (const bool critical : {true, false}) {
    turn_scenario s;
    s.seed([&](core::random_source& r) { return (r.choose(4) == 1) == critical; });
    const battle::action act = run_effect(s, side::party, 30, 9);
    const int dealt = critical ? 18 : 9;
    EXPECT_EQ(act.damage, dealt);
    EXPECT_EQ(act.hp_before, 40);
    EXPECT_EQ(act.hp_after, 40 - dealt);
    EXPECT_EQ(s.b.enemy_hp, 40 - dealt);
    const std::string damage_line = enemy_name + "に" + std::to_string(dealt) + "のダメージ！";
    EXPECT_EQ(s.b.effect_line1, critical ? "会心の一撃！" : damage_line);
    EXPECT_EQ(s.b.effect_line2, critical ? damage_line : "");
  }
  turn_scenario s;
  // No seed is needed: after the raise to 0, doubling it would still give 0, whatever the critical
  // draw says.
  const battle::action act = run_effect(s, side::enemy, 30, -4);
  EXPECT_EQ(act.damage, 0);
  EXPECT_EQ(s.b.party_hp[0], 40) << "a negative damage is taken as 0";
}

TEST(technique_effects, healing_is_a_share_of_max_hp_with_a_random_part_for_the_party_only) {
  {  // The enemy: 30 % of 40, capped at its max HP; the line shows the amount before the cap.
    turn_scenario s;
    s.b.enemy_hp = 35;
    core::random_source before = s.g.random;
    run_effect(s, side::enemy, 106);
    EXPECT_EQ(s.b.enemy_hp, 40);
    EXPECT_EQ(s.b.effect_line1, enemy_name + "のHPが12回復した！");
    EXPECT_EQ(s.g.random.draw(), before.draw());
  }
  {  // The party monster: 25 % of 40 plus one draw of 15 minus another; here it comes out negative.
    turn_scenario s;
    s.b.party_hp[0] = 20;
    s.seed([](core::random_source& r) {
      // The first draw is stored before the second is made, because C++ does not fix which operand
      // of a minus is evaluated first, and the order decides which draw is added.
      const int64_t plus = r.choose(15);
      return plus - r.choose(15) == -13;
    });
    run_effect(s, side::party, 110);
    // 25 % of 40 is 10, and 10 - 13 = -3, so the HP goes from 20 down to 17 and the line prints
    // the minus sign.
    EXPECT_EQ(s.b.party_hp[0], 17);
    EXPECT_EQ(s.b.effect_line1, party_name + "のHPが-3回復した！");
  }
}

TEST(technique_effects, recoil_hits_the_user_at_once_with_its_own_count_down) {
  struct recoil_case {
    side user;
    int max_hp;
    int recoil;
    std::string line;
  };
  // The damage passed in is 10 in all three, so the recoil follows the user's max HP: the values
  // fit a twelfth of it, 40 / 12 = 3.33, 42 / 12 = 3.5 and 30 / 12 = 2.5.
  const recoil_case cases[] = {
      {side::party, 40, 3, "反動を受けて自分も3のダメージ！"},  // 3.33
      {side::enemy, 42, 4, "反動を受けて相手も4のダメージ！"},  // 3.5 to even
      {side::enemy, 30, 2, "反動を受けて相手も2のダメージ！"},  // 2.5 to even
  };
  for (const recoil_case& c : cases) {
    turn_scenario s;
    const bool party = c.user == side::party;
    // Only the max HP changes; the current HP stays at the fixture's 40 on both sides, even where
    // the max is 30, hence the 40 in the check below.
    if (party)
      s.g.party[0].max_hp = c.max_hp;
    else
      s.b.enemy.max_hp = static_cast<int16_t>(c.max_hp);
    const uint32_t start = s.host.clock_ms();
    run_effect(s, c.user, 23, 10);
    EXPECT_EQ(party ? s.b.party_hp[0] : s.b.enemy_hp, 40 - c.recoil);
    EXPECT_EQ(s.b.effect_line1, c.line);
    // The count takes 20 ms a step, with one step more than the points lost: a recoil of 3 gives 4
    // x 20 = 80 ms.
    EXPECT_EQ(s.host.clock_ms() - start, 20u * (c.recoil + 1)) << "the user's HP counted down";
  }
}

TEST(technique_effects, draining_heals_the_user_by_the_damage_up_to_its_max_hp) {
  turn_scenario s;
  s.b.party_hp[0] = 25;
  run_effect(s, side::party, 135, 10);
  EXPECT_EQ(s.b.party_hp[0], 35);
  EXPECT_EQ(s.b.effect_line1, "相手のＨＰを吸収して10回復した！");
  // The same scenario goes on with the enemy as user: 38 + 10 = 48 is cut to its max of 40, yet
  // the line reports the full 10.
  s.b.enemy_hp = 38;
  run_effect(s, side::enemy, 135, 10);
  EXPECT_EQ(s.b.enemy_hp, 40);
  EXPECT_EQ(s.b.effect_line1, "こちらのＨＰを吸収して10回復した！");
}

TEST(technique_effects, a_flinch_is_pending_even_when_the_target_is_down) {
  turn_scenario s;
  // With the target at 0 HP the flag and the line still come, so code that reads flinch_pending
  // cannot take it as a sign that the target is alive.
  s.b.enemy_hp = 0;
  s.seed([](core::random_source& r) { return r.choose(4) == 1; });
  run_effect(s, side::party, 11, 12);
  EXPECT_TRUE(s.b.flinch_pending);
  EXPECT_EQ(s.b.effect_line1, enemy_name + "はひるんで動けなかった！");
}

}  // namespace

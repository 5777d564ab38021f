// Tests of one technique use: hit chance, damage formulas and the lines and sounds of an action.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/battle_hit.h"
#include "battle/battle_status.h"
#include "core/technique_table.h"
#include "turn_fixture.h"

namespace {

using battle::side;
using battle_test::enemy_name;
using battle_test::party_name;
using battle_test::turn_scenario;

TEST(hit_chance, adds_dexterity_luck_and_stages_and_halves_in_darkness) {
  struct hit_case {
    int accuracy;
    bool self;
    int dexterity_a, luck_d, accuracy_stage_a, evasion_stage_d;
    bool darkness;
    int expected;
  };
  const hit_case cases[] = {
      {100, false, 10, 10, 0, 0, false, 100}, {90, false, 25, 0, 0, 0, false, 100},  // 90 + 10
      {80, false, 0, 30, 0, 0, false, 68},                                           // 80 - 12
      {80, false, 0, 0, 3, 0, false, 85},                                            // 84.98
      {80, false, 0, 0, 0, 5, false, 72},                                            // 71.7
      {60, false, 0, 0, 20, 0, false, 93},                                           // 60 + 33.2
      {60, false, 0, 0, 0, 20, false, 27},                                           // 60 - 33.2
      {60, true, 100, 100, 5, 30, false, 68},  // a self-directed code counts only its own accuracy stage
      {51, true, 0, 0, 25, 0, false, 92},      // 51 + 41.5: 92.5 to even
      {75, false, 0, 0, 0, 0, true, 38},       // 37.5 to even
      {73, false, 0, 0, 0, 0, true, 36},       // 36.5 to even
      {50, false, 0, 200, 0, 0, false, -30},
  };
  for (const hit_case& c : cases)
    EXPECT_EQ(battle::hit_chance(c.accuracy, c.self, c.dexterity_a, c.luck_d, c.accuracy_stage_a,
                                 c.evasion_stage_d, c.darkness),
              c.expected)
        << c.accuracy << " dark " << c.darkness;
}

TEST(effect_codes, fall_into_the_sets_that_steer_an_action) {
  const std::set<int> self_directed = {4, 5, 14, 28, 29};
  const std::set<int> damage_line = {1, 2, 3, 8, 9, 10, 11, 12, 15, 17, 20, 21, 22, 23, 32, 34, 35, 36};
  std::set<int> target;
  for (int c = 1; c <= 36; ++c)
    if (!self_directed.contains(c)) target.insert(c);
  // Codes 0 and 37 up belong to no set; some below are used by no technique but still steer.
  for (int code = -1; code <= 40; ++code) {
    EXPECT_EQ(battle::is_self_directed(code), self_directed.contains(code)) << code;
    EXPECT_EQ(battle::is_target_code(code), target.contains(code)) << code;
    EXPECT_EQ(battle::prints_damage_line(code), damage_line.contains(code)) << code;
    // The critical hit is computed by the formula but printed by its own effect.
    EXPECT_EQ(battle::has_damage_formula(code), damage_line.contains(code) || code == 13) << code;
  }
}

TEST(attack_and_defence, follow_the_attribute_and_the_defence_stage) {
  struct ad_case {
    int technique;
    side user;
    int enemy_defence_stage;
    int attack_value, defence_value;
  };
  // Party: attack 30, defence 17, intelligence 20. Enemy: attack 40, defence 12, intelligence 16.
  const ad_case cases[] = {
      {1, side::party, 0, 30, 12},  // physical
      {1, side::enemy, 0, 40, 17},
      {66, side::party, 0, 23, 15},   // magic: 20 x 1.15; (12 / 2 + 16 x 1.5) / 2
      {66, side::enemy, 0, 16, 19},   // the enemy's magic is its plain intelligence; 19.25
      {3, side::party, 0, 40, 14},    // semi-magic: 30 + 20 / 2; (16 + 12) / 2
      {3, side::enemy, 0, 48, 18},    // 40 + 16 / 2; 18.5 to even
      {117, side::party, 0, 17, 12},  // defence attack: the user's defence strikes
      {1, side::party, -10, 30, 1},   // 12 - 20 is raised to 1
      {1, side::party, 4, 30, 20},
  };
  for (const ad_case& c : cases) {
    turn_scenario s;
    core::monster_record& m = s.g.party[0];
    m.attack = 30;
    m.defence = 17;
    m.intelligence = 20;
    s.b.enemy.attack = 40;
    s.b.enemy.defence = 12;
    s.b.enemy.intelligence = 16;
    s.b.enemy_defence_stage = static_cast<int16_t>(c.enemy_defence_stage);
    const battle::fighter a = s.party(), e = s.enemy();
    const bool party = c.user == side::party;
    const battle::attack_defence v =
        battle::attack_and_defence(core::technique_of(c.technique), party ? a : e, party ? e : a);
    EXPECT_EQ(v.attack_value, c.attack_value) << c.technique;
    EXPECT_EQ(v.defence_value, c.defence_value) << c.technique;
  }
  // Ties go to even in exact decimal: 11.5 -> 12, 34.5 -> 34, and 57.5 -> 58 although 50 x 1.15 in
  // double precision is 57.49999... and would give 57.
  for (auto [intelligence, expected] : {std::pair{10, 12}, std::pair{30, 34}, std::pair{50, 58}}) {
    turn_scenario s;
    s.g.party[0].intelligence = intelligence;
    EXPECT_EQ(battle::attack_and_defence(core::technique_of(66), s.party(), s.enemy()).attack_value, expected)
        << intelligence;
  }
}

TEST(formula_damage, follows_the_effect_code_and_rounds_half_to_even) {
  struct damage_case {
    int effect;
    int attack_value, defence_value, stage, power;
    int dexterity_a, luck_d, hp_a;
    float r;
    int expected;
  };
  // Max HP of the user is 40 throughout. The factor is (16 r + 85) / 100: 0.85 at r = 0, 0.93 at
  // 0.5, 0.97 at 0.75 and exactly 1 at 0.9375, where the damage is half the base.
  const damage_case cases[] = {
      {1, 30, 12, 0, 20, 10, 10, 40, 0.0f, 21},      // t = 3 + 50 - 3; 50 x 0.85 x 0.5 = 21.25
      {1, 30, 12, 0, 20, 10, 10, 40, 0.5f, 23},      // 50 x 0.93 x 0.5 = 23.25
      {1, 30, 12, 0, 20, 10, 10, 40, 0.999f, 25},    // factor just below 1.01: 25.2
      {1, 60, 10, 0, 20, 0, 0, 40, 0.0f, 51},        // 120 x 0.85 x 0.5 = 51; an offset of 84 gives 50.4
      {1, 100, 10, 0, 20, 0, 0, 40, 0.75f, 97},      // 200 x 0.97 x 0.5 = 97; 96 with 84, 96.25 with 15 r
      {1, 30, 12, 10, 20, 10, 10, 40, 0.0f, 32},     // the attack stage adds to the power: 75 x 0.425
      {1, 10, 10, 0, 20, 20, 0, 40, 0.9375f, 13},    // t = 6 + 20 = 26
      {1, 10, 10, 0, 20, 0, 20, 40, 0.9375f, 7},     // t = 20 - 6 = 14
      {1, 10, 10, 0, 20, 0, 0, 40, 0.0f, 8},         // 8.5 to even
      {1, 10, 10, 0, 20, 1, 0, 40, 0.0f, 8},         // t = 20.3 rounds down to 20
      {1, 10, 10, 0, 21, 2, 0, 40, 0.9375f, 10},     // t = 21.6 rounds down to 21: 10.5 to even
      {1, 30, 12, -30, 20, 0, 1, 40, 0.9375f, -13},  // t = -25.3: base -26 (down, not toward 0)
      {34, 30, 12, 0, 20, 10, 10, 40, 0.0f, 21},     // as the standard formula
      {3, 30, 12, 0, 20, 10, 10, 40, 0.0f, 11},      // 3 + 600 / 25 = 27, no defence, no luck
      {3, 60, 12, 0, 20, 0, 10, 40, 0.9375f, 24},    // 1200 / 25 = 48
      {21, 30, 12, 0, 20, 10, 10, 40, 0.0f, 42},     // full HP: 42.5 to even, no halving
      {21, 30, 12, 0, 20, 10, 10, 20, 0.0f, 21},     // half HP: as the standard formula
      {36, 30, 12, 0, 20, 10, 10, 40, 0.5f, 12},     // the factor is r itself: 12.5 to even
      {36, 30, 12, 0, 20, 10, 10, 40, 0.0f, 0},
  };
  for (const damage_case& c : cases) {
    turn_scenario s;
    s.g.party[0].dexterity = c.dexterity_a;
    s.g.party[0].max_hp = 40;
    s.b.party_hp[0] = static_cast<int16_t>(c.hp_a);
    s.b.enemy.luck = static_cast<int16_t>(c.luck_d);
    const battle::attack_defence v{c.attack_value, c.defence_value};
    EXPECT_EQ(battle::formula_damage(c.effect, v, c.stage, c.power, s.party(), s.enemy(), c.r), c.expected)
        << "effect " << c.effect << " r " << c.r << " attack " << c.attack_value;
  }
}

TEST(formula_damage, a_burned_user_deals_three_quarters) {
  EXPECT_EQ(battle::burned_damage(5), 4);   // 3.75
  EXPECT_EQ(battle::burned_damage(6), 4);   // 4.5 to even
  EXPECT_EQ(battle::burned_damage(7), 5);   // 5.25
  EXPECT_EQ(battle::burned_damage(10), 8);  // 7.5 to even
  EXPECT_EQ(battle::burned_damage(0), 0);
}

TEST(player_action, prints_the_action_and_damage_lines_plays_the_sound_and_counts_the_hp_down) {
  turn_scenario s;
  // The hit, two shakes for each of the 5 frames, then a damage draw that makes the factor 0.9508 to
  // 0.9588: t = 3 + 20 - 3, and 20 x factor x 0.5 = 9.51 to 9.59 gives 10.
  s.seed([](core::random_source& r) {
    r.draw();
    for (int i = 0; i < 10; ++i) r.draw();
    const double damage_draw = r.draw();
    return damage_draw >= 0.63 && damage_draw < 0.68;
  });
  core::random_source replay = s.g.random;
  for (int i = 0; i < 12; ++i) replay.draw();
  s.host.forget_calls();
  const uint32_t start = s.host.clock_ms();

  battle::resolve_technique(s.g, s.b, side::party, 1);

  EXPECT_EQ(s.message_lines(), (std::vector<std::string>{party_name + "のたいあたり！",
                                                         enemy_name + "に10のダメージ！", "", ""}));
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{"Sound/Atack/1.wav"});
  EXPECT_EQ(s.b.enemy_hp, 30);
  EXPECT_TRUE(s.b.damage_dealt);
  // Over ぷにょ's 32 x 24 sprite: 528 + 16 - 48, 326 + 12 - 48.
  EXPECT_EQ(s.b.animation_x, 496);
  EXPECT_EQ(s.b.animation_y, 290);
  // Five frames, the pause before the count-down, and one step per HP shown.
  EXPECT_EQ(s.host.clock_ms() - start, 5u * 65 + 60 + 20u * 11);
  EXPECT_EQ(s.g.random.draw(), replay.draw()) << "no draw after the damage";
  EXPECT_FALSE(s.b.enemy_turn) << "the hand-over is the caller's";
}

TEST(player_action, hits_below_the_chance_and_misses_at_it) {
  struct miss_case {
    int technique;
    bool darkness;
    int hit_draw;
    bool hits;
    std::string miss_line;
  };
  const std::string target_miss = "しかし、" + party_name + "の攻撃は外れた！";
  const miss_case cases[] = {
      {28, false, 74, true, ""},  // chance 75 + 4 - 4
      {28, false, 75, false, target_miss},
      {75, false, 89, true, ""},  // self-directed: accuracy 90 alone
      {75, false, 90, false, "しかし、" + party_name + "の技は失敗した！"},
      {1, true, 49, true, ""},  // darkness halves 100
      {1, true, 50, false, target_miss},
      {12, true, 99, true, ""},  // the sure hit ignores darkness and the draw
  };
  for (const miss_case& c : cases) {
    turn_scenario s;
    s.b.party_status[0][battle::darkness] = c.darkness;
    s.seed([&](core::random_source& r) { return r.choose(100) == c.hit_draw; });
    s.host.forget_calls();
    const std::string action_line =
        party_name + "の" + std::string(core::technique_of(c.technique).name) + "！";
    battle::resolve_technique(s.g, s.b, side::party, c.technique);
    const std::vector<std::string> lines = s.message_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], action_line);
    if (c.hits) {
      EXPECT_EQ(s.host.sounds(),
                std::vector<std::string>{"Sound/Atack/" + std::to_string(c.technique) + ".wav"})
          << c.technique;
    } else {
      EXPECT_EQ(lines, (std::vector<std::string>{action_line, c.miss_line}));
      EXPECT_TRUE(s.host.sounds().empty());
      EXPECT_EQ(s.b.enemy_hp, 40);
      EXPECT_EQ(s.b.enemy_defence_stage, 0);
      EXPECT_EQ(s.b.party_attack_stage[0], 0);
      EXPECT_EQ(s.b.animation_x, 0) << "a miss draws nothing";
    }
  }
}

TEST(player_action, a_damage_line_wakes_a_sleeping_target_and_other_hits_do_not) {
  struct wake_case {
    int technique;
    int attack_stage;
    bool wakes;
  };
  const wake_case cases[] = {
      {1, 0, true},
      {1, -30, true},  // a negative damage is shown and applied as 0 and still wakes
      {30, 0, false},  // the critical-hit code prints its damage in its own lines
      {28, 0, false},  // a lowered stage deals no damage
  };
  for (const wake_case& c : cases) {
    turn_scenario s;
    s.b.enemy_status[battle::sleep] = true;
    s.b.enemy_status_turns[battle::sleep] = 3;
    s.b.party_attack_stage[0] = static_cast<int16_t>(c.attack_stage);
    s.seed([](core::random_source& r) { return r.choose(100) < 50; });
    battle::resolve_technique(s.g, s.b, side::party, c.technique);
    EXPECT_EQ(s.b.enemy_status[battle::sleep], !c.wakes) << c.technique;
    EXPECT_EQ(s.b.enemy_status_turns[battle::sleep], 3) << "waking leaves the counter";
    if (c.wakes) {
      EXPECT_EQ(s.message_lines(), (std::vector<std::string>{enemy_name + "はねむりから覚めた！", "", ""}));
      if (c.attack_stage < 0) {
        EXPECT_EQ(s.b.enemy_hp, 40);
        EXPECT_NE(std::find(s.messages_seen.begin(), s.messages_seen.end(),
                            party_name + "のたいあたり！\n" + enemy_name + "に0のダメージ！"),
                  s.messages_seen.end());
      }
    }
  }
}

// The effect lines follow the HP count-down after the party's action and precede it after the
// opponent's.
TEST(player_action, effect_lines_come_after_the_count_down_for_the_party_and_before_it_for_the_enemy) {
  for (const side user : {side::party, side::enemy}) {
    turn_scenario s;
    // ポイズンテール: hit, 2 x 11 shakes, the damage draw, then the poison's 1 in 4.
    s.seed([](core::random_source& r) {
      if (r.choose(100) >= 90) return false;
      for (int i = 0; i < 23; ++i) r.draw();
      return r.choose(4) == 1;
    });
    const bool party = user == side::party;
    const std::string a = party ? party_name : enemy_name, d = party ? enemy_name : party_name;
    battle::resolve_technique(s.g, s.b, user, 27);
    const int16_t hp = party ? s.b.enemy_hp : s.b.party_hp[0];
    const std::string damage_line = d + "に" + std::to_string(40 - hp) + "のダメージ！";
    const std::string poison_line = d + "をどく状態にした！";
    EXPECT_EQ(s.message_lines(),
              (std::vector<std::string>{a + "のポイズンテール！", damage_line, poison_line, ""}));
    // What stood in the window during the count-down's last step.
    EXPECT_EQ(s.messages_seen.back(),
              a + "のポイズンテール！\n" + damage_line + (party ? "" : "\n" + poison_line + "\n"));
    EXPECT_TRUE(party ? s.b.enemy_status[battle::poison] : s.b.party_status[0][battle::poison]);
  }
}

TEST(enemy_action, resets_the_menu_waits_and_picks_among_its_filled_slots) {
  for (const int slot : {0, 1}) {
    turn_scenario s;
    s.b.enemy.technique = {1, 2};
    s.b.enemy_turn = true;
    s.b.menu_mode = battle::technique_menu;
    s.b.command_cursor = battle::run_command;
    s.b.list_cursor = 9;
    s.seed([&](core::random_source& r) { return r.choose(2) == slot && r.choose(100) < 80; });
    s.host.forget_calls();
    const int id = slot == 0 ? 1 : 2;
    battle::enemy_phase(s.g, s.b);
    EXPECT_EQ(s.b.menu_mode, battle::command_menu);
    EXPECT_EQ(s.b.command_cursor, battle::fight_command);
    EXPECT_EQ(s.b.list_cursor, 0);
    EXPECT_EQ(s.host.sounds(), std::vector<std::string>{"Sound/Atack/" + std::to_string(id) + ".wav"});
    const std::vector<std::string> lines = s.message_lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], enemy_name + "の" + std::string(core::technique_of(id).name) + "！");
    EXPECT_EQ(lines[1], party_name + "に" + std::to_string(40 - s.b.party_hp[0]) + "のダメージ！");
    EXPECT_LT(s.b.party_hp[0], 40);
    // Over ボウ's 40 x 48 sprite: 158 + 20 - 48, 302 + 24 - 48.
    EXPECT_EQ(s.b.animation_x, 130);
    EXPECT_EQ(s.b.animation_y, 278);
    EXPECT_FALSE(s.b.enemy_turn);
  }
}

}  // namespace

namespace {

// A self-directed technique plays over its user and nobody shakes; a technique on the target
// plays over the target, which shakes with two draws a frame.
TEST(technique_animation, plays_over_the_user_or_the_target_and_only_the_target_shakes) {
  struct animation_case {
    int technique;
    side user;
    int x, y;
    bool shakes;
  };
  // ボウ is 40 x 48 at x 158, ぷにょ 32 x 24 at x 528, both standing on y 350.
  const animation_case cases[] = {
      {75, side::party, 130, 278, false},
      {75, side::enemy, 496, 290, false},
      {1, side::party, 496, 290, true},
  };
  for (const animation_case& c : cases) {
    turn_scenario s;
    s.seed([](core::random_source& r) { return r.choose(100) < 50; });
    core::random_source replay = s.g.random;
    replay.draw();  // the hit
    const int frames = core::technique_of(c.technique).last_frame + 1;
    if (c.shakes)
      for (int i = 0; i < 2 * frames + 1; ++i) replay.draw();  // the shakes and the damage draw
    battle::resolve_technique(s.g, s.b, c.user, c.technique);
    EXPECT_EQ(s.b.animation_x, c.x) << c.technique;
    EXPECT_EQ(s.b.animation_y, c.y) << c.technique;
    EXPECT_EQ(s.g.random.draw(), replay.draw()) << c.technique << ": the draws of the action";
  }
}

}  // namespace

// One use of a technique: the action line, the hit test, the animation, the damage and its line,
// the effect, and the HP count-down. Both sides run it with the roles of user and target swapped.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle/battle_message.h"
#include "battle/battle_state.h"
#include "core/technique_table.h"

namespace battle {

inline side other_side(side s) {
  return s == side::party ? side::enemy : side::party;
}

// One side of the battle seen through references into the state: the fighting party monster (its
// record and its slot's entries) or the opponent.
struct fighter {
  side who;
  int species;
  std::string name;
  int64_t max_hp;
  int64_t attack;
  int64_t defence;
  int64_t intelligence;
  int64_t dexterity;
  int64_t luck;
  hp_value& hp;
  std::array<bool, condition_count>& status;
  std::array<uint8_t, condition_count>& turns;
  int16_t& attack_stage;
  int16_t& defence_stage;
  int16_t& accuracy_stage;
  int16_t& evasion_stage;
};
fighter fighter_of(core::game& g, battle_state& b, side who);

// The working values of one action; they die with it.
struct action {
  side user;
  int technique_id;
  const core::technique_entry& technique;
  int32_t damage = 0;
  hp_value hp_before = 0;
  hp_value hp_after = 0;
};

// The sets of effect codes that steer the action.
bool is_self_directed(int effect);
bool is_target_code(int effect);
bool prints_damage_line(int effect);
bool has_damage_formula(int effect);

// Accuracy with the user's dexterity and the target's luck and both stages; a self-directed
// technique counts only the user's accuracy stage. Darkness halves it.
int16_t hit_chance(int accuracy, bool self_directed, int64_t dexterity_a, int64_t luck_d,
                   int accuracy_stage_a, int evasion_stage_d, bool darkness_a);

struct attack_defence {
  int32_t attack_value = 0;
  int32_t defence_value = 0;
};
// The values the damage formula divides, defence stage of the target included (never below 1).
attack_defence attack_and_defence(const core::technique_entry& t, const fighter& a, const fighter& d);

// The damage of a code that has a formula, before the burn; r is the action's damage draw.
int32_t formula_damage(int effect, const attack_defence& v, int32_t stage, int32_t power, const fighter& a,
                       const fighter& d, float r);
// A burned user strikes with three quarters of its damage.
int32_t burned_damage(int32_t damage);

// Where the frames of an animation over a monster of this species go, with the sprite's left edge
// at base_x and its feet on the ground line.
struct point {
  int16_t x;
  int16_t y;
};
point animation_position(int species, int base_x);

// A uniform draw held in single precision, never rounded up to 1.
float single_draw(core::game& g);

// A 16-bit result kept inside its range instead of wrapping.
int16_t clamp16(int64_t value);
void lower_hp(hp_value& hp, int64_t amount);

}  // namespace battle

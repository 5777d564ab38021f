// One use of a technique: the action line, the hit test, the animation, the damage and its line,
// the effect, and the HP count-down. Both sides run it with the roles of user and target swapped.
#pragma once

#include <cstdint>

#include "battle/battle_fighter.h"
#include "battle/battle_state.h"
#include "core/technique_table.h"

namespace battle {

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

// A uniform draw held in single precision, never rounded up to 1.
float single_draw(core::game& g);

// A 16-bit result kept inside its range instead of wrapping.
int16_t clamp16(int64_t value);

// The whole action of one side; its caller runs the hand-over after it.
void resolve_technique(core::game& g, battle_state& b, side user, int technique_id);

}  // namespace battle

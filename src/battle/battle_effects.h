// What a technique does besides its damage: stages, status conditions, the flinch, the critical
// hit, healing, recoil, draining and the instant knock-out.
#pragma once

#include "battle/battle_fighter.h"

namespace battle {

// Starting turn count of a condition each time it is set.
int starting_turns(condition c);

// Runs after a hit and its damage line; lines it reports wait in effect_line1 and effect_line2
// unless the effect prints them at once.
void apply_technique_effect(core::game& g, battle_state& b, action& act);

}  // namespace battle

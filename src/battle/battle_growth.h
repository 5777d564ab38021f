// What a beaten opponent gives: its experience value, the catch of a wild one, the level-ups with
// their gains, learning and forgetting techniques, the evolution, and the Z presses that
// acknowledge each of them.
#pragma once

#include "battle/battle_message.h"
#include "battle/battle_state.h"

namespace battle {

// The experience the current opponent yields, a whole number.
core::fixed4 experience_value(const battle_state& b);
// The Z press on the defeat lines: experience, the catch and every level-up it pays for.
void give_victory_rewards(core::game& g, battle_state& b);
// One acknowledgement per frame, in the order level-up, catch, evolution.
void acknowledge_rewards(core::game& g, battle_state& b);
// Teaches the technique in that column of the fighting monster's learnset row, opening the
// forget menu when all five slots are filled.
void learn_technique(core::game& g, battle_state& b, int16_t column);

// Blocks until Z goes down with its latch clear; a Z held from an earlier press must be let go.
void wait_for_fresh_z_press(core::game& g, int32_t poll_ms);

}  // namespace battle

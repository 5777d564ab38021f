// The status conditions at the start of each side's turn, the opponent's whole turn and the
// hand-overs between the turns.
#pragma once

#include <cstdint>

#include "battle/battle_state.h"

namespace battle {

void party_status_phase(core::game& g, battle_state& b);
void hand_over_after_player(core::game& g, battle_state& b);
// The opponent's whole turn: its status phase, its action and the hand-over back.
void enemy_phase(core::game& g, battle_state& b);

void enemy_status_phase(core::game& g, battle_state& b);
// The opponent's pick among its filled technique slots, after its pause; 0 when it has none.
int choose_enemy_technique(core::game& g, battle_state& b);
void hand_over_after_enemy(core::game& g, battle_state& b);

// What a confused monster deals itself, from its own attack and defence and a single-precision draw.
int64_t confusion_damage(int64_t attack, int64_t defence, float r);

}  // namespace battle

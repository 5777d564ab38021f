// The phases the frame hands control to: rewards, status conditions, fainting, victory, the
// actions of both sides and the turn hand-overs. A phase that can end the battle says where the
// game goes next.
#pragma once

#include <optional>

#include "battle/battle_growth.h"
#include "battle/battle_state.h"
#include "battle/battle_victory.h"

namespace battle {

void party_status_phase(core::game& g, battle_state& b);

// One use of a technique by either side.
void resolve_technique(core::game& g, battle_state& b, side user, int technique_id);
void hand_over_after_player(core::game& g, battle_state& b);
// The opponent's whole turn: its status phase, its action and the hand-over back.
void enemy_phase(core::game& g, battle_state& b);

}  // namespace battle

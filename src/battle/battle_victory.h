// How a battle ends: the fighting monster's fall and replacement, the wipe-out, the beaten
// opponent's defeat lines, the next opponent of a series, the result lines and the exits.
#pragma once

#include <optional>

#include "battle/battle_state.h"

namespace battle {

// Does not come back when the party is wiped out: the game is over.
std::optional<core::next_screen> faint_phase(core::game& g, battle_state& b);
// A value when the battle is left.
std::optional<core::next_screen> victory_phase(core::game& g, battle_state& b);
// The opponent of series_opponents at series_position steps in.
void bring_in_next_opponent(core::game& g, battle_state& b);

// The steps every hand-over from the battle window to the main window shares.
void leave_battle_window(core::game& g);

}  // namespace battle

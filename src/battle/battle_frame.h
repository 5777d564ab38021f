// The battle's frames: the fixed head and end, the phases in their order, the menu box with its
// three menus, running away, and the way back to the main window.
#pragma once

#include <optional>

#include "battle/battle_state.h"

namespace battle {

// Runs frames until an exit says where the game goes next.
core::next_screen run_battle_frames(core::game& g, battle_state& b);
// One frame; a value when the battle is over.
std::optional<core::next_screen> battle_frame(core::game& g, battle_state& b);

}  // namespace battle

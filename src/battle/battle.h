// The battle: entered from the map (or the champion reveal) with a place number.
#pragma once

#include "core/game.h"

namespace battle {

core::next_screen run_battle(core::game& g, core::place_number place);

}  // namespace battle

// The story scenes.
#pragma once

#include "core/game.h"

namespace story {

// New game: the guide's pages and the starter choice; ends in the main loop.
core::next_screen run_opening(core::game& g);
// Played by the main loop while scene_pending is set.
core::next_screen play_gift_scene(core::game& g);

}  // namespace story

// The story scenes.
#pragma once

#include "core/game.h"

namespace story {

// New game: the guide's pages and the starter choice; ends in the main loop.
core::next_screen run_opening(core::game& g);
// Played by the main loop while scene_pending is set.
core::next_screen play_gift_scene(core::game& g);

// The scenes a battle hands over to directly.
enum scene_id : int {
  scene_colosseum_victory = 1,
  scene_champion_reveal = 2,
  scene_champion_defeat = 3,
  scene_final_victory = 4,
};
core::next_screen run_scene(core::game& g, int scene);
// A lost battle: the game-over window's sound, eight seconds, and the end of the program.
[[noreturn]] void end_game_over(core::game& g);

}  // namespace story

// The story scenes.
#pragma once

#include "core/game.h"

namespace story {

// New game: the guide's pages and the starter choice; ends in the main loop.
core::next_screen run_opening(core::game& g);

// Played by the main loop while scene_pending is set: the tournament gift of gift_type 1..4; the
// fourth goes on to the colosseum permission.
core::next_screen play_gift_scene(core::game& g);
core::next_screen play_colosseum_permission_scene(core::game& g);
// After the thirtieth colosseum win: the earth dragon as the reward.
core::next_screen play_colosseum_victory_scene(core::game& g);

// After the level-5 tournament: the guide is the champion; ends in the champion battle (place 20).
core::next_screen play_champion_reveal_scene(core::game& g);
// After the champion battle: the true form; the breeder level goes back to 6.
core::next_screen play_champion_defeat_scene(core::game& g);
// After the final battle; hands over to the ending.
core::next_screen play_final_victory_scene(core::game& g);

// The credits roll on the ending window until the player closes it.
[[noreturn]] void run_ending(core::game& g);

core::next_screen run_scene(core::game& g, core::scene_id scene);
// A lost battle: the game-over window with its picture and sound, eight seconds, and the end of
// the program.
[[noreturn]] void end_game_over(core::game& g);

}  // namespace story

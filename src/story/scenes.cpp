#include "core/services.h"
#include "story/story.h"

namespace story {

// The milestone scenes are not in the game yet: the road goes back to the menu.
core::next_screen run_scene(core::game&, int) { return {}; }

void end_game_over(core::game&) { throw core::program_end{0}; }

}  // namespace story

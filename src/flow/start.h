// Start-up, the title menu, the main loop with its menu, and the hand-over between screens.
#pragma once

#include "core/game.h"

namespace flow {

// The whole run: start-up, the title, then screen after screen until the program ends. Returns the
// program's exit code (0 for quit and the close box, 1 for a damaged save).
int run_program(core::game& g);

// The title menu: new game, continue or quit. Returns where the game goes next.
core::next_screen run_title(core::game& g);
// The hub: runs frames of the main menu until a screen hands over to something else than the
// main loop (a battle, a scene), and returns that.
core::next_screen run_main_loop(core::game& g);
// One pass of the main menu; returns the hand-over of the screen it opened, if any.
core::next_screen update_main_menu(core::game& g);
// Runs hand-overs until the program ends: every screen returns where the game goes next, so any
// number of trips runs in constant stack.
void run_screens(core::game& g, core::next_screen next);

// The close handler of every window: closes the music and ends the program.
void form_unload(core::game& g, platform::window_id which);

}  // namespace flow

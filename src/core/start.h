// Start-up, the title menu, the main loop with its menu, and the hand-over between screens.
#pragma once

#include "core/game.h"

namespace core {

// The whole run: start-up, the title, then screen after screen until the program ends. Returns the
// program's exit code (0 for quit and the close box, 1 for a damaged save).
int run_program(game& g);

// The title menu: new game, continue or quit. Returns where the game goes next.
next_screen run_title(game& g);
// The hub: runs frames of the main menu until a screen hands over to something else than the
// main loop (a battle, a scene), and returns that.
next_screen run_main_loop(game& g);
// One pass of the main menu; returns the hand-over of the screen it opened, if any.
next_screen update_main_menu(game& g);
// Runs hand-overs until the program ends: every screen returns where the game goes next, so any
// number of trips runs in constant stack.
void run_screens(game& g, next_screen next);

// The close handler of every window: closes the music and ends the program.
void form_unload(game& g, platform::window_id which);

}  // namespace core

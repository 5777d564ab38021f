// The screens the main menu opens. Each ends by saying where the game goes next, except the
// guide's tip, which returns into the menu pass that opened it.
#pragma once

#include "core/game.h"

namespace screens {

core::next_screen show_party(core::game& g);
core::next_screen show_world_map(core::game& g);
core::next_screen load_game(core::game& g);
core::next_screen show_storage(core::game& g);
core::next_screen save_game(core::game& g);
void show_guide_tip(core::game& g);

// Reads the three save files into the party, storage and breeder level and rebuilds the place
// statuses; a damaged save ends the program with an error report. False, with the game unchanged,
// when another copy of the game kept the save folder in use (the player has been told), or when a
// file is gone since the presence test (the refusal sound has played).
bool read_save_data(core::game& g);

// Whether all three save files are there, for continue and load. A save that a crash left
// committed but not in place is finished first; one that cannot be ends the program with a report.
// False too when another copy of the game kept the save folder in use, after telling the player.
bool save_files_exist(core::game& g);

}  // namespace screens

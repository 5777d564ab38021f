// The pictures of the windows: loaded from Art/ at start-up, or made blank for tests.
#pragma once

#include <string>

#include "core/game.h"

namespace core {

// Every picture file the game draws, relative to the working directory.
std::string art_path(const std::string& name);   // "Art/<name>.png"
std::string monster_sheet_path(int species_id);  // "Art/monster/<id>.png"
std::string atack_strip_path(int index);         // "Art/atack/<id>.png"

// Loads every picture into the windows and sheets; throws platform::picture_error naming the first
// file that is missing or unreadable.
void load_art(game& g);
// Sheets of the right sizes on white with all-black masks and plain backgrounds, for tests.
void make_blank_art(game& g);

}  // namespace core

#include "core/species_sizes.h"

namespace core {

// Filled from the species table once it is in.
bool species_has_sheet(int) { return false; }
int species_sheet_width(int) { return 0; }
int species_sprite_height(int) { return 0; }

}  // namespace core

// The sprite-sheet widths and band heights of each species.
#include "core/species_sizes.h"

#include "core/species_table.h"

namespace core {

bool species_has_sheet(int id) {
  return !species_of(id).name.empty();
}

int species_sheet_width(int id) {
  // These three sheets were drawn narrower than the sprite rectangle the game draws from them.
  switch (id) {
    case 58:
      return 80;
    case 87:
      return 78;
    case 92:
      return 32;
    default:
      return species_of(id).sprite_width;
  }
}

int species_sprite_height(int id) {
  return species_of(id).sprite_height;
}

}  // namespace core

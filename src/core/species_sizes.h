// What the art needs to know of a species: whether it has a sheet, how wide the sheet is (three
// sheets are narrower than their sprites), and the sprite height (the sheet's band).
#pragma once

namespace core {

bool species_has_sheet(int id);
int species_sheet_width(int id);
int species_sprite_height(int id);

}  // namespace core

// The game's default pictures.
#pragma once

#include <string>

#include "core/art_catalogue.h"
#include "draw.h"

namespace artgen {

// Writes root/Art/... : every picture the game loads.
void write_pictures(const std::string& root);

// The pieces, each at the size the game draws it.
platform::surface make_title();
platform::surface make_main_background();
platform::surface make_dark_panel(int w, int h, uint32_t seed);  // message and battle frames, white text
platform::surface make_light_panel(int w, int h);                // the upper panel, black text
platform::surface make_gameover();
canvas make_guide();
canvas make_cursor_sheet_picture();
platform::surface make_point_sheet();
canvas make_status_icons();
canvas make_hp_frame();
canvas make_hp_bar();
canvas make_fainted_mark();
platform::surface make_world_map();                                 // with its all-white mask
platform::surface make_battle_background(int index, int w, int h);  // 0..7, rising danger

// Monsters: the sprite at its sheet's width x sprite_height.
canvas make_monster(int species_id);
// Animation strips: frames 0..last_frame of a technique, or a status condition's strip by its id.
platform::surface make_technique_strip(int technique_id);
platform::surface make_status_strip(int index);

}  // namespace artgen

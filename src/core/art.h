// The pictures of the windows: loaded from Art/ under the run folder, or made blank for tests.
// Pictures that only battles and the game over show are read when first needed, and a battle's
// strips are let go when it ends, so neither start-up nor memory pays for all of them.
#pragma once

#include <string>

#include "core/art_catalogue.h"
#include "core/game.h"
#include "core/technique_table.h"
#include "platform/image.h"

namespace core {

// An animation strip: frame f is strip_band pixels square at x = strip_pitch * f, its mask strip_band
// rows lower; the gap between frames is never drawn.
inline constexpr int strip_band = 94;
inline constexpr int strip_pitch = 96;
// A strip of `frames` frames ends at its last frame's right edge.
constexpr int strip_width(int frames) {
  return strip_pitch * (frames - 1) + strip_band;
}

// A strip by its index in Art/atack/ and the frames an animation shows of it.
struct animation_strip {
  int id;
  int frames;
};
// The status conditions' own strips, numbered after the techniques' strips.
inline constexpr animation_strip burn_strip{200, 6};
inline constexpr animation_strip poison_strip{201, 7};
inline constexpr animation_strip paralysis_strip{202, 7};
inline constexpr animation_strip sleep_strip{203, 11};
inline constexpr animation_strip status_strips[] = {burn_strip, poison_strip, paralysis_strip, sleep_strip};
// A technique's strip, with every frame from 0 to its last.
inline animation_strip technique_strip(int id) {
  return {id, technique_of(id).last_frame + 1};
}

// Every picture file the game draws, relative to the run folder.
std::string art_path(const std::string& name);   // "Art/<name>.png"
std::string monster_sheet_path(int species_id);  // "Art/monster/<id>.png"
std::string atack_strip_path(int index);         // "Art/atack/<id>.png"

// The size the game expects of a species' sheet and of an animation strip (a technique's or a
// status condition's); art_size gives the named pictures'.
platform::picture_size monster_sheet_size(int species_id);
platform::picture_size atack_strip_size();

// Loads, through `loader` (kept for the pictures read later), the pictures of the title, the main window and
// the battle's panels, and checks the header of every picture read later, so a missing or wrongly sized
// picture stops the game at start-up; throws platform::picture_error naming the file (with the size found and
// the size expected).
void load_art(game& g, const platform::picture_loader& loader);
// The same in two steps, so the title shows at once: the title's own pictures now, the rest on a
// thread of its own. finish_loading_art waits for the rest and throws its error; it must be called
// before anything but the title is drawn.
void start_loading_art(game& g, const platform::picture_loader& loader);
void finish_loading_art(game& g);
// Throws the rest's error as soon as it is known (the title calls it every frame).
void report_loading_art_error(game& g);
// Sheets of the right sizes on white with all-black masks and plain backgrounds, for tests.
void make_blank_art(game& g);

// Technique or status strip `index`, read on its first use in a battle.
const platform::surface& atack_strip(game& g, int index);
// Puts the battle background `name` ("pic_back1".."pic_back_decisive") on the battle window.
void set_battle_background(game& g, const std::string& name);
// A battle is over: the strips it read are let go.
void drop_battle_pictures(game& g);
// Puts the game-over picture on its window.
void set_game_over_picture(game& g);

}  // namespace core

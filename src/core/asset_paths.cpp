// The music and sound files' paths, one name per role.
#include "core/asset_paths.h"

#include "core/technique_table.h"

namespace core {

// Turns roles and technique ids into file paths: the two lists gather the header's constants, and
// every_sound_path adds a technique_sound path for each id. An id is not checked against the table
// here.
std::string technique_sound(int id) {
  return "Sound/Atack/" + std::to_string(id) + ".wav";
}

std::vector<std::string> every_music_path() {
  return {music::field,     music::wild_battle, music::tournament,   music::fanfare, music::champion,
          music::colosseum, music::rare,        music::final_battle, music::ending};
}

std::vector<std::string> every_sound_path() {
  std::vector<std::string> paths = {sound::confirm,      sound::cursor,          sound::cancel,
                                    sound::refused,      sound::saved,           sound::level_up,
                                    sound::warp_habitat, sound::warp_tournament, sound::warp_special,
                                    sound::game_over,    sound::sleep,           sound::poison,
                                    sound::burn};
  // Ids start at 1, passing over row 0; the bound is a row count, so the last id is one below it.
  for (int id = 1; id < technique_table_rows; ++id) paths.push_back(technique_sound(id));
  return paths;
}

}  // namespace core

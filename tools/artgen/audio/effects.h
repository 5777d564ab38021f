// The sound effects: the menu sounds, the event sounds and one sound per technique.
#pragma once

#include <string_view>

#include "audio/synth.h"

namespace artgen::audio {

inline constexpr int effect_rate = 22050;

buffer confirm_sound();
buffer cursor_sound();
buffer cancel_sound();
buffer refused_sound();
buffer saved_sound();
buffer level_up_sound();
buffer warp_sound();             // into a habitat
buffer tournament_warp_sound();  // into a tournament
buffer arena_warp_sound();       // into the colosseum or the final battle
buffer game_over_sound();

buffer sleep_sound();
buffer poison_sound();
buffer burn_sound();

// What a technique's sound is made from: its table row (attribute and effect codes as in the
// technique table).
struct technique_traits {
  int id;
  std::string_view name;
  int attribute;
  int effect;
  int power;
  int last_frame;
};
buffer technique_sound(const technique_traits& t);

}  // namespace artgen::audio

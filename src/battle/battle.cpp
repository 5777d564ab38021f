// The battle from its set-up to the exit that says where the game goes next.
#include "battle/battle.h"

#include "battle/battle_frame.h"
#include "battle/battle_setup.h"
#include "core/art.h"

namespace battle {

core::next_screen run_battle(core::game& g, core::place_number place) {
  battle_state b;
  set_up_battle(g, b, place);
  const core::next_screen next = run_battle_frames(g, b);
  core::drop_battle_pictures(g);
  return next;
}

}  // namespace battle

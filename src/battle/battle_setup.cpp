#include "battle/battle.h"

namespace battle {

core::next_screen run_battle(core::game&, int) { return {}; }

}  // namespace battle

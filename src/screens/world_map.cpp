#include "screens/screens.h"

namespace screens {

core::next_screen show_world_map(core::game&) { return {}; }

}  // namespace screens

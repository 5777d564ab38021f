#include "screens/screens.h"

namespace screens {

core::next_screen load_game(core::game&) { return {}; }
core::next_screen save_game(core::game&) { return {}; }
void read_save_data(core::game&) {}

}  // namespace screens

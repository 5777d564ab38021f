#include "screens/screens.h"

namespace screens {

core::next_screen show_storage(core::game&) { return {}; }

}  // namespace screens

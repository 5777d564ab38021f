#include "screens/screens.h"

namespace screens {

void show_guide_tip(core::game&) {}

}  // namespace screens

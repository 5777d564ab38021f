#include "screens/screens.h"

namespace screens {

// The party screen is not built yet: back to the main loop at once.
core::next_screen show_party(core::game&) { return {}; }

}  // namespace screens

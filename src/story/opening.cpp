#include "story/story.h"

namespace story {

core::next_screen run_opening(core::game&) { return {}; }

}  // namespace story

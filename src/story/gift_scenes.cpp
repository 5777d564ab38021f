#include "story/story.h"

namespace story {

core::next_screen play_gift_scene(core::game& g) {
  g.scene_pending = false;
  return {};
}

}  // namespace story

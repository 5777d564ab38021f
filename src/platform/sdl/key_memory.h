// The rules by which the real host reads the six keys, kept apart from SDL so they can be tested:
// a key reads as pressed since the previous query when a key-down event for it arrived meanwhile,
// and the query consumes that. Without the keyboard focus every key reads up and what was pressed
// is forgotten, so keys typed into other programs never act in the game.
#pragma once

#include <array>

#include "platform/host.h"

namespace platform {

class key_memory {
 public:
  void key_went_down(key k) { pressed_[static_cast<int>(k)] = true; }
  void focus_lost() { pressed_.fill(false); }

  host::key_reading read(key k, bool focused, bool down_now) {
    if (!focused) {
      focus_lost();
      return {};
    }
    bool& pressed = pressed_[static_cast<int>(k)];
    const host::key_reading r{down_now, pressed};
    pressed = false;
    return r;
  }

 private:
  std::array<bool, key_count> pressed_{};
};

}  // namespace platform

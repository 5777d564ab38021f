// Random keys for long runs over the whole game: each frame every key may go down for the frame,
// go down and stay down a while, or stay as it is.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "platform/headless/headless_host.h"

namespace test_support {

inline constexpr uint32_t random_key_frame_ms = 90;

// Scripts `frames` frames of random keys on `host` from time 0.
inline void script_random_keys(platform::headless_host& host, std::mt19937& draw, uint32_t frames) {
  using platform::key;
  constexpr uint32_t frame_ms = random_key_frame_ms;
  constexpr std::array<key, platform::key_count> keys = {key::confirm_key, key::cancel_key, key::left,
                                                         key::up,          key::right,      key::down};
  std::array<uint32_t, platform::key_count> held_until{};
  std::uniform_int_distribution<int> percent(0, 99), hold_frames(2, 12), offset(0, frame_ms - 1);
  for (uint32_t f = 0; f < frames; ++f) {
    const uint32_t t = f * frame_ms;
    for (size_t k = 0; k < keys.size(); ++k) {
      if (t < held_until[k]) continue;
      const int p = percent(draw);
      // Z often enough to turn pages and confirm, the rest less so.
      const int tap_chance = k == 0 ? 25 : k == 1 ? 8 : 10;
      if (p < tap_chance) {
        host.tap(keys[k], t + static_cast<uint32_t>(offset(draw)), 1 + static_cast<uint32_t>(offset(draw)));
      } else if (p < tap_chance + 2) {
        held_until[k] = t + frame_ms * static_cast<uint32_t>(hold_frames(draw));
        host.press(keys[k], t);
        host.release(keys[k], held_until[k]);
      }
    }
  }
}

}  // namespace test_support

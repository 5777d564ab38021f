// A surface of seeded random opaque pixels: a background on which every copy and blend shows.
#pragma once

#include <random>

#include "platform/surface.h"

namespace test_support {

inline platform::surface noise(int w, int h, unsigned seed) {
  std::mt19937 gen(seed);
  platform::surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.set(x, y, 0xFF000000u | (gen() & 0xFFFFFF));
  return s;
}

}  // namespace test_support

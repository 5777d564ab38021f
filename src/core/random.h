// The game's one random generator: uniform draws in [0, 1). It starts from a fixed state, so until
// the first battle seeds it from the clock every start draws the same sequence.
#pragma once

#include <cstdint>

namespace core {

class random_source {
 public:
  static constexpr uint64_t start_seed = 0x5157494c4c4f4d41ULL;

  void seed(uint64_t value);
  // Uniform in [0, 1).
  double draw();
  // A choice among n: the integer part of draw() x n, in 0..n-1.
  int64_t choose(int64_t n) { return static_cast<int64_t>(draw() * static_cast<double>(n)); }

 private:
  uint64_t state_ = start_seed;
};

}  // namespace core

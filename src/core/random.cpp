// The game's one random generator.
#include "core/random.h"

namespace core {

void random_source::seed(uint64_t value) {
  state_ = value;
}

double random_source::draw() {
  // splitmix64: small, fast and well mixed; 53 bits make the double.
  state_ += 0x9e3779b97f4a7c15ULL;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace core

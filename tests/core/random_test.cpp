// Tests of the random generator's range and repeatability.
#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace core {
namespace {

std::vector<double> draws(random_source& r, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(r.draw());
  return out;
}

TEST(random_source, draws_lie_in_unit_interval) {
  random_source r;
  for (uint64_t seed : {uint64_t{0}, uint64_t{1}, ~uint64_t{0}, random_source::start_seed}) {
    r.seed(seed);
    double low = 1, high = 0;
    for (double d : draws(r, 20000)) {
      ASSERT_GE(d, 0.0);
      ASSERT_LT(d, 1.0);
      low = std::min(low, d);
      high = std::max(high, d);
    }
    // Spread over the whole interval, not stuck in a corner.
    EXPECT_LT(low, 0.01) << seed;
    EXPECT_GT(high, 0.99) << seed;
  }
  for (int i = 0; i < 1000; ++i) {
    const int64_t c = r.choose(7);
    ASSERT_GE(c, 0);
    ASSERT_LT(c, 7);
  }
}

TEST(random_source, sequence_repeats_from_the_same_state) {
  random_source a, b;
  const std::vector<double> first = draws(a, 50);
  EXPECT_EQ(draws(b, 50), first);  // every start draws the same until a battle seeds it

  a.seed(random_source::start_seed);
  EXPECT_EQ(draws(a, 50), first);

  a.seed(12345);
  b.seed(12345);
  const std::vector<double> seeded = draws(a, 50);
  EXPECT_EQ(draws(b, 50), seeded);
  EXPECT_NE(seeded, first);
}

}  // namespace
}  // namespace core

// Tests of half-to-even rounding and the exact fixed-point numbers.
#include "core/numbers.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Compares the rounding helpers and fixed4, whose raw value counts ten-thousandths, with exact
// results rather than within a tolerance.
TEST(numbers, rounding_halves_go_to_even) {
  struct row {
    double in;
    int64_t out;
  };
  for (row r : {row{30.5, 30}, row{91.5, 92}, row{0.5, 0}, row{1.5, 2}, row{-2.5, -2}, row{2.4999, 2}})
    EXPECT_EQ(round_half_even(r.in), r.out) << r.in;
  EXPECT_EQ(int_part(2.9), 2);
  // The integer part goes down to the next lower integer, so -0.1 gives -1 where plain truncation
  // would give 0.
  EXPECT_EQ(int_part(-0.1), -1);
}

TEST(numbers, fixed_point_is_exact_in_decimal) {
  // 8000 x 1.58 is 12640 exactly; 20 x 1.1 x 1.1 is 24.2 exactly.
  EXPECT_EQ(fixed4(8000).times_hundredths(158), fixed4(12640));
  EXPECT_EQ(fixed4(20).times_hundredths(110).times_hundredths(110), fixed4::from_raw(242000));
  EXPECT_EQ(fixed4::from_raw(5).times_hundredths(50), fixed4::from_raw(2));   // 0.00025 -> 0.0002
  EXPECT_EQ(fixed4::from_raw(15).times_hundredths(50), fixed4::from_raw(8));  // 0.00075 -> 0.0008
  EXPECT_EQ((fixed4(7) / fixed4(2)).to_string(), "3.5");
  EXPECT_EQ(fixed4(9800000000LL).to_string(), "9800000000");
  EXPECT_EQ(fixed4::from_raw(-12345).to_string(), "-1.2345");
}

TEST(numbers, fixed_point_saturates_instead_of_wrapping) {
  const fixed4 big = fixed4::from_raw(fixed4::raw_max / 2);
  // Three times half of raw_max is about 1.5 times the limit, so the product must clamp. The sums
  // below reach both limits by repeated steps instead.
  EXPECT_EQ(big.times_hundredths(300).raw(), fixed4::raw_max);
  EXPECT_EQ((big + big + big).raw(), fixed4::raw_max);
  EXPECT_EQ((fixed4(0) - big - big - big).raw(), fixed4::raw_min);
}

}  // namespace
}  // namespace core

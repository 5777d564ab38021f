// The game's numbers: whole-number conversions that round half to even, the integer part, and a
// fixed-point value with four decimals held in 64 bits, whose arithmetic is exact in decimal.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace core {

// Nearest whole number, halves to the even neighbour (30.5 -> 30, 91.5 -> 92).
int64_t round_half_even(double value);
// Largest whole number not above the value (the game's "integer part").
int64_t int_part(double value);

// A number with exactly four decimals, stored as value x 10000 in 64 bits. Every operation is
// exact in decimal and rounds to four decimals half to even where a result has more. Results
// that would leave the 64-bit range saturate at its ends instead of wrapping: long colosseum play
// can push experience thresholds that far, and a stuck threshold is better than a negative one.
class fixed4 {
 public:
  static constexpr int64_t scale = 10000;
  static constexpr int64_t raw_max = std::numeric_limits<int64_t>::max();
  static constexpr int64_t raw_min = std::numeric_limits<int64_t>::min();

  constexpr fixed4() = default;
  constexpr fixed4(int64_t whole) : raw_(saturate_mul(whole, scale)) {}  // NOLINT: numbers read naturally
  static constexpr fixed4 from_raw(int64_t raw) {
    fixed4 f;
    f.raw_ = raw;
    return f;
  }
  // The nearest four-decimal value to a double, halves to even.
  static fixed4 from_double(double value);

  constexpr int64_t raw() const { return raw_; }
  double to_double() const { return static_cast<double>(raw_) / scale; }
  // Whole number, halves to even.
  int64_t rounded() const;
  // Largest whole number not above the value.
  int64_t floor() const;
  bool is_whole() const { return raw_ % scale == 0; }

  friend fixed4 operator+(fixed4 a, fixed4 b);
  friend fixed4 operator-(fixed4 a, fixed4 b);
  friend fixed4 operator*(fixed4 a, fixed4 b);
  // a / b rounded to four decimals half to even; b must not be 0.
  friend fixed4 operator/(fixed4 a, fixed4 b);
  fixed4& operator+=(fixed4 b) { return *this = *this + b; }
  fixed4& operator-=(fixed4 b) { return *this = *this - b; }
  // The value times factor/100 exactly (growth factors such as 1.58 are given as 158).
  fixed4 times_hundredths(int64_t factor_x100) const;

  friend constexpr auto operator<=>(fixed4 a, fixed4 b) = default;
  friend constexpr bool operator==(fixed4 a, fixed4 b) = default;

  // Plain decimal: digits of the whole part, then "." and the decimals without trailing zeros
  // when the value is not whole ("-12", "3.5").
  std::string to_string() const;

 private:
  static constexpr int64_t saturate_mul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? raw_min : raw_max;
    return r;
  }
  int64_t raw_ = 0;
};

}  // namespace core

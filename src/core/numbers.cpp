// Rounding half to even and the exact four-decimal fixed-point arithmetic.
#include "core/numbers.h"

#include <cmath>
#include <stdexcept>

namespace core {

// Converts doubles to whole numbers and does the fixed4 arithmetic on raw values. The operators
// work in 128 bits, round through divide_half_even where digits are lost, and pass through
// clamp_wide on the way back to 64 bits, so an overflow saturates.
int64_t round_half_even(double value) {
  return static_cast<int64_t>(std::nearbyint(value));
}

// Floors before the cast, which alone would cut toward zero: -2.5 gives -3, not -2.
int64_t int_part(double value) {
  return static_cast<int64_t>(std::floor(value));
}

namespace {

using wide = __int128;

int64_t clamp_wide(wide v) {
  if (v > static_cast<wide>(fixed4::raw_max)) return fixed4::raw_max;
  if (v < static_cast<wide>(fixed4::raw_min)) return fixed4::raw_min;
  return static_cast<int64_t>(v);
}

// n / d rounded half to even, d > 0.
wide divide_half_even(wide n, wide d) {
  wide q = n / d;
  wide r = n % d;
  // Division cuts toward zero, so -25000 / 10000 gives q -2, r -5000; this makes them -3 and 5000.
  // The tie then meets an odd q and rounds to -2, the even neighbour.
  if (r < 0) {  // make the remainder non-negative so the comparison below is one-sided
    r += d;
    q -= 1;
  }
  wide twice = 2 * r;
  if (twice > d || (twice == d && (q % 2 != 0))) q += 1;
  return q;
}

}  // namespace

fixed4 fixed4::from_double(double value) {
  double scaled = std::nearbyint(value * scale);
  // The negated test also catches NaN, which becomes raw_max. The limit lies just inside the
  // 64-bit range, so the cast below cannot overflow.
  if (!(scaled < 9.2e18)) return from_raw(raw_max);
  if (!(scaled > -9.2e18)) return from_raw(raw_min);
  return from_raw(static_cast<int64_t>(scaled));
}

int64_t fixed4::rounded() const {
  return static_cast<int64_t>(divide_half_even(raw_, scale));
}

int64_t fixed4::floor() const {
  int64_t q = raw_ / scale;
  if (raw_ % scale != 0 && raw_ < 0) q -= 1;
  return q;
}

fixed4 operator+(fixed4 a, fixed4 b) {
  return fixed4::from_raw(clamp_wide(wide{a.raw_} + b.raw_));
}
fixed4 operator-(fixed4 a, fixed4 b) {
  return fixed4::from_raw(clamp_wide(wide{a.raw_} - b.raw_));
}
// The raw product carries the scale twice, so one is divided out: 1.5 x 2.5 is 15000 x 25000 /
// 10000 = 37500, or 3.75.
fixed4 operator*(fixed4 a, fixed4 b) {
  return fixed4::from_raw(clamp_wide(divide_half_even(wide{a.raw_} * b.raw_, fixed4::scale)));
}
fixed4 operator/(fixed4 a, fixed4 b) {
  if (b.raw_ == 0) throw std::domain_error("fixed4 division by zero");
  wide n = wide{a.raw_} * fixed4::scale;
  wide d = b.raw_;
  // divide_half_even needs a positive divisor, so the sign moves to the numerator.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  return fixed4::from_raw(clamp_wide(divide_half_even(n, d)));
}

fixed4 fixed4::times_hundredths(int64_t factor_x100) const {
  return from_raw(clamp_wide(divide_half_even(wide{raw_} * factor_x100, 100)));
}

std::string fixed4::to_string() const {
  wide v = raw_;
  bool negative = v < 0;
  // Negated in 128 bits because raw_min has no positive counterpart in 64.
  if (negative) v = -v;
  auto whole = static_cast<unsigned long long>(v / scale);
  auto frac = static_cast<unsigned>(v % scale);
  std::string s = (negative ? "-" : "") + std::to_string(whole);
  if (frac != 0) {
    std::string f = std::to_string(frac);
    // Restores the leading zeros: 3.05 leaves frac 500, padded to "0500" and trimmed to "05".
    f.insert(0, 4 - f.size(), '0');
    while (f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return s;
}

}  // namespace core

#pragma once
// The decimal digits behind every number the program prints: the exact value
// of the binary number expanded to 18 significant digits (ties to even), then
// cut after the last printed digit with halves rounded away from zero. So an
// exact tie rounds away from zero (0.125 -> 0.13) while a double just below a
// tie rounds down (2.675 -> 2.67).

#include <array>
#include <cstdint>
#include <optional>

#include "numeric/extended_arithmetic.h"

namespace deckslab {

// value = 0.d1 d2 ... d18 x 10^exponent, digits as '0'..'9'. Zero has all
// digits '0' and exponent 0.
struct DecimalDigits {
  static constexpr int kCount = 18;
  std::array<char, kCount> digits{};
  int exponent = 0;
  bool negative = false;

  bool isZero() const { return digits[0] == '0'; }
};

DecimalDigits expandDecimal(Ext value);

// The same expansion as one integer, for a formatter that rounds it in
// integers rather than digit by digit: |value| = digits x 10^(exponent - 18),
// 10^17 <= digits < 10^18. Nothing for zero and for the magnitudes outside
// the reach of 128-bit arithmetic (denormals, the very large and very small),
// which expandDecimal works out the slow way.
struct DecimalInteger {
  std::uint64_t digits = 0;
  int exponent = 0;
  bool negative = false;
};
std::optional<DecimalInteger> expandDecimalInteger(Ext value);

// The first 18 significant digits of the exact value, cut rather than
// rounded: for a caller that must know what lies behind a rounded digit.
DecimalDigits cutDecimal(Ext value);

// Keeps the first `kept` significant digits, rounding half away from zero on
// the next one; the rest become '0'. A carry out of the first digit raises the
// exponent (9.995 kept to 3 becomes 0.100 x 10^2). kept <= 0 keeps nothing:
// the result is zero, or 0.1 x 10^(exponent + 1) when kept is 0 and the first
// digit is 5 or more.
DecimalDigits roundHalfAway(DecimalDigits d, int kept);
// The same on the caller's digits, which a formatter keeps in place.
void roundHalfAwayInPlace(DecimalDigits& d, int kept);

}  // namespace deckslab

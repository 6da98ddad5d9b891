#include "decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace deckslab {
namespace {

// to_chars with a precision prints the exact binary value correctly rounded
// (ties to even): "d.ddddddddddddddddde+XX" for 18 significant digits.
template <typename Float>
DecimalDigits expandWithToChars(Float value) {
  DecimalDigits d;
  d.digits.fill('0');
  d.negative = value < 0 || (value == 0 && std::signbit(value));
  if (value == 0) return d;

  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value < 0 ? -value : value, std::chars_format::scientific,
                              DecimalDigits::kCount - 1);
  const char* p = text;
  d.digits[0] = *p++;
  ++p;  // the point
  for (int i = 1; i < DecimalDigits::kCount; ++i) d.digits[i] = *p++;
  ++p;  // 'e'
  int exponent = 0;
  std::from_chars(*p == '+' ? p + 1 : p, result.ptr, exponent);
  d.exponent = exponent + 1;
  return d;
}

}  // namespace

DecimalDigits expandDecimal(long double value) { return expandWithToChars(value); }
DecimalDigits expandDecimal(double value) { return expandWithToChars(value); }

DecimalDigits roundHalfAway(DecimalDigits d, int kept) {
  if (kept >= DecimalDigits::kCount || d.isZero()) return d;
  if (kept < 0) {
    d.digits.fill('0');
    d.exponent = 0;
    return d;
  }
  bool roundUp = d.digits[kept] >= '5';
  for (int i = kept; i < DecimalDigits::kCount; ++i) d.digits[i] = '0';
  if (!roundUp) {
    if (kept == 0) d.exponent = 0;
    return d;
  }
  int i = kept - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {  // carried out of the first digit: 0.999.. -> 1.000..
    d.digits[0] = '1';
    ++d.exponent;
  }
  return d;
}

}  // namespace deckslab

#include "decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace deckslab {
namespace {

using u128 = unsigned __int128;

constexpr auto kPowersOfTen = [] {
  std::array<u128, 39> powers{};
  u128 p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();
constexpr u128 kLowest18Digits = kPowersOfTen[17];
constexpr u128 kBeyond18Digits = kPowersOfTen[18];

// a * b, or nothing when it does not fit 128 bits.
std::optional<u128> multiply(u128 a, u128 b) {
  u128 product;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

// round(m x 2^q x 10^k), ties to even, exactly in 128-bit integers; nothing
// when an operand does not fit.
std::optional<u128> scaledAndRounded(std::uint64_t m, int q, int k) {
  if (k < -38 || k > 38 || q <= -127 || q >= 127) return std::nullopt;
  std::optional<u128> numerator = multiply(m, k >= 0 ? kPowersOfTen[k] : 1);
  if (numerator && q > 0) numerator = multiply(*numerator, u128(1) << q);
  if (!numerator) return std::nullopt;
  u128 quotient, twiceRemainder, denominator;
  if (k >= 0) {  // a power of two below the line: shift
    if (q >= 0) return numerator;
    denominator = u128(1) << -q;
    quotient = *numerator >> -q;
    twiceRemainder = (*numerator & (denominator - 1)) << 1;
  } else {
    std::optional<u128> d = multiply(kPowersOfTen[-k], q < 0 ? u128(1) << -q : 1);
    if (!d || *d >> 126 != 0) return std::nullopt;
    denominator = *d;
    quotient = *numerator / denominator;
    twiceRemainder = (*numerator % denominator) * 2;
  }
  if (twiceRemainder > denominator || (twiceRemainder == denominator && (quotient & 1))) ++quotient;
  return quotient;
}

// The 18 digits by exact integer arithmetic, for the magnitudes a report
// prints; nothing for the rare others.
std::optional<DecimalDigits> expandExactly(long double magnitude) {
  // The x87 format: a 64-bit significand with its leading bit explicit, then
  // sign and 15-bit biased exponent; magnitude = m x 2^q.
  static_assert(std::numeric_limits<long double>::digits == 64);
  std::uint64_t m = 0;
  std::uint16_t biasedExponent = 0;
  std::memcpy(&m, &magnitude, sizeof m);
  std::memcpy(&biasedExponent, reinterpret_cast<const char*>(&magnitude) + sizeof m, sizeof biasedExponent);
  if (biasedExponent == 0) return std::nullopt;  // denormal
  const int binaryExponent = biasedExponent - 16383 + 1;  // magnitude in [2^(binaryExponent-1), 2^binaryExponent)
  int q = binaryExponent - 64;
  const int trailingZeros = __builtin_ctzll(m);
  m >>= trailingZeros;
  q += trailingZeros;
  // magnitude lies in [10^(D-1), 10^D) for D = this estimate or the next.
  int D = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521L)) + 1;
  for (int attempt = 0; attempt < 2; ++attempt, ++D) {
    std::optional<u128> n = scaledAndRounded(m, q, DecimalDigits::kCount - D);
    if (!n) return std::nullopt;
    if (*n >= kBeyond18Digits) continue;
    if (*n < kLowest18Digits) return std::nullopt;
    DecimalDigits d;
    std::uint64_t digits = static_cast<std::uint64_t>(*n);
    for (int i = DecimalDigits::kCount - 1; i >= 0; --i, digits /= 10) d.digits[i] = static_cast<char>('0' + digits % 10);
    d.exponent = D;
    return d;
  }
  return std::nullopt;
}

// to_chars with a precision prints the exact binary value correctly rounded
// (ties to even): "d.ddddddddddddddddde+XX" for 18 significant digits.
template <typename Float>
DecimalDigits expandWithToChars(Float magnitude) {
  DecimalDigits d;
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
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

DecimalDigits expandDecimal(long double value) {
  const bool negative = std::signbit(value);
  if (value == 0) {
    DecimalDigits zero;
    zero.digits.fill('0');
    zero.negative = negative;
    return zero;
  }
  const long double magnitude = negative ? -value : value;
  std::optional<DecimalDigits> exact = expandExactly(magnitude);
  DecimalDigits d = exact ? *exact : expandWithToChars(magnitude);
  d.negative = negative;
  return d;
}

DecimalDigits expandDecimal(double value) { return expandDecimal(static_cast<long double>(value)); }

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

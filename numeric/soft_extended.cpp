#include "numeric/soft_extended.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numeric/big_unsigned.h"

namespace deckslab {
namespace {

using u128 = unsigned __int128;

// A binary floating-point format as rounding sees it: how many significand
// bits, the exponent of the lowest bit of the smallest denormal, and the
// exponent of the highest bit of the largest finite number.
struct Format {
  int precision;
  int lowestBit;
  int highestBit;
};
constexpr Format kExtended{64, -16445, 16383};
constexpr Format kDouble{53, -1074, 1023};

constexpr int kExtendedBias = 16383;
constexpr unsigned kInfinityExponent = 0x7fff;

// A finite magnitude significand x 2^exponent, and its sign.
struct Unpacked {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

Unpacked unpack(ExtendedFields f) {
  const int biased = f.signAndExponent & 0x7fff;
  return {(f.signAndExponent & 0x8000u) != 0, f.significand, std::max(biased, 1) - kExtendedBias - 63};
}

// The same value with the significand's leading bit at bit 63 (not zero).
Unpacked normalized(Unpacked u) {
  const int shift = std::countl_zero(u.significand);
  return {u.negative, u.significand << shift, u.exponent - shift};
}

// A double's bits and back (std::bit_cast is missing from older libraries).
std::uint64_t bitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
double doubleOf(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::uint16_t signBit(bool negative) { return negative ? 0x8000u : 0u; }

SoftExtended signedZero(bool negative) { return SoftExtended::fromFields({0, signBit(negative)}); }
SoftExtended signedInfinity(bool negative) {
  return SoftExtended::fromFields({std::uint64_t{1} << 63, static_cast<std::uint16_t>(signBit(negative) | kInfinityExponent)});
}
SoftExtended notANumber() { return SoftExtended::fromFields({std::uint64_t{3} << 62, 0xffff}); }

int bitLength(u128 n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(n));
}

// The magnitude n x 2^exponent (n not zero), plus something below its lowest
// bit when `sticky`, rounded to nearest in `format` (ties to even), on the
// denormal grid where it is that small. The result is significand x
// 2^exponent with significand below 2^precision; `overflow` when it lies
// beyond the format's largest number.
struct Rounded {
  std::uint64_t significand;
  int exponent;
  bool overflow;
};

Rounded roundTo(const Format& format, u128 n, int exponent, bool sticky) {
  const int highestBit = exponent + bitLength(n) - 1;
  int lowestBit = std::max(highestBit - (format.precision - 1), format.lowestBit);
  const int shift = lowestBit - exponent;
  u128 kept;
  if (shift <= 0) {
    assert(!sticky);  // every caller passes at least one bit below the kept ones when something is lost
    kept = n << -shift;
  } else {
    bool half = false, rest = sticky;
    if (shift > 128) {
      kept = 0;
      rest = true;
    } else {
      kept = shift == 128 ? 0 : n >> shift;
      half = (n >> (shift - 1) & 1) != 0;
      rest = rest || (shift > 1 && (n << (129 - shift)) != 0);
    }
    if (half && (rest || (kept & 1) != 0)) ++kept;
    if (kept >> format.precision != 0) {
      kept >>= 1;
      ++lowestBit;
    }
  }
  const bool overflow = lowestBit + format.precision - 1 > format.highestBit;
  return {static_cast<std::uint64_t>(kept), lowestBit, overflow};
}

SoftExtended roundToExtended(bool negative, u128 n, int exponent, bool sticky) {
  if (n == 0) return signedZero(negative);
  const Rounded r = roundTo(kExtended, n, exponent, sticky);
  if (r.overflow) return signedInfinity(negative);
  if (r.significand == 0) return signedZero(negative);
  const bool normal = (r.significand >> 63) != 0;
  const auto biased = static_cast<std::uint16_t>(normal ? r.exponent + 63 + kExtendedBias : 0);
  return SoftExtended::fromFields({r.significand, static_cast<std::uint16_t>(signBit(negative) | biased)});
}

// Square root of n x 2^exponent, exponent even, 2^63 <= n < 2^65. The root
// of x = n x 2^62 (63 or 64 bits) comes from a double estimate, one Newton
// step and a final correction, all checked in integers, so the estimate
// only saves time; four more bits then follow digit by digit, for a root of
// 67 or 68 bits, and the remainder says whether it is exact.
SoftExtended rootOf(u128 n, int exponent) {
  const u128 x = n << 62;
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(x)));
  root = static_cast<std::uint64_t>((root + x / root) / 2);
  while (u128{root} * root > x) --root;
  while (u128{root + 1} * (root + 1) <= x) ++root;
  u128 wideRoot = root, remainder = x - u128{root} * root;
  for (int bit = 0; bit < 4; ++bit) {  // the next two bits of the radicand are zeros
    remainder <<= 2;
    const u128 trial = wideRoot << 2 | 1;
    wideRoot <<= 1;
    if (remainder >= trial) {
      remainder -= trial;
      wideRoot |= 1;
    }
  }
  return roundToExtended(false, wideRoot, (exponent - 70) / 2, remainder != 0);
}

}  // namespace

SoftExtended SoftExtended::fromDouble(double value) {
  const auto bits = bitsOf(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) return significand == 0 ? signedInfinity(negative) : notANumber();
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  return roundToExtended(negative, significand, std::max(biased, 1) - 1075, false);
}

SoftExtended SoftExtended::fromInteger(std::uint64_t magnitude, bool negative) {
  return roundToExtended(negative, magnitude, 0, false);
}

double SoftExtended::toDouble() const {
  const std::uint64_t sign = isNegative() ? std::uint64_t{1} << 63 : 0;
  if (isNaN()) return doubleOf(0x7ff8000000000000u | sign);
  const Unpacked u = unpack(fields_);
  const Rounded r = isInfinite() || isZero() ? Rounded{0, 0, isInfinite()} : roundTo(kDouble, u.significand, u.exponent, false);
  if (r.overflow) return doubleOf(0x7ff0000000000000u | sign);
  const bool normal = (r.significand >> 52) != 0;
  const std::uint64_t biased = normal ? static_cast<std::uint64_t>(r.exponent + 52 + 1023) : 0;
  return doubleOf(sign | biased << 52 | (r.significand & ((std::uint64_t{1} << 52) - 1)));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (b.isZero()) return a.isZero() ? signedZero(a.isNegative() && b.isNegative()) : a;
  if (a.isZero()) return b;
  Unpacked x = normalized(unpack(a.fields_)), y = normalized(unpack(b.fields_));
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) std::swap(x, y);
  // 62 spare bits below each significand; what falls off the smaller one
  // beyond them sets its lowest bit, which is all rounding needs to know.
  const u128 larger = u128{x.significand} << 62;
  u128 smaller = u128{y.significand} << 62;
  const int distance = x.exponent - y.exponent;
  if (distance >= 126) {
    smaller = 1;
  } else if (distance > 0) {
    const bool lost = (smaller & ((u128{1} << distance) - 1)) != 0;
    smaller = smaller >> distance | (lost ? 1 : 0);
  }
  const u128 sum = x.negative == y.negative ? larger + smaller : larger - smaller;
  if (sum == 0) return signedZero(false);
  return roundToExtended(x.negative, sum, x.exponent - 62, false);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.isNegative() != b.isNegative();
  const Unpacked x = unpack(a.fields_), y = unpack(b.fields_);
  return roundToExtended(negative, u128{x.significand} * y.significand, x.exponent + y.exponent, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const bool negative = a.isNegative() != b.isNegative();
  if (b.isZero()) return a.isZero() ? notANumber() : signedInfinity(negative);
  if (a.isZero()) return signedZero(negative);
  const Unpacked x = normalized(unpack(a.fields_)), y = normalized(unpack(b.fields_));
  // A quotient of 64 or 65 bits, then one bit more, so that at least one
  // bit lies below the 64 kept; the remainder says whether more follows.
  const u128 numerator = u128{x.significand} << 64;
  u128 quotient = numerator / y.significand;
  u128 twiceRemainder = (numerator % y.significand) << 1;
  quotient <<= 1;
  if (twiceRemainder >= y.significand) {
    twiceRemainder -= y.significand;
    quotient |= 1;
  }
  return roundToExtended(negative, quotient, x.exponent - y.exponent - 65, twiceRemainder != 0);
}

SoftExtended sqrt(SoftExtended x) {
  if (x.isZero()) return x;  // the square root of -0 is -0
  if (x.isNegative()) return notANumber();
  const Unpacked u = normalized(unpack(x.fields_));
  const bool odd = (u.exponent & 1) != 0;
  return rootOf(u128{u.significand} << (odd ? 1 : 0), u.exponent - (odd ? 1 : 0));
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  if (a.isNaN() || b.isNaN()) return std::partial_ordering::unordered;
  if (a.isZero() && b.isZero()) return std::partial_ordering::equivalent;
  if (a.isNegative() != b.isNegative()) return a.isNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
  // Same sign: the fields order magnitudes (the exponent first, then the
  // significand, whose stored leading bit is clear only for denormals).
  const auto magnitude = [](SoftExtended v) {
    return u128{static_cast<std::uint16_t>(v.fields_.signAndExponent & 0x7fff)} << 64 | v.fields_.significand;
  };
  const std::strong_ordering byMagnitude = magnitude(a) <=> magnitude(b);
  return a.isNegative() ? 0 <=> byMagnitude : byMagnitude <=> 0;
}

namespace {

// No decision of rounding to extended precision needs more significant digits
// than this. The boundaries between the rounded results are the midpoints
// between neighbouring extended numbers (and half the smallest denormal, and
// the largest number plus half its step): odd multiples of 2^-16446 below
// 2^16384, whose exact decimal expansion is (2^65 - 1) x 5^16446 at most, 11,515
// significant digits. A value whose digits go on past these is rounded as its
// first kDecidingDigits digits followed by a single 1 where anything non-zero
// follows: both lie strictly between the same two boundaries.
constexpr std::size_t kDecidingDigits = 11520;

}  // namespace

SoftExtended SoftExtended::fromDecimal(std::string_view digits, long power, bool negative) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return signedZero(negative);
  digits.remove_prefix(first);
  const std::size_t last = digits.find_last_not_of('0');
  power += static_cast<long>(digits.size() - last - 1);
  digits.remove_suffix(digits.size() - last - 1);
  std::string deciding;  // the deciding digits and the 1 that stands for the rest
  if (digits.size() > kDecidingDigits) {
    // The last digit is not 0, so something non-zero follows the deciding ones.
    deciding.reserve(kDecidingDigits + 1);
    deciding.append(digits.substr(0, kDecidingDigits)).push_back('1');
    power += static_cast<long>(digits.size() - deciding.size());
    digits = deciding;
  }
  // value < 10^(digits + power): beyond the largest number (about 1.19e4932)
  // from 10^4933 on; below half the smallest denormal (about 1.8e-4951) up to 10^-4952.
  const long magnitudeLimit = static_cast<long>(digits.size()) + power;
  if (magnitudeLimit > 4933) return signedInfinity(negative);
  if (magnitudeLimit <= -4952) return signedZero(negative);

  // Up to 19 digits and a power of ten up to 10^27 (5^27 < 2^64) are exact,
  // so one correctly rounded product or quotient is the whole conversion.
  if (digits.size() <= 19 && power >= -27 && power <= 27) {
    std::uint64_t m = 0, fives = 1;
    for (char digit : digits) m = m * 10 + static_cast<std::uint64_t>(digit - '0');
    for (long k = 0; k < std::abs(power); ++k) fives *= 5;
    const SoftExtended mantissa = fromInteger(m, negative);
    const SoftExtended scale = roundToExtended(false, fives, static_cast<int>(std::abs(power)), false);
    return power >= 0 ? mantissa * scale : mantissa / scale;
  }
  BigUnsigned n;
  for (std::size_t at = 0; at < digits.size(); at += 9) {  // nine digits at a time
    std::uint32_t chunk = 0, scale = 1;
    for (char digit : digits.substr(at, 9)) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digit - '0');
      scale *= 10;
    }
    n.multiplyAdd(scale, chunk);
  }
  long exponent = 0;
  bool sticky = false;
  if (power >= 0) {
    n.multiplyByPower(10, 9, power);
  } else {
    // Enough bits first that the quotient by 10^-power keeps 67 or more:
    // log2(10) < 3.3220.
    const long shift = std::max(0L, 67 + (-power * 33220 + 9999) / 10000 - (n.bitLength() - 1));
    n.shiftLeft(shift);
    exponent = -shift;
    long divisions = -power;
    for (; divisions >= 9; divisions -= 9) sticky = n.divide(1000000000) != 0 || sticky;
    std::uint32_t rest = 1;
    for (; divisions > 0; --divisions) rest *= 10;
    sticky = n.divide(rest) != 0 || sticky;
  }
  // The top 128 bits go to rounding; the bits below only as `sticky`.
  const int length = n.bitLength();
  const int below = std::max(length - 128, 0);
  const u128 top = n.bitsBelow(length, length - below);
  sticky = sticky || n.anyBitBelow(below);
  return roundToExtended(negative, top, static_cast<int>(exponent + below), sticky);
}

}  // namespace deckslab

#include "numeric/decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/big_unsigned.h"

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

// floor(e x log10(2)) for the exponents of extended numbers, in integers;
// the factor is 2e-16 off log10(2), so the result may be one off, which every
// caller allows for.
int decimalExponentEstimate(int e) {
  constexpr long long kScale = 1000000000000000;
  const long long scaled = e * 301029995663981LL;
  return static_cast<int>(scaled >= 0 ? scaled / kScale : -((-scaled + kScale - 1) / kScale));
}

// A non-zero magnitude as m x 2^q, m odd.
struct BinaryMagnitude {
  std::uint64_t m;
  int q;
};

BinaryMagnitude magnitudeOf(ExtendedFields f) {
  const int biasedExponent = f.signAndExponent & 0x7fff;
  const int trailingZeros = __builtin_ctzll(f.significand);
  return {f.significand >> trailingZeros, (biasedExponent == 0 ? 1 : biasedExponent) - 16383 - 63 + trailingZeros};
}

// "00" "01" ... "99": two digits per division.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The nine digits of v < 10^9 into out[0..8], leading zeros included. A
// printed sheet expands a few hundred numbers, and one 64-bit division per
// digit was most of its time; 32-bit divisions by 100 take two at a time.
// Not inlined: inlined, the compiler gathered the bytes into registers,
// stored them as words and read them back as one wide word, which waits for
// the narrow stores to retire (a store-forwarding stall) -- a sixth of a
// sheet's time. Stored here byte by byte, they are read back byte by byte.
[[gnu::noinline]] void writeNineDigits(std::uint32_t v, char* out) {
  out[8] = static_cast<char>('0' + v % 10);
  v /= 10;
  for (int i = 6; i >= 0; i -= 2, v /= 100) {
    const std::uint32_t pair = v % 100;
    out[i] = kDigitPairs[2 * pair];
    out[i + 1] = kDigitPairs[2 * pair + 1];
  }
}

// The 18 digits as an integer n, 10^17 <= n < 10^18, with the value's
// magnitude = n x 10^(D - 18), by exact 128-bit integer arithmetic, for the
// magnitudes a report prints; nothing for the rare others.
std::optional<std::uint64_t> eighteenDigits(BinaryMagnitude v, int& D) {
  // magnitude < 2^top, and lies in [10^(D-1), 10^D) for D = the estimate or the next.
  const int top = v.q + 64 - __builtin_clzll(v.m);
  D = decimalExponentEstimate(top - 1) + 1;
  for (int attempt = 0; attempt < 2; ++attempt, ++D) {
    std::optional<u128> n = scaledAndRounded(v.m, v.q, DecimalDigits::kCount - D);
    if (!n) return std::nullopt;
    if (*n >= kBeyond18Digits) continue;
    if (*n < kLowest18Digits) return std::nullopt;
    return static_cast<std::uint64_t>(*n);
  }
  return std::nullopt;
}

// The same digits as characters into `d`; false, with `d` untouched, where
// eighteenDigits has none. Written into the caller's digits rather than
// returned: copying them afterwards reads the narrow stores back in wide
// loads, which stall (see writeNineDigits).
bool expandIn128Bits(BinaryMagnitude v, DecimalDigits& d) {
  int D = 0;
  const std::optional<std::uint64_t> digits = eighteenDigits(v, D);
  if (!digits) return false;
  writeNineDigits(static_cast<std::uint32_t>(*digits / 1000000000), d.digits.data());
  writeNineDigits(static_cast<std::uint32_t>(*digits % 1000000000), d.digits.data() + 9);
  d.exponent = D;
  return true;
}

// The leading digits of the exact value, for the magnitudes the 128-bit way
// cannot reach (denormals, very large and very small numbers): the integer
// m x 2^q, or m x 2^q x 10^s = m x 5^s x 2^(q+s) with s large enough to keep
// 21 or more digits before the point.
struct LeadingDigits {
  std::string digits;  // at least 19 of them unless the value is an integer with fewer
  int exponent;        // magnitude = 0.digits x 10^exponent, digits cut
  bool moreFollow;     // something non-zero follows the digits
};

LeadingDigits leadingDigitsOf(BinaryMagnitude v) {
  BigUnsigned n(v.m);
  bool moreFollow = false;
  int s = 0;
  if (v.q >= 0) {
    n.shiftLeft(v.q);
  } else {
    // magnitude >= 2^(top-1) >= 10^(estimate - 1)
    const int top = v.q + 64 - __builtin_clzll(v.m);
    s = std::max(0, 21 - decimalExponentEstimate(top - 1));
    n.multiplyByPower(5, 13, s);
    if (v.q + s >= 0) {
      n.shiftLeft(v.q + s);
    } else {
      moreFollow = n.shiftRight(-(v.q + s));
    }
  }
  LeadingDigits d{n.decimal(), 0, moreFollow};
  d.exponent = static_cast<int>(d.digits.size()) - s;
  return d;
}

DecimalDigits first18(const LeadingDigits& all) {
  DecimalDigits d;
  for (int i = 0; i < DecimalDigits::kCount; ++i)
    d.digits[i] = i < static_cast<int>(all.digits.size()) ? all.digits[i] : '0';
  d.exponent = all.exponent;
  return d;
}

// The first 18 digits rounded to nearest, ties to even.
DecimalDigits roundedTo18(const LeadingDigits& all) {
  DecimalDigits d = first18(all);
  const std::string_view after =
      std::string_view(all.digits).substr(std::min<std::size_t>(all.digits.size(), DecimalDigits::kCount));
  if (after.empty() || after[0] < '5') return d;
  const bool beyondHalf = after[0] > '5' || after.find_first_not_of('0', 1) != std::string_view::npos || all.moreFollow;
  if (!beyondHalf && (d.digits.back() - '0') % 2 == 0) return d;
  int i = DecimalDigits::kCount - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {  // 99..9 became 100..0
    d.digits[0] = '1';
    ++d.exponent;
  }
  return d;
}

// The digits of a value's magnitude by `digitsOf`, or zero as all '0' with
// exponent 0; then the value's sign.
template <typename DigitsOf>
DecimalDigits signedDigits(ExtendedFields f, DigitsOf digitsOf) {
  DecimalDigits d;
  if (f.significand != 0) {
    d = digitsOf(magnitudeOf(f));
  } else {
    d.digits.fill('0');
  }
  d.negative = (f.signAndExponent & 0x8000) != 0;
  return d;
}

}  // namespace

DecimalDigits expandDecimal(Ext value) {
  const ExtendedFields f = value.fields();
  DecimalDigits d;  // returned in place: no copy of the digits (see expandIn128Bits)
  if (f.significand == 0) {
    d.digits.fill('0');
  } else if (const BinaryMagnitude v = magnitudeOf(f); !expandIn128Bits(v, d)) {
    d = roundedTo18(leadingDigitsOf(v));
  }
  d.negative = (f.signAndExponent & 0x8000) != 0;
  return d;
}

std::optional<DecimalInteger> expandDecimalInteger(Ext value) {
  const ExtendedFields f = value.fields();
  if (f.significand == 0) return std::nullopt;
  DecimalInteger e;
  const std::optional<std::uint64_t> digits = eighteenDigits(magnitudeOf(f), e.exponent);
  if (!digits) return std::nullopt;
  e.digits = *digits;
  e.negative = (f.signAndExponent & 0x8000) != 0;
  return e;
}

DecimalDigits cutDecimal(Ext value) {
  return signedDigits(value.fields(), [](BinaryMagnitude v) { return first18(leadingDigitsOf(v)); });
}

void roundHalfAwayInPlace(DecimalDigits& d, int kept) {
  if (kept >= DecimalDigits::kCount || d.isZero()) return;
  if (kept < 0) {
    d.digits.fill('0');
    d.exponent = 0;
    return;
  }
  bool roundUp = d.digits[kept] >= '5';
  for (int i = kept; i < DecimalDigits::kCount; ++i) d.digits[i] = '0';
  if (!roundUp) {
    if (kept == 0) d.exponent = 0;
    return;
  }
  int i = kept - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {  // carried out of the first digit: 0.999.. -> 1.000..
    d.digits[0] = '1';
    ++d.exponent;
  }
}

DecimalDigits roundHalfAway(DecimalDigits d, int kept) {
  roundHalfAwayInPlace(d, kept);
  return d;
}

}  // namespace deckslab

#include "calc/verdict.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "numeric/number_formats.h"

namespace deckslab {
namespace {

constexpr long long kOne = 1000;  // 1.000 in thousandths

// u = mantissa * 10^(exponent - 14), mantissa of 15 digits: u's 15
// significant digits as printf's "%.14e" gives them -- the exact binary
// value rounded to nearest, a tie to even.
struct Digits15 {
  long long mantissa;
  int exponent;
};

Digits15 printedDigits(double u) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.14e", u);  // [-]d.dddddddddddddde[+-]xx
  char* exponentMark = std::strchr(digits, 'e');
  const int exponent = std::atoi(exponentMark + 1);
  *exponentMark = '\0';
  long long mantissa = 0;
  for (const char* c = digits; *c; ++c)
    if (*c >= '0' && *c <= '9') mantissa = mantissa * 10 + (*c - '0');
  return {u < 0 ? -mantissa : mantissa, exponent};
}

// The same digits by exact integer arithmetic, for 1E-4 <= |u| < 1E14,
// where printf's conversion was most of a batch row's time. |u| = m * 2^-s
// exactly; m * 10^(14 - exponent) fits in 128 bits there (m < 2^53,
// 10^(14 - exponent) <= 10^18), and shifting it right by s leaves the 15
// digits with a remainder that says how to round them.
std::optional<Digits15> exactDigits(double u) {
  const double magnitude = std::fabs(u);
  if (!(magnitude >= 1e-4 && magnitude < 1e14)) return std::nullopt;  // double on purpose: the range, not a value
  // 10^0 .. 10^19: the exponent runs from -4 to 13, and the estimate below
  // may stray one past either end before the digit count corrects it.
  static constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
  }();
  // magnitude = m * 2^-shift, read off its bits: every double in this range
  // is normal, with its leading bit implicit.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biasedExponent = static_cast<int>(bits >> 52);
  const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  const int shift = 1075 - biasedExponent;  // from 7 to 67 in this range
  constexpr long long kLow = 100000000000000;  // 10^14, the smallest 15-digit mantissa
  // magnitude lies in [2^(e-1), 2^e) for e = 53 - shift, so log10(magnitude)
  // in [(e-1) log10(2), e log10(2)); 78913 / 2^18 is log10(2) within 3E-7,
  // close enough for the exponents here, and the loop corrects the rest.
  int exponent = ((52 - shift) * 78913) >> 18;  // floor: the shift of a negative product rounds down
  for (int attempt = 0; attempt < 3; ++attempt) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * kPowersOfTen[14 - exponent];
    auto q = static_cast<unsigned long long>(scaled >> shift);
    // The estimate may be one too low, or one too high near a power of
    // ten: the number of digits says so.
    if (q >= static_cast<unsigned long long>(kLow) * 10) {
      ++exponent;
      continue;
    }
    if (q < static_cast<unsigned long long>(kLow)) {
      --exponent;
      continue;
    }
    const unsigned __int128 remainder = scaled - (static_cast<unsigned __int128>(q) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (remainder > half || (remainder == half && q % 2 == 1)) ++q;
    if (q == static_cast<unsigned long long>(kLow) * 10) {
      q = kLow;
      ++exponent;
    }
    const auto mantissa = static_cast<long long>(q);
    return Digits15{u < 0 ? -mantissa : mantissa, exponent};
  }
  return std::nullopt;
}

// ceil(u * 1000) from u's 15 significant digits, for |u| < 1E15.
long long thousandthsRoundedUp(double u) {
  const std::optional<Digits15> exact = exactDigits(u);
  const Digits15 d = exact ? *exact : printedDigits(u);
  long long mantissa = d.mantissa;
  int shift = d.exponent - 11;  // thousandths = mantissa * 10^shift
  if (shift >= 0) {
    while (shift-- > 0) mantissa *= 10;
    return mantissa;
  }
  if (shift < -15) return mantissa > 0 ? 1 : 0;
  long long divisor = 1;
  while (shift++ < 0) divisor *= 10;
  const long long quotient = mantissa / divisor;  // truncated toward zero
  return quotient + (mantissa > 0 && mantissa % divisor != 0 ? 1 : 0);
}

// Written from the right into a buffer: one string made, no
// std::to_string, for the eight cells of every batch row.
std::string thousandthsText(long long t, char decimalSeparator) {
  char text[32];  // |t| < 10^17 here: 14 integer digits at most
  char* const end = text + sizeof text;
  char* p = end;
  const unsigned long long magnitude = t < 0 ? 0 - static_cast<unsigned long long>(t) : static_cast<unsigned long long>(t);
  const unsigned long long decimals = magnitude % kOne;
  *--p = static_cast<char>('0' + decimals % 10);
  *--p = static_cast<char>('0' + decimals / 10 % 10);
  *--p = static_cast<char>('0' + decimals / 100);
  *--p = decimalSeparator;
  unsigned long long whole = magnitude / kOne;
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (t < 0) *--p = '-';
  return std::string(p, end);
}

// The thousandths utilisationText prints for a verdict on `passes` with
// utilisation `u`, before a failed verdict's floor (which looks at demand and
// limit); nothing for the texts that are no thousandths: nan, inf, and 1E14
// and above. Never decreasing in u, for either verdict.
std::optional<long long> heldThousandths(bool passes, double u) {
  if (std::isnan(u)) return std::nullopt;
  // Held on the verdict's side of 1 first, so a clamped value never takes
  // the path below for huge ones.
  u = passes ? std::min(u, 1.0) : std::max(u, 1.0);
  if (!(std::fabs(u) < 1e14)) return std::nullopt;
  const long long t = thousandthsRoundedUp(u);
  return passes ? std::min(t, kOne) : t;
}

}  // namespace

std::string utilisationText(const Verdict& verdict, char decimalSeparator) {
  if (const std::optional<long long> t = heldThousandths(verdict.passes, verdict.utilisation)) {
    if (verdict.passes) return thousandthsText(*t, decimalSeparator);
    return thousandthsText(std::max(*t, verdict.demand == verdict.limit ? kOne : kOne + 1), decimalSeparator);
  }
  double u = verdict.utilisation;
  if (std::isnan(u)) return "nan";
  u = verdict.passes ? std::min(u, 1.0) : std::max(u, 1.0);
  if (std::isinf(u)) return u > 0 ? "inf" : "-inf";
  std::string text;
  appendFixed(text, u, 3, decimalSeparator);
  return text;
}

std::optional<Verdict> printedAlike(const BasicVerdict<Interval>& verdict) {
  const std::optional<long long> lower = heldThousandths(verdict.passes, verdict.utilisation.lower());
  const std::optional<long long> upper = heldThousandths(verdict.passes, verdict.utilisation.upper());
  if (!lower || !upper || *lower != *upper) return std::nullopt;
  const double demand = verdict.demand.lower(), limit = verdict.limit.lower();
  if (!verdict.passes && *lower <= kOne) {
    // The text then depends on whether demand equals limit: decided only
    // where the intervals say it for every value they hold. The lower
    // bounds then compare as those values do.
    const bool equal = verdict.demand.isPoint() && verdict.limit.isPoint() && demand == limit;
    const bool unequal = verdict.demand.upper() < limit || verdict.limit.upper() < demand;
    if (!equal && !unequal) return std::nullopt;
  }
  return Verdict{verdict.passes, verdict.utilisation.lower(), demand, limit};
}

}  // namespace deckslab

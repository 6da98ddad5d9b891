// The printed digits against the exact method of exact_decimal.h: the 18-digit
// expansion, every report specifier and the general format of a field, for a
// table of hard cases and a deterministic sweep over all magnitudes.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "numeric/decimal_digits.h"
#include "tests/numeric/exact_decimal.h"
#include "numeric/field_text.h"
#include "numeric/number_formats.h"
#include "tests/numeric/x87_value.h"

namespace deckslab {
namespace {

// Collects disagreements and reports the first few, so a systematic fault in
// a sweep of 100,000 values gives a readable failure rather than a flood.
class Disagreements {
 public:
  void note(const std::string& what) {
    if (++count_ <= 12) examples_ += what + "\n";
  }
  int count() const { return count_; }
  const std::string& examples() const { return examples_; }

 private:
  int count_ = 0;
  std::string examples_;
};

std::string describe(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

std::string digitsOf(const DecimalDigits& d) { return std::string(d.digits.begin(), d.digits.end()); }

// Every printed form of `value` against the reference. `isDouble` adds the
// general format, which only ever prints doubles.
void compareWithReference(long double value, bool isDouble, char separator, Disagreements& out) {
  const exact::Expansion expected =
      isDouble ? exact::expand(static_cast<double>(value)) : exact::expand(value);
  const DecimalDigits actual = isDouble ? expandDecimal(static_cast<double>(value)) : expandDecimal(fromX87(value));
  if (digitsOf(actual) != expected.digits || actual.exponent != expected.exponent ||
      actual.negative != expected.negative) {
    out.note("expansion of " + describe(value) + ": " + (actual.negative ? "-" : "") + digitsOf(actual) + "e" +
             std::to_string(actual.exponent) + ", expected " + (expected.negative ? "-" : "") + expected.digits +
             "e" + std::to_string(expected.exponent));
  }
  for (int decimals : {0, 1, 2, 3, 4, 5}) {
    std::string printed;
    appendFixed(printed, fromX87(value), decimals, separator);
    const std::string reference = exact::fixedText(expected, decimals, separator);
    if (printed != reference) {
      out.note("fixed " + std::to_string(decimals) + " of " + describe(value) + ": " + printed + ", expected " +
               reference);
    }
  }
  for (int significant : {3, 4}) {
    std::string printed;
    appendScientific(printed, fromX87(value), significant, separator);
    const std::string reference = exact::scientificText(expected, significant, separator);
    if (printed != reference) {
      out.note("scientific " + std::to_string(significant) + " of " + describe(value) + ": " + printed +
               ", expected " + reference);
    }
  }
  if (isDouble) {
    const std::string printed = generalNumberText(static_cast<double>(value), separator);
    const std::string reference = exact::generalText(expected, separator);
    if (printed != reference) out.note("general of " + describe(value) + ": " + printed + ", expected " + reference);
  }
}

#define EXPECT_NO_DISAGREEMENT(d) EXPECT_EQ((d).count(), 0) << (d).examples()

// The reference itself against expansions worked out elsewhere (exact
// rational arithmetic on the binary values).
TEST(NumberTextDifferential, ReferenceExpandsKnownValues) {
  struct Row {
    long double value;
    bool isDouble;
    const char* digits;
    int exponent;
  };
  const Row rows[] = {
      {0.1, true, "100000000000000006", 0},
      {2.675, true, "267499999999999982", 1},
      {0.125, true, "125000000000000000", 0},
      {1.0 / 3, true, "333333333333333315", 0},
      {1e-5, true, "100000000000000008", -4},
      {1e23, true, "999999999999999916", 23},
      {5e-324, true, "494065645841246544", -323},
      {DBL_MAX, true, "179769313486231571", 309},
      {0.49999999999999994, true, "499999999999999944", 0},
      {10000000000000.03125, true, "100000000000000312", 14},  // 19 digits, a tie kept even
      {10000000000000.09375, true, "100000000000000938", 14},  // a tie raised to even
      {1000000000000000005.0L, false, "100000000000000000", 19},
      {1000000000000000015.0L, false, "100000000000000002", 19},
      {999999999999999999.9375L, false, "100000000000000000", 19},  // the carry raises the exponent
      {999999999999999999.4375L, false, "999999999999999999", 18},
  };
  for (const Row& row : rows) {
    const exact::Expansion e =
        row.isDouble ? exact::expand(static_cast<double>(row.value)) : exact::expand(row.value);
    EXPECT_EQ(e.digits, row.digits) << describe(row.value);
    EXPECT_EQ(e.exponent, row.exponent) << describe(row.value);
  }
}

// Cases where the rounding is easy to get wrong, with the texts worked out by
// hand from the expansion (so the reference's layout is checked too).
TEST(NumberTextDifferential, HardCasesPrintAsWorkedOut) {
  struct Row {
    long double value;
    bool isDouble;
    const char* form;  // "f<decimals>", "e<significant>" or "g"
    const char* printed;
  };
  const Row rows[] = {
      {0.125, true, "f2", "0.13"},           // an exact tie rounds away from zero
      {2.5, true, "f0", "3"},
      {-2.5, true, "f0", "-3"},
      {2.675, true, "f2", "2.67"},           // just below a tie
      {1000.005, true, "f2", "1000.01"},     // below the tie, but 18 digits reach it
      {0.0195, true, "f3", "0.020"},
      {0.1245, true, "f3", "0.125"},
      {2.035e-05, true, "e3", "2.04E-005"},
      {0.00035795, true, "e4", "3.580E-004"},
      {0.49999999999999994, true, "f0", "0"},
      {-0.005, true, "f2", "-0.01"},
      {-0.004, true, "f2", "0.00"},          // printed zero loses the sign
      {-0.0, true, "f3", "0.000"},
      {-0.0, true, "e4", "0.000E+000"},
      {-0.0, true, "g", "0"},
      {0.0004, true, "f0", "0"},             // the cut lies far above the first digit
      {9.996, true, "f2", "10.00"},          // a carry lengthens the integer part
      {9995000, true, "e3", "1.00E+007"},    // a carry raises the exponent
      {99999.5, true, "f0", "100000"},
      {999999999999999.9, true, "g", "1E15"},
      {99999999999999.99, true, "g", "100000000000000"},
      {0.000099999999999999995, true, "g", "0.0001"},
      {0.00001, true, "g", "1E-5"},
      {1234567890123456, true, "g", "1.23456789012346E15"},
      {999999999999999872.0, true, "f0", "999999999999999872"},  // the last double below 1E18
      {1e18, true, "f2", "1E18"},
      {DBL_MAX, true, "f3", "1.79769313486231571E308"},
      {DBL_MAX, true, "e3", "1.80E+308"},
      {DBL_MAX, true, "g", "1.79769313486232E308"},
      {5e-324, true, "e4", "4.941E-324"},
      {5e-324, true, "g", "4.94065645841247E-324"},
      {68393.39520656885, true, "g", "68393.3952065688"},  // exactly ...884997: below the 15-digit tie
      {68393.39520656885, true, "f2", "68393.40"},
      {5e-324, true, "f3", "0.000"},
      {10000000000000.09375, true, "f3", "10000000000000.094"},
      {1000000000000000005.0L, false, "f0", "1E18"},   // an 18-digit tie kept even, then compact
      {1000000000000000015.0L, false, "f2", "1.00000000000000002E18"},
      {999999999999999999.9375L, false, "e3", "1.00E+018"},
      {999999999999999999.4375L, false, "f2", "999999999999999999.00"},
  };
  Disagreements disagreements;
  for (const Row& row : rows) {
    const exact::Expansion e =
        row.isDouble ? exact::expand(static_cast<double>(row.value)) : exact::expand(row.value);
    const int n = std::atoi(row.form + 1);
    const std::string reference = row.form[0] == 'f'   ? exact::fixedText(e, n, '.')
                                  : row.form[0] == 'e' ? exact::scientificText(e, n, '.')
                                                       : exact::generalText(e, '.');
    EXPECT_EQ(reference, row.printed) << "reference, " << row.form << " of " << describe(row.value);
    compareWithReference(row.value, row.isDouble, '.', disagreements);
    compareWithReference(row.value, row.isDouble, ',', disagreements);
  }
  EXPECT_NO_DISAGREEMENT(disagreements);
}

TEST(NumberTextDifferential, BoundaryValuesMatchTheExactMethod) {
  const double doubles[] = {
      0.0, 1.0, 0.5, 1.5, 0.05, 0.0005, 0.00049999999999999999, 0.0001, 0.00009999999999999999,
      1e15, 1e15 - 0.125, 1e15 + 0.25, 999999999999999.4, 1e17, 1e18, std::nextafter(1e18, 0.0),
      std::nextafter(1e18, 2e18), 1e19, 9.9999999999999999e17, 1e22, 1e23, 0.1, 0.2, 0.3, 2.675, 1.005,
      DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MAX, std::nextafter(DBL_MAX, 0.0),
      DBL_EPSILON, 1 + DBL_EPSILON, 1 - DBL_EPSILON / 2, 9007199254740993.0, 4503599627370495.5,
      1.5e19, 2.5e20, 123456789012345678.0, 0.3e-320, 1e-310, 4.9406564584124654e-324, 1.7976931348623157e308,
  };
  const long double extended[] = {
      0.0L, 2.5L, 2.675L, 205.0L / 1000, 1.0L / 3, 1e18L, 1e18L - 0.5L, 1e18L + 0.5L, 1e19L,
      999999999999999999.5L, 999999999999999999.4375L, 1000000000000000025.0L, 18446744073709551615.0L,
      LDBL_MIN, LDBL_TRUE_MIN, 3 * LDBL_TRUE_MIN, std::nextafter(LDBL_MIN, 0.0L), LDBL_MAX,
      std::nextafter(LDBL_MAX, 0.0L), LDBL_EPSILON, 1e-4000L, 1e4000L, static_cast<long double>(DBL_MAX) * 2,
  };
  Disagreements disagreements;
  for (double v : doubles) {
    for (double signedValue : {v, -v}) compareWithReference(signedValue, true, '.', disagreements);
  }
  for (long double v : extended) {
    for (long double signedValue : {v, -v}) compareWithReference(signedValue, false, '.', disagreements);
  }
  EXPECT_NO_DISAGREEMENT(disagreements);
}

// A 64-bit generator with a fixed seed: the same values on every run.
std::uint64_t nextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

double doubleFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Doubles: every finite bit pattern equally likely (so every exponent, the
// denormals included), then the magnitudes a report prints, then the
// neighbours of decimal ties N.5 x 10^-k, where a digit is most easily wrong.
TEST(NumberTextDifferential, SweepOfDoublesMatchesTheExactMethod) {
  std::uint64_t state = 20240601;
  Disagreements disagreements;
  int compared = 0;
  for (int i = 0; i < 50000; ++i) {
    const double value = doubleFromBits(nextRandom(state));
    if (!std::isfinite(value)) continue;
    compareWithReference(value, true, i % 5 == 0 ? ',' : '.', disagreements);
    ++compared;
  }
  for (int i = 0; i < 50000; ++i) {
    const std::uint64_t bits = nextRandom(state);
    const std::uint64_t biased = 1023 - 24 + (bits >> 12) % 100;  // 2^-24 .. 2^75
    const double value = doubleFromBits((bits & 0x800fffffffffffffu) | (biased << 52));
    compareWithReference(value, true, '.', disagreements);
    ++compared;
  }
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = nextRandom(state);
    const int digits = 1 + static_cast<int>(bits % 17);
    std::uint64_t n = nextRandom(state) % 100000000000000000u;
    std::uint64_t limit = 1;
    for (int k = 0; k < digits; ++k) limit *= 10;
    n %= limit;
    const int power = static_cast<int>((bits >> 8) % 40) - 25;
    const std::string tie = std::to_string(n) + "5e" + std::to_string(power);
    const double nearest = std::strtod(tie.c_str(), nullptr);
    for (double v : {nearest, std::nextafter(nearest, 0.0), std::nextafter(nearest, HUGE_VAL)}) {
      compareWithReference(v, true, '.', disagreements);
      ++compared;
    }
  }
  // Short decimals, as a profile table writes its numbers (119.23, 0.8):
  // the ones general text takes without the long expansion, over the
  // magnitudes where that path applies and just outside them.
  for (int i = 0; i < 30000; ++i) {
    const std::uint64_t bits = nextRandom(state);
    const int digits = 1 + static_cast<int>(bits % 16);
    std::uint64_t limit = 1;
    for (int k = 0; k < digits; ++k) limit *= 10;
    const std::uint64_t n = nextRandom(state) % limit;
    const int power = static_cast<int>((bits >> 8) % 70) - 40;
    const double value = std::strtod((std::to_string(n) + "e" + std::to_string(power)).c_str(), nullptr);
    compareWithReference((bits >> 40) % 2 ? -value : value, true, (bits >> 41) % 2 ? ',' : '.', disagreements);
    ++compared;
  }
  EXPECT_GT(compared, 180000);
  EXPECT_NO_DISAGREEMENT(disagreements);
}

long double extendedFromParts(std::uint64_t significand, unsigned signAndExponent) {
  long double value = 0;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, sizeof significand);
  bytes[8] = static_cast<unsigned char>(signAndExponent);
  bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// x87 values, which the report prints where a Part asks for the extended
// intermediate: full 64-bit significands over the printed magnitudes, then a
// few thousand over the whole range, denormals included.
TEST(NumberTextDifferential, SweepOfExtendedValuesMatchesTheExactMethod) {
  std::uint64_t state = 77;
  Disagreements disagreements;
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = nextRandom(state);
    const unsigned biased = 16383 - 24 + static_cast<unsigned>(bits % 100);
    const long double value = extendedFromParts(nextRandom(state) | (1ull << 63), biased | ((bits >> 20) & 0x8000u));
    compareWithReference(value, false, '.', disagreements);
  }
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t bits = nextRandom(state);
    const unsigned biased = static_cast<unsigned>(bits % 0x7fff);  // 0 (denormal) .. 0x7ffe
    // The stored leading bit is set exactly for normal numbers.
    const std::uint64_t random = nextRandom(state);
    const std::uint64_t significand = biased == 0 ? (random >> 1) >> (bits >> 20) % 63 : random | (1ull << 63);
    compareWithReference(extendedFromParts(significand, biased), false, '.', disagreements);
  }
  EXPECT_NO_DISAGREEMENT(disagreements);
}

}  // namespace
}  // namespace deckslab

// The software extended type against this machine's x87 unit, bit for bit:
// + - * / and square root on random operands from the whole range (denormals
// included), near the overflow and underflow edges, on exact and near ties;
// the conversions from text (against the C library's strtold), to and from
// double. The x87 unit runs at its default 64-bit precision control.

#include "numeric/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <string>

#include "tests/numeric/exact_decimal.h"

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 long double");

namespace deckslab {
namespace {

ExtendedFields fieldsOf(long double value) {
  ExtendedFields f;
  std::memcpy(&f.significand, &value, sizeof f.significand);
  std::memcpy(&f.signAndExponent, reinterpret_cast<const char*>(&value) + sizeof f.significand, sizeof f.signAndExponent);
  return f;
}

long double x87Of(ExtendedFields f) {
  long double value = 0;
  std::memcpy(&value, &f.significand, sizeof f.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + sizeof f.significand, &f.signAndExponent, sizeof f.signAndExponent);
  return value;
}

std::string describe(ExtendedFields f) {
  char text[96];
  std::snprintf(text, sizeof text, "%04x:%016llx (%.21Lg)", f.signAndExponent,
                static_cast<unsigned long long>(f.significand), x87Of(f));
  return text;
}

// Counts disagreements and keeps the first few for the failure message.
class Mismatches {
 public:
  // `operation` describes what was compared, only asked for on a mismatch.
  template <typename Describe>
  void compare(const Describe& operation, ExtendedFields soft, ExtendedFields x87) {
    ++compared_;
    if (soft == x87) return;
    if (++count_ <= 8) examples_ += operation() + ": soft " + describe(soft) + ", x87 " + describe(x87) + "\n";
  }
  long compared() const { return compared_; }
  int count() const { return count_; }
  const std::string& examples() const { return examples_; }

 private:
  long compared_ = 0;
  int count_ = 0;
  std::string examples_;
};

#define EXPECT_NO_MISMATCH(m) EXPECT_EQ((m).count(), 0) << (m).examples()

// A 64-bit generator with a fixed seed: the same operands on every run.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

  // A finite x87 value with the given biased exponent (0: denormal), a
  // random sign and significand; with `bits` < 64 only that many leading
  // significand bits may be set, which makes exact ties likely.
  ExtendedFields value(int biased, int bits = 64) {
    std::uint64_t significand = next();
    if (bits < 64) significand &= ~std::uint64_t{0} << (64 - bits);
    significand = biased == 0 ? significand >> (1 + below(63)) : significand | std::uint64_t{1} << 63;
    const auto sign = static_cast<std::uint16_t>(next() & 0x8000u);
    return {significand, static_cast<std::uint16_t>(sign | biased)};
  }
  ExtendedFields anyValue() { return value(below(0x7fff)); }

 private:
  std::uint64_t state_;
};

struct Operation {
  const char* name;
  std::function<SoftExtended(SoftExtended, SoftExtended)> soft;
  std::function<long double(long double, long double)> x87;
  bool skip(long double a, long double b) const {
    // Ext checks these before it divides or takes a root.
    return (name[0] == '/' && b == 0) || (name[0] == 's' && a < 0);
  }
};

const Operation kOperations[] = {
    {"+", [](SoftExtended a, SoftExtended b) { return a + b; }, [](long double a, long double b) { return a + b; }},
    {"-", [](SoftExtended a, SoftExtended b) { return a - b; }, [](long double a, long double b) { return a - b; }},
    {"*", [](SoftExtended a, SoftExtended b) { return a * b; }, [](long double a, long double b) { return a * b; }},
    {"/", [](SoftExtended a, SoftExtended b) { return a / b; }, [](long double a, long double b) { return a / b; }},
    {"sqrt", [](SoftExtended a, SoftExtended) { return sqrt(a); }, [](long double a, long double) { return std::sqrt(a); }},
};

void compareOperation(const Operation& op, ExtendedFields a, ExtendedFields b, Mismatches& m) {
  const long double x = x87Of(a), y = x87Of(b);
  if (op.skip(x, y)) return;
  const volatile long double hardware = op.x87(x, y);  // computed by the x87 unit, not the compiler
  m.compare([&] { return describe(a) + " " + op.name + " " + describe(b); }, op.soft(SoftExtended::fromFields(a), SoftExtended::fromFields(b)).fields(),
            fieldsOf(hardware));
}

// Each operation over pairs drawn by `draw`, `count` times.
Mismatches sweep(int count, std::uint64_t seed, const std::function<void(Random&, ExtendedFields&, ExtendedFields&)>& draw) {
  Random random(seed);
  Mismatches m;
  for (int i = 0; i < count; ++i) {
    ExtendedFields a, b;
    draw(random, a, b);
    for (const Operation& op : kOperations) compareOperation(op, a, b, m);
  }
  return m;
}

TEST(SoftExtended, ArithmeticOverTheWholeRange) {
  const Mismatches m = sweep(300000, 1, [](Random& r, ExtendedFields& a, ExtendedFields& b) {
    a = r.anyValue();
    b = r.anyValue();
  });
  EXPECT_NO_MISMATCH(m);
}

// Operands of similar size (cancellation, carries), denormals mixed with
// normal numbers, signed zeros and equal operands.
TEST(SoftExtended, ArithmeticOnNeighboursAndDenormals) {
  const Mismatches m = sweep(300000, 2, [](Random& r, ExtendedFields& a, ExtendedFields& b) {
    const int biased = r.below(3) == 0 ? r.below(3) : 1 + r.below(0x7ffd);
    a = r.value(biased);
    b = r.value(std::clamp(biased + r.below(131) - 65, 0, 0x7ffe));
    if (r.below(50) == 0) a = {0, static_cast<std::uint16_t>(a.signAndExponent & 0x8000u)};  // a signed zero
    if (r.below(50) == 0) b = a;  // x - x, x / x
  });
  EXPECT_NO_MISMATCH(m);
}

// Results at the edges: products and quotients that overflow or just do
// not, that become denormal or round up to the smallest normal number.
TEST(SoftExtended, ArithmeticAtTheOverflowAndUnderflowEdges) {
  const Mismatches m = sweep(300000, 3, [](Random& r, ExtendedFields& a, ExtendedFields& b) {
    const int target = r.below(2) == 0 ? 0x7ffe + r.below(5) - 2 : r.below(70) - 66;  // exponent of a * b
    const int biasedA = 16383 / 2 + r.below(16383);
    a = r.value(biasedA);
    b = r.value(std::clamp(target - biasedA + 16383, 1, 0x7ffe));
    if (r.below(4) == 0) a.significand = ~std::uint64_t{0};  // the largest significand
  });
  EXPECT_NO_MISMATCH(m);
}

// Short significands make the exact result of + - * land on a tie between
// two extended values, or one bit away from it.
TEST(SoftExtended, ArithmeticOnExactAndNearTies) {
  const Mismatches m = sweep(300000, 4, [](Random& r, ExtendedFields& a, ExtendedFields& b) {
    const int biased = 16383 - 100 + r.below(200);
    const int bits = 20 + r.below(45);
    a = r.value(biased, bits);
    b = r.value(biased + r.below(131) - 65, 66 - bits + r.below(3));
    if (r.below(3) == 0) b.significand |= 1;  // one bit off a tie
  });
  EXPECT_NO_MISMATCH(m);
}

// n x 2^scale (n >= 2^64) as a positive x87 value, cut to 64 bits.
ExtendedFields leading64(unsigned __int128 n, int scale) {
  int length = 128;
  while (n >> (length - 1) == 0) --length;
  return {static_cast<std::uint64_t>(n >> (length - 64)), static_cast<std::uint16_t>(length - 1 + scale + 16383)};
}

// Square roots and quotients whose exact value lies a tiny fraction of an ulp
// from a midpoint s + 1/2: the root of (s^2 + s) x 2^2k, and the quotient of
// (s x d + d/2) x 2^j by d, each operand cut to 64 bits.
TEST(SoftExtended, RootsAndQuotientsNearMidpoints) {
  using u128 = unsigned __int128;
  Random r(5);
  Mismatches m;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t s = r.next() | std::uint64_t{1} << 63, d = r.next() | std::uint64_t{1} << 63;
    const u128 square = u128{s} * s + s;
    const int k = r.below(4000) - 2000;
    compareOperation(kOperations[4], leading64(square, 2 * k), {}, m);
    const u128 product = u128{s} * d + (d >> 1);
    const int j = r.below(4000) - 2000;
    compareOperation(kOperations[3], leading64(product, j), {d, static_cast<std::uint16_t>(16383 + r.below(200) - 100)}, m);
  }
  EXPECT_NO_MISMATCH(m);
}

// Roots a hair below a whole number of units of the 68-bit root: with
// K = 2^61 j + t, (K^2 - t^2) / 2^62 = 2^60 j^2 + j t is a significand
// (halved for an odd exponent), and its root lies t^2 / 2K below K / 2^31.
TEST(SoftExtended, RootsJustBelowAWholeNumber) {
  Mismatches m;
  for (std::uint64_t t = 1; t < 1024; ++t) {
    const std::uint64_t even = (std::uint64_t{9} << 60) + 3 * t;  // j = 3, exponent even
    compareOperation(kOperations[4], {even, static_cast<std::uint16_t>(16383 + 63 + 2 * (t % 50) - 50)}, {}, m);
    const std::uint64_t odd = (std::uint64_t{1} << 63) + 2 * t;  // j = 4, n = 2 x significand, exponent odd
    compareOperation(kOperations[4], {odd, static_cast<std::uint16_t>(16383 + 64 + 2 * (t % 50) - 50)}, {}, m);
  }
  EXPECT_NO_MISMATCH(m);
}

TEST(SoftExtended, ToDoubleRoundsAsTheX87Store) {
  Random r(6);
  Mismatches m;
  for (int i = 0; i < 400000; ++i) {
    // Around the double range's edges, the whole range, and ties at bit 11.
    const int choice = r.below(4);
    const int biased = choice == 0 ? r.below(0x7fff)
                       : choice == 1 ? 16383 + 1023 + r.below(5) - 2
                                     : 16383 - 1022 - r.below(60);
    ExtendedFields a = r.value(biased, choice == 3 ? 54 : 64);
    if (choice == 3) a.significand |= std::uint64_t{1} << 10;  // exactly half a double ulp
    const volatile double hardware = static_cast<double>(x87Of(a));
    const double soft = SoftExtended::fromFields(a).toDouble();
    m.compare([&] { return "to double of " + describe(a); }, fieldsOf(soft), fieldsOf(static_cast<long double>(hardware)));
    std::uint64_t bits = r.next();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) m.compare([&] { return "from double " + std::to_string(d); }, SoftExtended::fromDouble(d).fields(), fieldsOf(d));
  }
  EXPECT_NO_MISMATCH(m);
}

// The exact decimal value of the midpoint above `value`: digits x 10^power.
void exactMidpointAbove(ExtendedFields value, std::string& digits, int& power) {
  const exact::BinaryValue v = exact::binaryValueOf(x87Of(value));
  exact::BigUnsigned n(v.significand);
  n.shiftLeft(1);
  n.addSmall(1);
  const int exponent = v.exponent - 1;
  power = 0;
  if (exponent >= 0) {
    n.shiftLeft(exponent);
  } else {
    n.multiplyByPowerOfFive(-exponent);
    power = exponent;
  }
  digits = n.decimal();
}

// Decimal texts against strtold: random digits and exponents over the whole
// range, then the exact decimal midpoints between neighbouring extended
// values and their neighbours one unit in the last digit away.
TEST(SoftExtended, FromDecimalRoundsAsStrtold) {
  Random r(7);
  Mismatches m;
  const auto compareText = [&m](const std::string& digits, int power, bool negative) {
    const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(power);
    const long double expected = std::strtold(text.c_str(), nullptr);
    m.compare([&] { return "text " + text.substr(0, 60); }, SoftExtended::fromDecimal(digits, power, negative).fields(),
              fieldsOf(expected));
  };
  for (int i = 0; i < 100000; ++i) {
    std::string digits;
    for (int k = 1 + r.below(30); k > 0; --k) digits += static_cast<char>('0' + r.below(10));
    compareText(digits, i % 50 == 0 ? r.below(9960) - 4980 : r.below(60) - 30, r.below(2) == 0);
  }
  for (int i = 0; i < 3000; ++i) {
    std::string digits;
    int power = 0;
    exactMidpointAbove(r.value(i % 300 == 0 ? r.below(0x7fff) : 16383 - 150 + r.below(300)), digits, power);
    compareText(digits, power, false);
    digits += '1';  // just above the midpoint
    compareText(digits, power - 1, false);
    digits.back() = '0';
    for (std::size_t k = digits.size() - 1; digits[k]-- == '0'; --k) digits[k] = '9';  // just below
    compareText(digits, power - 1, false);
  }
  EXPECT_EQ(m.compared(), 109000);
  EXPECT_NO_MISMATCH(m);
}

}  // namespace
}  // namespace deckslab

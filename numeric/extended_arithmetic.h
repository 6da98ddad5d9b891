#pragma once
// The run's arithmetic: intermediates in x87 extended precision (64-bit
// significand, round to nearest), each named result rounded to double when
// stored. Every operation checks its own result, so the first failing
// operation in run order throws its error:
//   division of a non-zero number by zero   -> "Floating point division by zero"
//   0/0, square root of a negative number   -> "Invalid floating point operation"
//   a result beyond the extended range, or
//   a stored value beyond the double range  -> "Floating point overflow"
// Underflow is not an error: a tiny result becomes a denormal or zero.
//
// No value held by an Ext is ever infinite or NaN, so the checks never have to
// look at the operands.
//
// Where the compiler's long double is the x87 type, Ext holds one and the
// hardware computes; everywhere else (and with DECKSLAB_SOFT_EXTENDED) it
// holds a SoftExtended, whose every result is the x87 one bit for bit. So a
// sheet is the same on every platform.
//
// The rules for code that computes (checked by tests/check_extended_use.sh):
//   - Extended values are Ext, never long double. Doubles and integers
//     convert to Ext exactly and implicitly.
//   - A constant without an exact binary form is an Ext literal, 1.2_ext,
//     or a quotient of exact ones, Ext(1) / 12. A double literal (1.2) would
//     be the double's value, and a long double literal (1.2L) is a different
//     number where long double is not x87 (Ext refuses it there); the check
//     refuses both. Exact constants (0.125, 1000) may be written as they are.

#include <cfloat>
#include <cmath>
#include <compare>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>

#include "numeric/errors.h"
#include "numeric/soft_extended.h"

#if LDBL_MANT_DIG == 64 && !defined(DECKSLAB_SOFT_EXTENDED)
#define DECKSLAB_HARDWARE_EXTENDED 1
#endif

namespace deckslab {

class Ext {
 public:
  Ext() = default;  // +0
  Ext(double value) : value_(fromDouble(value)) {}
  template <std::integral Integer>
  Ext(Integer value) : value_(fromInteger(value)) {}
#ifdef DECKSLAB_HARDWARE_EXTENDED
  constexpr Ext(long double value) : value_(value) {}
#else
  // Not the x87 number on this platform: write 1.2_ext (see above).
  Ext(long double) = delete;
#endif

  // digits ('0'..'9') x 10^power, rounded to nearest; nothing beyond the
  // extended range. Below it the result is a denormal or zero.
  static std::optional<Ext> fromDecimal(std::string_view digits, long power, bool negative);

  // The stored fields of the x87 format, for printing and for tests.
  ExtendedFields fields() const;
  static Ext fromFields(ExtendedFields fields);

  friend Ext operator+(Ext a, Ext b) { return checked(a.value_ + b.value_); }
  friend Ext operator-(Ext a, Ext b) { return checked(a.value_ - b.value_); }
  friend Ext operator*(Ext a, Ext b) { return checked(a.value_ * b.value_); }
  friend Ext operator/(Ext a, Ext b) {
    if (b.value_ == Value()) {
      if (a.value_ == Value()) throwInvalidOp();
      throwZeroDivide();
    }
    return checked(a.value_ / b.value_);
  }
  friend Ext operator-(Ext a) { return Ext(-a.value_, 0); }
  friend std::partial_ordering operator<=>(Ext a, Ext b) { return a.value_ <=> b.value_; }
  friend bool operator==(Ext a, Ext b) { return a.value_ == b.value_; }

  friend Ext squareRoot(Ext x) {
    if (x.value_ < Value()) throwInvalidOp();
    using std::sqrt;
    return Ext(sqrt(x.value_), 0);
  }

  // Rounds an intermediate to double, as when a named quantity is stored.
  friend double store(Ext x) {
    const double stored = toDouble(x.value_);
    if (std::isinf(stored)) throwOverflow();
    return stored;
  }

 private:
#ifdef DECKSLAB_HARDWARE_EXTENDED
  using Value = long double;
  static Value fromDouble(double value) { return value; }
  template <std::integral Integer>
  static Value fromInteger(Integer value) { return static_cast<Value>(value); }
  static double toDouble(Value value) { return static_cast<double>(value); }
  static bool isNaN(Value value) { return std::isnan(value); }
  // One comparison: a NaN or an infinity is not <= the largest finite value.
  static bool isFinite(Value value) { return std::fabs(value) <= std::numeric_limits<Value>::max(); }
#else
  using Value = SoftExtended;
  static Value fromDouble(double value) { return SoftExtended::fromDouble(value); }
  template <std::integral Integer>
  static Value fromInteger(Integer value) {
    const bool negative = value < 0;
    const auto magnitude = static_cast<unsigned long long>(value);
    return SoftExtended::fromInteger(negative ? 0 - magnitude : magnitude, negative);
  }
  static double toDouble(Value value) { return value.toDouble(); }
  static bool isNaN(Value value) { return value.isNaN(); }
  static bool isFinite(Value value) { return !value.isNaN() && !value.isInfinite(); }
#endif

  explicit Ext(Value value, int) : value_(value) {}
  // One test on the common path; only a result that fails it is told NaN
  // from infinity.
  static Ext checked(Value result) {
    if (!isFinite(result)) [[unlikely]] {
      if (isNaN(result)) throwInvalidOp();
      throwOverflow();
    }
    return Ext(result, 0);
  }

  Value value_{};
};

Ext squareRoot(Ext x);
double store(Ext x);

// x to the power 4 as the square of its square, each square rounded to extended.
inline Ext fourthPower(Ext x) {
  Ext square = x * x;
  return square * square;
}

// 1.2_ext: the decimal literal rounded to nearest extended, the same number
// on every platform. Where long double is x87 the compiler rounds it so, and
// the literal is a constant; elsewhere its characters are read at run time.
#ifdef DECKSLAB_HARDWARE_EXTENDED
constexpr Ext operator""_ext(long double literal) { return Ext(literal); }
#else
Ext operator""_ext(const char* literal);
#endif

// π rounded to nearest extended, for the areas of bars and the angles of
// webs. Read once, on first use, so no static initialisation depends on it.
inline Ext pi() {
  static const Ext value = 3.14159265358979323846264338327950288_ext;
  return value;
}

}  // namespace deckslab

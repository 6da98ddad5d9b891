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
// Constants without an exact binary form must be written as long double
// literals (1.2L, 1.0L / 12) so they are held in extended precision.

#include <cmath>
#include <limits>

#include "errors.h"

namespace deckslab {

class Ext {
 public:
  constexpr Ext(long double value = 0) : value_(value) {}
  constexpr long double value() const { return value_; }

  friend Ext operator+(Ext a, Ext b) { return checked(a.value_ + b.value_); }
  friend Ext operator-(Ext a, Ext b) { return checked(a.value_ - b.value_); }
  friend Ext operator*(Ext a, Ext b) { return checked(a.value_ * b.value_); }
  friend Ext operator/(Ext a, Ext b) {
    if (b.value_ == 0) {
      if (a.value_ == 0) throwInvalidOp();
      throwZeroDivide();
    }
    return checked(a.value_ / b.value_);
  }
  friend Ext operator-(Ext a) { return Ext(-a.value_); }

 private:
  // One comparison on the common path: a NaN or an infinity is not <= the
  // largest finite value; only then is it told which.
  static Ext checked(long double result) {
    if (!(std::fabs(result) <= std::numeric_limits<long double>::max())) [[unlikely]] {
      if (std::isnan(result)) throwInvalidOp();
      throwOverflow();
    }
    return Ext(result);
  }

  long double value_;
};

inline Ext squareRoot(Ext x) {
  if (x.value() < 0) throwInvalidOp();
  return Ext(std::sqrt(x.value()));
}

// x to the power 4 as the square of its square, each square rounded to extended.
inline Ext fourthPower(Ext x) {
  Ext square = x * x;
  return square * square;
}

// Rounds an intermediate to double, as when a named quantity is stored.
inline double store(Ext x) {
  double stored = static_cast<double>(x.value());
  if (std::isinf(stored)) throwOverflow();
  return stored;
}

}  // namespace deckslab

#pragma once
// Double intervals that enclose the run's extended arithmetic, for deciding a
// verdict at the speed of double and computing it exactly only where it is
// close.
//
// Why an interval of doubles holds the extended result: every operation of
// Ext is the exact real result of its operands, rounded once to extended
// (extended_arithmetic.h). Here each bound is computed in double, rounded to
// nearest, and then moved one step outward, so the interval holds the exact
// real result of the operation for any operands within the operand
// intervals. Rounding to extended is monotone and both bounds are extended
// values, so the extended result lies within them too. store() is monotone as
// well and leaves a double bound as it is: storing an interval is the
// interval itself.
//
// Where an interval cannot answer for every value it holds -- a comparison
// whose operands overlap, a divisor that may be zero, the square root of what
// may be negative, a bound beyond the double range -- the operation throws
// Undecided. It is no Error: it never says what the exact run would do, only
// that the exact run must be asked. So the interval never gives a wrong
// answer; at worst none.
//
// Compute code written once for both number types (calc/) names its types
// through Stored<N> and uses minOf, maxOf, clampTo and exactValue, which are
// the standard functions for doubles.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "numeric/extended_arithmetic.h"

namespace deckslab {

// What an interval operation throws when it cannot decide (see above).
struct Undecided {};
// What it throws when the extended operation fails for every value its
// operands hold: a divisor that is zero and nothing else, the square root of
// what is negative throughout. The exact run stops there with its Error.
struct CertainFailure {};

// A comparison of intervals that does not throw.
enum class Truth { False, True, Undecided };

class Interval {
 public:
  Interval() = default;  // [0, 0]
  // A point: the double exactly.
  Interval(double value) : lo_(value), hi_(value) { checkFinite(); }
  // A point: small integers are exact doubles; a larger one is enclosed.
  template <std::integral Integer>
  Interval(Integer value) : Interval(static_cast<double>(value)) {
    if (std::fabs(lo_) > 0x1p53) *this = Bounds{nextDown(lo_), nextUp(hi_)};  // may have been rounded
  }
  // The smallest interval of doubles holding `value`: the point when it is
  // a double, else its nearest double and the neighbour on its side -- an
  // Ext literal or quotient (1.2_ext, Ext(1) / 12) becomes such an interval.
  explicit Interval(Ext value);

  // [lower, upper]; throws Undecided unless lower <= upper, both finite.
  static Interval between(double lower, double upper);
  // The smallest interval holding both.
  static Interval hull(Interval a, Interval b) {
    return between(std::min(a.lo_, b.lo_), std::max(a.hi_, b.hi_));
  }

  double lower() const { return lo_; }
  double upper() const { return hi_; }
  bool isPoint() const { return lo_ == hi_; }
  bool contains(double x) const { return lo_ <= x && x <= hi_; }

  friend Interval operator+(Interval a, Interval b) { return outward(a.lo_ + b.lo_, a.hi_ + b.hi_); }
  friend Interval operator-(Interval a, Interval b) { return outward(a.lo_ - b.hi_, a.hi_ - b.lo_); }
  friend Interval operator-(Interval a) { return Bounds{-a.hi_, -a.lo_}; }
  // The usual case, all values positive, inline; the rest out of line.
  friend Interval operator*(Interval a, Interval b) {
    if (a.lo_ >= 0 && b.lo_ >= 0) [[likely]] return outward(a.lo_ * b.lo_, a.hi_ * b.hi_);
    return multiplySigned(a, b);
  }
  friend Interval operator/(Interval a, Interval b) {
    if (a.lo_ >= 0 && b.lo_ > 0) [[likely]] return outward(a.lo_ / b.hi_, a.hi_ / b.lo_);
    return divideSigned(a, b);
  }
  Interval& operator+=(Interval b) { return *this = *this + b; }
  Interval& operator-=(Interval b) { return *this = *this - b; }
  Interval& operator*=(Interval b) { return *this = *this * b; }
  Interval& operator/=(Interval b) { return *this = *this / b; }

  friend Interval squareRoot(Interval x) {
    if (x.lo_ < 0) [[unlikely]] negativeRoot(x);
    return Bounds{std::max(0.0, nextDown(std::sqrt(x.lo_))), checkedUp(std::sqrt(x.hi_))};
  }
  friend Interval store(Interval x) { return x; }

  // Decided comparisons: true or false for every pair of values the two
  // intervals hold; Undecided is thrown when they overlap so that the answer
  // would depend on the values.
  friend bool operator<(Interval a, Interval b) { return decide(less(a, b)); }
  friend bool operator<=(Interval a, Interval b) { return decide(notGreater(a, b)); }
  friend bool operator>(Interval a, Interval b) { return decide(less(b, a)); }
  friend bool operator>=(Interval a, Interval b) { return decide(notGreater(b, a)); }
  friend Truth less(Interval a, Interval b) {
    if (a.hi_ < b.lo_) return Truth::True;
    if (a.lo_ >= b.hi_) return Truth::False;
    return Truth::Undecided;
  }
  friend Truth notGreater(Interval a, Interval b) {
    if (a.hi_ <= b.lo_) return Truth::True;
    if (a.lo_ > b.hi_) return Truth::False;
    return Truth::Undecided;
  }

  // Exact: the smaller (larger) of any two values lies between the smaller
  // (larger) bounds.
  friend Interval minOf(Interval a, Interval b) { return Bounds{std::min(a.lo_, b.lo_), std::min(a.hi_, b.hi_)}; }
  friend Interval maxOf(Interval a, Interval b) { return Bounds{std::max(a.lo_, b.lo_), std::max(a.hi_, b.hi_)}; }
  friend Interval clampTo(Interval x, Interval lower, Interval upper) { return minOf(maxOf(x, lower), upper); }

  // The value of a point; Undecided for an interval of several, whose value a
  // table lookup or a text would need.
  friend double exactValue(Interval x) {
    if (!x.isPoint()) throw Undecided{};
    return x.lo_;
  }

  // The neighbours of a double: the next one towards +inf and towards -inf.
  static double nextUp(double x) {
    if (x == 0) return std::numeric_limits<double>::denorm_min();
    // memcpy, not std::bit_cast: the page's standard library lacks it.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    bits = x > 0 ? bits + 1 : bits - 1;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }
  static double nextDown(double x) { return -nextUp(-x); }

 private:
  // Bounds already outward, or exact.
  struct Bounds {
    double lo, hi;
  };
  Interval(Bounds b) : lo_(b.lo), hi_(b.hi) { checkFinite(); }

  static bool decide(Truth t) {
    if (t == Truth::Undecided) [[unlikely]] undecided();
    return t == Truth::True;
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void undecided();
  [[noreturn, gnu::cold, gnu::noinline]] static void negativeRoot(Interval x);
  static Interval multiplySigned(Interval a, Interval b);
  static Interval divideSigned(Interval a, Interval b);
  // Bounds rounded to nearest, each moved one step outward.
  static Interval outward(double lo, double hi) { return Bounds{checkedDown(lo), checkedUp(hi)}; }
  static double checkedUp(double x) {
    if (!(std::fabs(x) < std::numeric_limits<double>::infinity())) [[unlikely]] undecided();
    return nextUp(x);  // the largest double goes to +inf, caught by the interval's own check
  }
  static double checkedDown(double x) { return -checkedUp(-x); }
  void checkFinite() const {
    constexpr double kMax = std::numeric_limits<double>::max();
    if (!(lo_ >= -kMax && hi_ <= kMax)) [[unlikely]] undecided();  // also refuses NaN
  }

  double lo_ = 0, hi_ = 0;
};

// The same names for doubles, as the standard library has them, so that
// compute code reads alike in both types.
inline double minOf(double a, double b) { return std::min(a, b); }
inline double maxOf(double a, double b) { return std::max(a, b); }
inline double clampTo(double x, double lower, double upper) { return std::clamp(x, lower, upper); }
inline double exactValue(double x) { return x; }

// x to the power 4 as the square of its square, as Ext computes it.
inline Interval fourthPower(Interval x) {
  const Interval square = x * x;
  return square * square;
}

// The type a computation stores its named results in: double for the
// extended run, the interval itself for the interval run.
template <class N>
using Stored = std::conditional_t<std::is_same_v<N, Ext>, double, N>;

}  // namespace deckslab

#include "numeric/interval.h"

namespace deckslab {

Interval::Interval(Ext value) {
  double nearest = 0;
  try {
    nearest = store(value);
  } catch (const Error&) {
    throw Undecided{};  // beyond the double range: no double bound holds it
  }
  lo_ = hi_ = nearest;
  const Ext back = nearest;
  if (back < value) hi_ = nextUp(nearest);
  if (value < back) lo_ = nextDown(nearest);
  checkFinite();
}

Interval Interval::between(double lower, double upper) {
  if (!(lower <= upper)) throw Undecided{};
  return Bounds{lower, upper};
}

void Interval::undecided() { throw Undecided{}; }

void Interval::negativeRoot(Interval x) {
  if (x.hi_ < 0) throw CertainFailure{};
  throw Undecided{};  // the value may be negative: the exact run may fail
}

Interval Interval::multiplySigned(Interval a, Interval b) {
  const double p1 = a.lo_ * b.lo_, p2 = a.lo_ * b.hi_, p3 = a.hi_ * b.lo_, p4 = a.hi_ * b.hi_;
  return outward(std::min({p1, p2, p3, p4}), std::max({p1, p2, p3, p4}));
}

Interval Interval::divideSigned(Interval a, Interval b) {
  if (b.lo_ == 0 && b.hi_ == 0) throw CertainFailure{};
  if (!(b.lo_ > 0 || b.hi_ < 0)) undecided();  // the divisor may be zero
  const double q1 = a.lo_ / b.lo_, q2 = a.lo_ / b.hi_, q3 = a.hi_ / b.lo_, q4 = a.hi_ / b.hi_;
  return outward(std::min({q1, q2, q3, q4}), std::max({q1, q2, q3, q4}));
}

}  // namespace deckslab

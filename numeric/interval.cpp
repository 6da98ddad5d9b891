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

}  // namespace deckslab

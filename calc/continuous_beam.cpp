#include "calc/continuous_beam.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

// The span in the unit length xi = x/L. With A = Ma*L^2/(6EI),
// B = Mb*L^2/(6EI) and C = w*L^4/(24EI), the end moments and the load
// deflect it by
//   y(xi) = A*(2xi - 3xi^2 + xi^3) + B*(xi - xi^3) + C*(xi - 2xi^3 + xi^4),
// each term zero at both supports and with -M/EI for its curvature.
struct UnitSpan {
  Ext A, B, C;

  explicit UnitSpan(const BeamSpan& s) {
    const Ext lengthSquared = Ext(s.length) * s.length;
    const Ext endScale = lengthSquared / (Ext(s.stiffness) * 6);
    A = endScale * s.startMoment;
    B = endScale * s.endMoment;
    C = Ext(s.load) * lengthSquared * lengthSquared / (Ext(s.stiffness) * 24);
  }

  Ext deflection(Ext xi) const {
    return xi * (Ext(1) - xi) * (A * (Ext(2) - xi) + B * (Ext(1) + xi) + C * (Ext(1) + xi - xi * xi));
  }
  // dy/dxi, by Horner.
  Ext slope(Ext xi) const {
    return (A * 2 + B + C) + xi * (A * -6 + xi * ((A - B - C * 2) * 3 + xi * (C * 4)));
  }
  // d2y/dxi2, -M*L^2/EI.
  Ext curvature(Ext xi) const { return A * -6 + xi * ((A - B - C * 2) * 6 + xi * (C * 12)); }
};

bool opposite(Ext a, Ext b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

Ext magnitude(Ext x) { return x < 0 ? -x : x; }

// The point between lo and hi where a slope of opposite signs at the two
// ends turns: Newton steps on the slope, kept inside a bracket that every
// step narrows, and the bracket halved where a step would leave it (a step
// is taken only when it is shorter than the bracket, so the quotient never
// overflows). It stops where a step no longer moves the point or the
// bracket holds no extended number between its ends.
Ext slopeZero(const UnitSpan& span, Ext lo, Ext hi) {
  const bool risingFromLo = span.slope(lo) > 0;
  Ext xi = (lo + hi) / 2;
  for (int step = 0; step < 200; ++step) {
    const Ext s = span.slope(xi);
    if (s == 0) break;
    if ((s > 0) == risingFromLo)
      lo = xi;
    else
      hi = xi;
    Ext next = (lo + hi) / 2;
    const Ext curvature = span.curvature(xi);
    if (magnitude(s) < magnitude(curvature) * (hi - lo)) {
      const Ext newton = xi - s / curvature;
      if (newton == xi) break;
      if (lo < newton && newton < hi) next = newton;
    }
    if (!(lo < next && next < hi)) break;
    xi = next;
  }
  return xi;
}

// The points inside (0, 1) where the moment
//   M(xi) = -h*xi^2 + (Mb - Ma + h)*xi + Ma,  h = w*L^2/2
// changes sign, in order. The curvature is -M/EI, so between them the slope
// is monotonic and turns at most once.
int momentZeros(const BeamSpan& s, std::array<Ext, 2>& zeros) {
  const Ext a = -(Ext(s.load) * s.length * s.length / 2);
  const Ext b = Ext(s.endMoment) - s.startMoment - a;
  const Ext c = s.startMoment;
  std::array<Ext, 2> roots;
  int count = 0;
  if (a == 0) {
    if (b != 0) roots[count++] = -c / b;
  } else {
    const Ext discriminant = b * b - a * c * 4;
    if (discriminant >= 0) {
      // The root of larger magnitude from the formula, the other from the
      // product of the roots c/a: no difference of near-equal numbers.
      const Ext root = squareRoot(discriminant);
      const Ext q = -(b < 0 ? b - root : b + root) / 2;
      if (q != 0) {
        roots[count++] = q / a;
        roots[count++] = c / q;
      }
    }
  }
  int inside = 0;
  for (int i = 0; i < count; ++i)
    if (roots[i] > 0 && roots[i] < 1) zeros[inside++] = roots[i];
  if (inside == 2 && zeros[1] < zeros[0]) std::swap(zeros[0], zeros[1]);
  return inside;
}

void requireBeam(std::span<const double> lengths, double stiffness) {
  if (lengths.empty() || lengths.size() > kMaxBeamSpans)
    throw std::invalid_argument("a continuous beam has 1 to 9 spans");
  const auto positive = [](double value) { return value > 0 && std::isfinite(value); };
  if (!positive(stiffness) || !std::all_of(lengths.begin(), lengths.end(), positive))
    throw std::invalid_argument("a continuous beam's span lengths and EI must be positive and finite");
}

}  // namespace

double BeamSpan::moment(double x) const {
  const Ext linear = Ext(startMoment) + (Ext(endMoment) - startMoment) * x / length;
  return store(linear + Ext(load) * x * (Ext(length) - x) / 2);
}

double BeamSpan::shear(double x) const {
  return store((Ext(endMoment) - startMoment) / length + Ext(load) * (Ext(length) - Ext(x) * 2) / 2);
}

double BeamSpan::deflection(double x) const { return store(UnitSpan(*this).deflection(Ext(x) / length)); }

SpanPeak saggingPeak(const BeamSpan& span) {
  const Ext L = span.length;
  const Ext Ma = span.startMoment, Mb = span.endMoment;
  if (span.load > 0) {
    const Ext x = L / 2 + (Mb - Ma) / (Ext(span.load) * L);
    if (x > 0 && x < L) {
      const Ext peak = Ma + (Mb - Ma) * x / L + Ext(span.load) * x * (L - x) / 2;
      return {store(peak), store(x)};
    }
  }
  // A moment linear or convex along the span, or a point of zero shear
  // outside it: the larger end.
  if (Ma >= Mb) return {span.startMoment, 0};
  return {span.endMoment, span.length};
}

SpanPeak deflectionPeak(const BeamSpan& span) {
  const UnitSpan unit(span);
  std::array<Ext, 2> zeros;
  const int zeroCount = momentZeros(span, zeros);
  std::array<Ext, 4> bounds{Ext(0)};
  for (int i = 0; i < zeroCount; ++i) bounds[i + 1] = zeros[i];
  bounds[zeroCount + 1] = 1;

  Ext best = 0, bestAt = 0;
  const auto consider = [&](Ext xi) {
    const Ext y = unit.deflection(xi);
    if (y > best) {
      best = y;
      bestAt = xi;
    }
  };
  for (int piece = 0; piece <= zeroCount; ++piece) {
    const Ext lo = bounds[piece], hi = bounds[piece + 1];
    const Ext atLo = unit.slope(lo), atHi = unit.slope(hi);
    if (atLo == 0) consider(lo);
    if (atHi == 0) consider(hi);
    if (opposite(atLo, atHi)) consider(slopeZero(unit, lo, hi));
  }
  return {store(best), store(bestAt * span.length)};
}

BeamResponse analyseBeam(std::span<const double> lengths, double stiffness, std::span<const double> loads) {
  requireBeam(lengths, stiffness);
  if (loads.size() != lengths.size()) throw std::invalid_argument("a continuous beam needs one load a span");
  if (!std::all_of(loads.begin(), loads.end(), [](double w) { return std::isfinite(w); }))
    throw std::invalid_argument("a continuous beam's loads must be finite");
  const std::size_t n = lengths.size();

  // Over each interior support j, between spans j-1 and j:
  //   L[j-1]*M[j-1] + 2*(L[j-1] + L[j])*M[j] + L[j]*M[j+1] = -(w[j-1]*L[j-1]^3 + w[j]*L[j]^3)/4,
  // with M = 0 over the two end supports. The system is diagonally
  // dominant, so elimination without pivoting is stable.
  std::vector<Ext> upper(n + 1), right(n + 1), moments(n + 1);
  for (std::size_t j = 1; j < n; ++j) {
    const Ext Lleft = lengths[j - 1], Lright = lengths[j];
    const Ext rhs = -(Ext(loads[j - 1]) * Lleft * Lleft * Lleft + Ext(loads[j]) * Lright * Lright * Lright) / 4;
    const Ext pivot = (Lleft + Lright) * 2 - Lleft * upper[j - 1];
    upper[j] = Lright / pivot;
    right[j] = (rhs - Lleft * right[j - 1]) / pivot;
  }
  for (std::size_t j = n - 1; j >= 1; --j) moments[j] = right[j] - upper[j] * moments[j + 1];

  BeamResponse r;
  r.supportMoments.reserve(n + 1);
  for (const Ext& m : moments) r.supportMoments.push_back(store(m));
  r.spans.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    r.spans.push_back({lengths[i], loads[i], stiffness, r.supportMoments[i], r.supportMoments[i + 1]});
  r.reactions.assign(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const BeamSpan& s = r.spans[i];
    r.reactions[i] = store(Ext(r.reactions[i]) + s.shear(0));
    r.reactions[i + 1] = store(Ext(r.reactions[i + 1]) - s.shear(s.length));
  }
  return r;
}

BeamEnvelope beamEnvelope(std::span<const double> lengths, double stiffness, double permanent, double variable) {
  requireBeam(lengths, stiffness);
  const std::size_t n = lengths.size();
  const double loaded = store(Ext(permanent) + variable);
  BeamEnvelope e;
  e.spans.resize(n);
  e.supports.resize(n + 1);
  std::vector<double> loads(n);
  for (unsigned pattern = 0; pattern < (1u << n); ++pattern) {
    for (std::size_t i = 0; i < n; ++i) loads[i] = (pattern >> i & 1u) ? loaded : permanent;
    const BeamResponse r = analyseBeam(lengths, stiffness, loads);
    const bool first = pattern == 0;
    for (std::size_t j = 0; j <= n; ++j) {
      SupportEnvelope& s = e.supports[j];
      if (first || r.supportMoments[j] < s.hogging) {
        s.hogging = r.supportMoments[j];
        s.hoggingPattern = pattern;
      }
      if (first || r.reactions[j] > s.maxReaction) s.maxReaction = r.reactions[j];
      if (first || r.reactions[j] < s.minReaction) s.minReaction = r.reactions[j];
    }
    for (std::size_t i = 0; i < n; ++i) {
      SpanEnvelope& s = e.spans[i];
      const BeamSpan& span = r.spans[i];
      const SpanPeak sagging = saggingPeak(span), deflection = deflectionPeak(span);
      if (first || sagging.value > s.sagging.value) {
        s.sagging = sagging;
        s.saggingPattern = pattern;
      }
      if (first || deflection.value > s.deflection.value) {
        s.deflection = deflection;
        s.deflectionPattern = pattern;
      }
      s.startShear = std::max(s.startShear, std::fabs(span.shear(0)));
      s.endShear = std::max(s.endShear, std::fabs(span.shear(span.length)));
    }
  }
  return e;
}

}  // namespace deckslab

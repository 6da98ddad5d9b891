#include "calc/equal_spans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

// The roots in (0, 1) of a*x^2 + b*x + c, added to `points`. Where the
// discriminant is negative there are none.
void addRootsInside(Ext a, Ext b, Ext c, std::vector<double>& points) {
  const auto add = [&](Ext x) {
    if (x > 0 && x < 1) points.push_back(store(x));
  };
  if (a == 0) {
    if (b != 0) add(-c / b);
    return;
  }
  const Ext discriminant = b * b - a * c * 4;
  if (discriminant < 0) return;
  // The root of larger magnitude from the formula, the other from the product
  // of the roots: no difference of near-equal numbers.
  const Ext root = squareRoot(discriminant);
  const Ext q = -(b < 0 ? b - root : b + root) / 2;
  if (q == 0) return;
  add(q / a);
  add(c / q);
}

// The unit responses of n equal spans and, per span, the arrangements that
// can give its sagging and its deflection peak.
struct Influence {
  std::size_t n = 0;
  std::vector<BeamResponse> unit;  // unit[i]: unit load on span i alone
  std::vector<std::vector<unsigned>> saggingPatterns;     // per span
  std::vector<std::vector<unsigned>> deflectionPatterns;  // per span
};

// Span j of the beam under unit load on span i alone.
const BeamSpan& unitSpan(const Influence& f, std::size_t i, std::size_t j) { return f.unit[i].spans[j]; }

// The arrangement that loads every span whose response at xi is positive.
template <typename Response>
unsigned signPattern(const Influence& f, std::size_t j, double xi, Response response) {
  unsigned pattern = 0;
  for (std::size_t i = 0; i < f.n; ++i)
    if (response(unitSpan(f, i, j), xi) > 0) pattern |= 1u << i;
  return pattern;
}

// The arrangements between consecutive points of `points` (sorted here).
template <typename Response>
std::vector<unsigned> patternsBetween(const Influence& f, std::size_t j, std::vector<double> points,
                                      Response response) {
  points.push_back(0);
  points.push_back(1);
  std::sort(points.begin(), points.end());
  std::vector<unsigned> patterns;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    if (!(points[k] < points[k + 1])) continue;
    const unsigned p = signPattern(f, j, (points[k] + points[k + 1]) / 2, response);
    if (std::find(patterns.begin(), patterns.end(), p) == patterns.end()) patterns.push_back(p);
  }
  return patterns;
}

Influence makeInfluence(std::size_t n) {
  Influence f;
  f.n = n;
  const std::vector<double> lengths(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<double> loads(n, 0.0);
    loads[i] = 1;
    f.unit.push_back(analyseBeam(lengths, 1, loads));
  }
  const auto moment = [](const BeamSpan& s, double xi) { return s.moment(xi); };
  const auto deflection = [](const BeamSpan& s, double xi) { return s.deflection(xi); };
  for (std::size_t j = 0; j < n; ++j) {
    std::vector<double> momentZeros, deflectionZeros;
    for (std::size_t i = 0; i < n; ++i) {
      const BeamSpan& s = unitSpan(f, i, j);
      const Ext Ma = s.startMoment, Mb = s.endMoment, w = s.load;
      // M(xi) = -w/2*xi^2 + (Mb - Ma + w/2)*xi + Ma
      addRootsInside(-w / 2, Mb - Ma + w / 2, Ma, momentZeros);
      // y(xi) = xi*(1 - xi)*(A*(2 - xi) + B*(1 + xi) + C*(1 + xi - xi^2)),
      // A = Ma/6, B = Mb/6, C = w/24 (continuous_beam.cpp); its sign is the
      // last factor's.
      const Ext A = Ma / 6, B = Mb / 6, C = w / 24;
      addRootsInside(-C, B - A + C, A * 2 + B + C, deflectionZeros);
    }
    f.saggingPatterns.push_back(patternsBetween(f, j, momentZeros, moment));
    f.deflectionPatterns.push_back(patternsBetween(f, j, deflectionZeros, deflection));
  }
  return f;
}

const Influence& influence(std::size_t n) {
  static const std::array<Influence, kMaxBeamSpans + 1> table = [] {
    std::array<Influence, kMaxBeamSpans + 1> t;
    for (std::size_t n = 1; n <= kMaxBeamSpans; ++n) t[n] = makeInfluence(n);
    return t;
  }();
  return table[n];
}

// Span j under the permanent load on every span and the variable load on
// the spans of `pattern`, in the unit span.
BeamSpan patternedSpan(const Influence& f, std::size_t j, unsigned pattern, double permanent, double variable) {
  Ext start = 0, end = 0, startLoaded = 0, endLoaded = 0;
  for (std::size_t i = 0; i < f.n; ++i) {
    const BeamSpan& s = unitSpan(f, i, j);
    start = start + s.startMoment;
    end = end + s.endMoment;
    if (pattern >> i & 1u) {
      startLoaded = startLoaded + s.startMoment;
      endLoaded = endLoaded + s.endMoment;
    }
  }
  const bool loaded = pattern >> j & 1u;
  return {1, store(Ext(permanent) + (loaded ? Ext(variable) : Ext(0))), 1,
          store(Ext(permanent) * start + Ext(variable) * startLoaded),
          store(Ext(permanent) * end + Ext(variable) * endLoaded)};
}

// The span's response at xi to unit loads: on every span, and on the spans
// of `pattern`.
template <typename Response>
void factorsAt(const Influence& f, std::size_t j, unsigned pattern, double xi, Response response,
               PatternedValue& v) {
  const BeamSpan all = patternedSpan(f, j, 0, 1, 0);
  const BeamSpan loaded = patternedSpan(f, j, pattern, 0, 1);
  v.permanentFactor = response(all, xi);
  v.variableFactor = response(loaded, xi);
}

// The largest of `peak` over the arrangements; where two tie, the lower
// mask, as continuous_beam.h names them.
template <typename Peak>
PatternedValue largestPeak(const Influence& f, std::size_t j, const std::vector<unsigned>& patterns,
                           double permanent, double variable, Peak peak) {
  PatternedValue best;
  bool first = true;
  // A negative variable load (a typed one can be) is worst where its
  // response is negative: the other spans of each arrangement.
  const unsigned flip = variable < 0 ? (1u << f.n) - 1 : 0;
  for (unsigned sign : patterns) {
    const unsigned p = sign ^ flip;
    const SpanPeak found = peak(patternedSpan(f, j, p, permanent, variable));
    if (first || found.value > best.value || (found.value == best.value && p < best.pattern))
      best = {found.value, 0, 0, found.at, p};
    first = false;
  }
  return best;
}

// A support quantity: the unit responses q[i], the extreme that `lower`
// seeks (the smallest when true).
PatternedValue supportExtreme(const std::vector<double>& q, double permanent, double variable, bool lower) {
  PatternedValue v;
  Ext all = 0, loaded = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    all = all + q[i];
    const Ext effect = Ext(q[i]) * variable;
    if (lower ? effect < 0 : effect > 0) {
      loaded = loaded + q[i];
      v.pattern |= 1u << i;
    }
  }
  v.permanentFactor = store(all);
  v.variableFactor = store(loaded);
  v.value = store(Ext(permanent) * all + Ext(variable) * loaded);
  return v;
}

}  // namespace

EqualSpanEnvelope equalSpanEnvelope(std::size_t n, double permanent, double variable) {
  if (n < 1 || n > kMaxBeamSpans) throw std::invalid_argument("a continuous beam has 1 to 9 spans");
  if (!std::isfinite(permanent) || !std::isfinite(variable))
    throw std::invalid_argument("a continuous beam's loads must be finite");
  const Influence& f = influence(n);
  EqualSpanEnvelope e;
  const auto moment = [](const BeamSpan& s, double xi) { return s.moment(xi); };
  const auto deflection = [](const BeamSpan& s, double xi) { return s.deflection(xi); };
  for (std::size_t j = 0; j < n; ++j) {
    PatternedValue sagging = largestPeak(f, j, f.saggingPatterns[j], permanent, variable, saggingPeak);
    factorsAt(f, j, sagging.pattern, sagging.at, moment, sagging);
    e.sagging.push_back(sagging);
    PatternedValue most = largestPeak(f, j, f.deflectionPatterns[j], permanent, variable, deflectionPeak);
    factorsAt(f, j, most.pattern, most.at, deflection, most);
    e.deflection.push_back(most);

    // The shear at a face: the same sum at one point, either sign.
    std::vector<double> start(n), end(n);
    for (std::size_t i = 0; i < n; ++i) {
      start[i] = unitSpan(f, i, j).shear(0);
      end[i] = unitSpan(f, i, j).shear(1);
    }
    const auto largest = [&](const std::vector<double>& q) {
      return std::max(std::fabs(supportExtreme(q, permanent, variable, false).value),
                      std::fabs(supportExtreme(q, permanent, variable, true).value));
    };
    e.startShear.push_back(largest(start));
    e.endShear.push_back(largest(end));
  }
  for (std::size_t k = 0; k <= n; ++k) {
    std::vector<double> moments(n), reactions(n);
    for (std::size_t i = 0; i < n; ++i) {
      moments[i] = f.unit[i].supportMoments[k];
      reactions[i] = f.unit[i].reactions[k];
    }
    e.hogging.push_back(supportExtreme(moments, permanent, variable, true));
    e.maxReaction.push_back(supportExtreme(reactions, permanent, variable, false));
    e.minReaction.push_back(supportExtreme(reactions, permanent, variable, true));
  }
  return e;
}

BeamEnvelope equalSpanBeamEnvelope(std::size_t n, double length, double stiffness, double permanent,
                                   double variable) {
  const EqualSpanEnvelope u = equalSpanEnvelope(n, permanent, variable);
  const Ext L = length, L2 = L * L, deflectionScale = L2 * L2 / stiffness;
  const auto scaled = [](double value, Ext scale) { return store(Ext(value) * scale); };
  BeamEnvelope e;
  for (std::size_t j = 0; j < n; ++j) {
    SpanEnvelope s;
    s.sagging = {scaled(u.sagging[j].value, L2), scaled(u.sagging[j].at, L)};
    s.deflection = {scaled(u.deflection[j].value, deflectionScale), scaled(u.deflection[j].at, L)};
    s.startShear = scaled(u.startShear[j], L);
    s.endShear = scaled(u.endShear[j], L);
    s.saggingPattern = u.sagging[j].pattern;
    s.deflectionPattern = u.deflection[j].pattern;
    e.spans.push_back(s);
  }
  for (std::size_t k = 0; k <= n; ++k) {
    SupportEnvelope s;
    s.hogging = scaled(u.hogging[k].value, L2);
    s.hoggingPattern = u.hogging[k].pattern;
    s.maxReaction = scaled(u.maxReaction[k].value, L);
    s.minReaction = scaled(u.minReaction[k].value, L);
    e.supports.push_back(s);
  }
  return e;
}

std::string loadedSpansText(unsigned pattern, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    if (!(pattern >> i & 1u)) continue;
    text += text.empty() ? "第" : "、";
    text += std::to_string(i + 1);
  }
  return text.empty() ? "无" : text + "跨";
}

}  // namespace deckslab

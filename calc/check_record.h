#pragma once
// How a run records the verdicts it reaches in its CheckResults (check_run.h):
// written once for the extended run and the interval filter
// (check_filter.h), so that both reach the same checks under the same rules.
// An interval verdict is recorded by its decision alone: its values are
// intervals, which a CheckResults does not hold, and stand as NaN.

#include <cmath>
#include <limits>
#include <optional>

#include "calc/check_run.h"
#include "calc/supplementary_checks.h"
#include "calc/verdict.h"

namespace deckslab {

inline double recordedValue(double value) { return value; }
inline double recordedValue(const Interval&) { return std::numeric_limits<double>::quiet_NaN(); }

template <class S>
Verdict recordedVerdict(const BasicVerdict<S>& v) {
  return {v.passes, recordedValue(v.utilisation), recordedValue(v.demand), recordedValue(v.limit)};
}

template <class S>
std::optional<Verdict> recordedVerdict(const std::optional<BasicVerdict<S>>& v) {
  if (!v) return std::nullopt;
  return recordedVerdict(*v);
}

template <class V>
void set(CheckResults& r, Check check, const V& verdict) {
  r.verdicts[static_cast<std::size_t>(check)] = recordedVerdict(verdict);
}

// A reached check: its verdict, or, without one, a check its input was
// missing for.
template <class S>
void setReached(CheckResults& r, Check check, const std::optional<BasicVerdict<S>>& verdict) {
  set(r, check, verdict);
  r.unchecked[static_cast<std::size_t>(check)] = !verdict;
}

// Shear is checked whenever the block is; punching only under a load.
template <class N>
void setSupplementary(CheckResults& r, const BasicSupplementaryChecks<N>& c) {
  if (c.secondType) set(r, Check::SecondTypeCapacity, c.secondType->verdict);
  setReached(r, Check::VerticalShear, c.vertical.verdict);
  setReached(r, Check::LongitudinalShear, c.longitudinal.verdict);
  if (c.punching.loaded) setReached(r, Check::Punching, c.punching.verdict);
  // The trigger decides, it does not check: no failure and no ratio.
  const double noRatio = std::numeric_limits<double>::quiet_NaN();
  set(r, Check::Ponding, Verdict{true, noRatio, recordedValue(c.ponding.deltaS), recordedValue(c.ponding.limit)});
  r.pondingCounts = c.ponding.counts;
  if (!c.ponding.counts) return;
  set(r, Check::PondingTop, c.ponding.top);
  set(r, Check::PondingBottom, c.ponding.bottom);
  set(r, Check::PondingDeflection, c.ponding.deflection);
}

}  // namespace deckslab

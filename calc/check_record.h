#pragma once
// How a run records the verdicts it reaches in its CheckResults (check_run.h):
// written once for the extended run and the interval filter
// (check_filter.h), so that both reach the same checks under the same rules.
// A CheckResults holds no intervals: into one, an interval verdict is
// recorded by its decision alone, its values NaN -- all a run that asks only
// passes() needs. Into a PrintedResults, for a batch row, it is recorded as
// a verdict that prints alike (printedAlike, verdict.h) where its
// utilisation's text is decided; else, again, with NaN values.

#include <cmath>
#include <limits>
#include <optional>

#include "calc/check_run.h"
#include "calc/supplementary_checks.h"
#include "calc/verdict.h"

namespace deckslab {

inline double recordedValue(double value) { return value; }
inline double recordedValue(const Interval&) { return std::numeric_limits<double>::quiet_NaN(); }

struct PrintedResults {
  CheckResults results;
};

inline CheckResults& resultsOf(CheckResults& r) { return r; }
inline CheckResults& resultsOf(PrintedResults& r) { return r.results; }

template <class Results>
Verdict recordedVerdict(const Results&, const Verdict& v) {
  return v;
}
inline Verdict recordedVerdict(const CheckResults&, const BasicVerdict<Interval>& v) {
  const double undecided = std::numeric_limits<double>::quiet_NaN();
  return {v.passes, undecided, undecided, undecided};
}
inline Verdict recordedVerdict(const PrintedResults& r, const BasicVerdict<Interval>& v) {
  if (const std::optional<Verdict> alike = printedAlike(v)) return *alike;
  return recordedVerdict(r.results, v);
}

template <class Results, class S>
std::optional<Verdict> recordedVerdict(const Results& r, const std::optional<BasicVerdict<S>>& v) {
  if (!v) return std::nullopt;
  return recordedVerdict(r, *v);
}

template <class Results, class V>
void set(Results& r, Check check, const V& verdict) {
  resultsOf(r).verdicts[static_cast<std::size_t>(check)] = recordedVerdict(r, verdict);
}

// A reached check: its verdict, or, without one, a check its input was
// missing for.
template <class Results, class S>
void setReached(Results& r, Check check, const std::optional<BasicVerdict<S>>& verdict) {
  set(r, check, verdict);
  resultsOf(r).unchecked[static_cast<std::size_t>(check)] = !verdict;
}

// Shear is checked whenever the block is; punching only under a load.
template <class Results, class N>
void setSupplementary(Results& r, const BasicSupplementaryChecks<N>& c) {
  if (c.secondType) set(r, Check::SecondTypeCapacity, c.secondType->verdict);
  setReached(r, Check::VerticalShear, c.vertical.verdict);
  setReached(r, Check::LongitudinalShear, c.longitudinal.verdict);
  if (c.punching.loaded) setReached(r, Check::Punching, c.punching.verdict);
  // The trigger decides, it does not check: no failure and no ratio.
  const double noRatio = std::numeric_limits<double>::quiet_NaN();
  set(r, Check::Ponding, Verdict{true, noRatio, recordedValue(c.ponding.deltaS), recordedValue(c.ponding.limit)});
  resultsOf(r).pondingCounts = c.ponding.counts;
  if (!c.ponding.counts) return;
  set(r, Check::PondingTop, c.ponding.top);
  set(r, Check::PondingBottom, c.ponding.bottom);
  set(r, Check::PondingDeflection, c.ponding.deflection);
}

}  // namespace deckslab

#pragma once
// The outcome of one check: whether it passes and how much of its limit is
// used. Each check decides its verdict once, where it computes its values; the
// sheet, the check-only run and everything built on them read that verdict.

#include <optional>
#include <string>

#include "numeric/interval.h"

namespace deckslab {

// S: the stored type, double; or an interval (interval.h), whose verdict is
// decided for every value it holds -- or counted as undecided (below).
template <class S>
struct BasicVerdict {
  bool passes = false;
  S utilisation = 0;  // demand / limit, from the stored values (may be inf or NaN at a zero limit)
  S demand = 0;       // the stored values compared, in the units the sheet prints them in
  S limit = 0;
};
using Verdict = BasicVerdict<double>;

// One decision for both stored types.
template <class S>
BasicVerdict<S> decideBelow(S demand, S limit) {
  return {demand < limit, demand / limit, demand, limit};
}
template <class S>
BasicVerdict<S> decideNotAbove(S demand, S limit) {
  return {demand <= limit, demand / limit, demand, limit};
}

// Interval verdicts (below) whose comparison the intervals could not
// decide, made on this thread. Such a verdict is counted rather than thrown
// as Undecided, and reads as failing: a run that made one must not be
// believed, and the interval run (check_filter.cpp) looks at the count
// around each run. A table's grid search meets one at every stretch that
// reaches past a limit, and unwinding a throw for each was a quarter of a
// table's work. The comparisons a computation branches on still throw.
inline thread_local unsigned undecidedVerdicts = 0;

// An interval verdict: decided by `truth`, or counted as above.
inline BasicVerdict<Interval> intervalVerdict(Truth truth, Interval demand, Interval limit) {
  if (truth == Truth::Undecided) [[unlikely]] ++undecidedVerdicts;
  return {truth == Truth::True, demand / limit, demand, limit};
}

// demand < limit passes: a value equal to its limit fails, as the sheet has it.
inline Verdict belowLimit(double demand, double limit) { return decideBelow(demand, limit); }
inline BasicVerdict<Interval> belowLimit(Interval demand, Interval limit) {
  return intervalVerdict(less(demand, limit), demand, limit);
}

// demand <= limit passes: the checks whose boundary belongs to the safe side
// (the sheet's section type, and the supplementary checks as their codes
// write them).
inline Verdict notAboveLimit(double demand, double limit) { return decideNotAbove(demand, limit); }
inline BasicVerdict<Interval> notAboveLimit(Interval demand, Interval limit) {
  return intervalVerdict(notGreater(demand, limit), demand, limit);
}

// The utilisation with three decimals, rounded up from its first 15
// significant digits (the digits a double holds), so that it never reads
// better than it is. It also never contradicts the verdict: a failed check
// prints more than 1.000 unless its demand equals its limit exactly (1.000),
// and a passed one never prints more than 1.000 -- even where the quotient
// of two values a hair apart rounds to 1, or a negative limit makes the
// quotient meaningless. "nan" or "inf" for a zero limit.
std::string utilisationText(const Verdict& verdict, char decimalSeparator);

// A verdict that prints as every verdict `verdict` holds would: the same
// passes, the same utilisationText and no utilisationGap. Its utilisation,
// demand and limit are values the intervals hold, chosen so; they are not
// the exact run's. Nothing where the text is not the same throughout: the
// ends of the utilisation print differently, or a failed verdict printed at
// 1.000 or less where the intervals cannot say whether demand equals limit.
std::optional<Verdict> printedAlike(const BasicVerdict<Interval>& verdict);


}  // namespace deckslab

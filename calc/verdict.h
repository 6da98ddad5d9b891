#pragma once
// The outcome of one check: whether it passes and how much of its limit is
// used. Each check decides its verdict once, where it computes its values; the
// sheet, the check-only run and everything built on them read that verdict.

#include <string>

namespace deckslab {

struct Verdict {
  bool passes = false;
  double utilisation = 0;  // demand / limit, from the stored values (may be inf or NaN at a zero limit)
  double demand = 0;       // the stored values compared, in the units the sheet prints them in
  double limit = 0;
};

// demand < limit passes: a value equal to its limit fails, as the sheet has it.
inline Verdict belowLimit(double demand, double limit) { return {demand < limit, demand / limit, demand, limit}; }

// demand <= limit passes: the checks whose boundary belongs to the safe side
// (the sheet's section type, and the supplementary checks as their codes
// write them).
inline Verdict notAboveLimit(double demand, double limit) { return {demand <= limit, demand / limit, demand, limit}; }

// The utilisation with three decimals, rounded up from its first 15
// significant digits (the digits a double holds), so that it never reads
// better than it is. It also never contradicts the verdict: a failed check
// prints more than 1.000 unless its demand equals its limit exactly (1.000),
// and a passed one never prints more than 1.000 -- even where the quotient
// of two values a hair apart rounds to 1, or a negative limit makes the
// quotient meaningless. "nan" or "inf" for a zero limit.
std::string utilisationText(const Verdict& verdict, char decimalSeparator);


}  // namespace deckslab

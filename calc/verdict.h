#pragma once
// The outcome of one check: whether it passes and how much of its limit is
// used. Each check decides its verdict once, where it computes its values; the
// sheet, the check-only run and everything built on them read that verdict.

namespace deckslab {

struct Verdict {
  bool passes = false;
  double utilisation = 0;  // demand / limit, from the stored values (may be inf or NaN at a zero limit)
};

// demand < limit passes: a value equal to its limit fails, as the sheet has it.
inline Verdict belowLimit(double demand, double limit) { return {demand < limit, demand / limit}; }

// demand <= limit passes: the supplementary checks, as their codes write them.
inline Verdict atMostLimit(double demand, double limit) { return {demand <= limit, demand / limit}; }

}  // namespace deckslab

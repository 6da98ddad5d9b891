#pragma once
// The interval filter in front of the check-only run (check_run.h): the same
// steps, computed in double intervals that enclose the extended computation
// (numeric/interval.h), prove that a run passes -- CheckResults::passes(),
// the book's 全部满足 -- without computing it in the extended type.
//
// The filter proves, or says "not proven"; it never says "fails". It proves a
// run passes when every check the run reaches is decided passing for every
// value its intervals hold, none is left unchecked and no operation can fail.
// A verdict within rounding of its limit, a branch (first- or second-type
// section, a clamped depth) whose comparison the intervals cannot decide, a
// divisor that may be zero: each makes it give up, and the extended run
// answers. So a proven run is one whose exact run passes, and every other
// answer comes from the exact run.
//
// The formulas are the exact run's own: the compute functions are written
// once for both number types.

#include <cstdint>

#include "calc/check_run.h"
#include "calc/fields.h"
#include "calc/load_factors.h"
#include "calc/run_inputs.h"
#include "numeric/extended_arithmetic.h"

namespace deckslab {

// True: runChecks(inputs, factors).passes() is true. False: not proven.
bool provenToPass(const RunInputs& inputs, const LoadFactors& factors);

// True: for every value of `field` from `lower` to `upper` (the values its
// texts read as, before they are stored), the other fields as `inputs` holds
// them, runChecks passes. For a table's search over a run of grid points.
bool provenToPassOver(const RunInputs& inputs, const LoadFactors& factors, Field field, Ext lower, Ext upper);

// runChecks(inputs, factors).passes(), through the filter: the exact run
// only when the filter does not prove it.
bool checksPass(const RunInputs& inputs, const LoadFactors& factors);

// How often the filter proved a run, and how often it did not so that the
// exact run answered: since the program started, over every thread.
struct FilterCounts {
  std::uint64_t proven = 0;
  std::uint64_t fallbacks = 0;
};
FilterCounts filterCounts();
// Counts a run the filter did not prove, answered exactly.
void countFallback();

}  // namespace deckslab

#pragma once
// The interval filter in front of the check-only run (check_run.h): the same
// steps, computed in double intervals that enclose the extended computation
// (numeric/interval.h), prove that a run passes -- CheckResults::passes(),
// the book's 全部满足 -- without computing it in the extended type.
//
// The filter decides a run's passes() where every check the run reaches is
// decided for every value its intervals hold and no operation can fail (or a
// field is no number, which the exact run stops on too). A verdict within
// rounding of its limit, a branch (first- or second-type section, a clamped
// depth) whose comparison the intervals cannot decide, a divisor that may be
// zero: each leaves it undecided, and the extended run answers. So every
// answer the filter gives is the exact run's, and the rest come from the
// exact run.

// The formulas are the exact run's own: the compute functions are written
// once for both number types.

#include <cstdint>

#include "calc/check_run.h"
#include "calc/fields.h"
#include "calc/load_factors.h"
#include "calc/run_inputs.h"
#include "numeric/extended_arithmetic.h"

namespace deckslab {

enum class FilterAnswer { Passes, Fails, Undecided };

// runChecks(inputs, factors).passes() when the filter decides it.
FilterAnswer filterChecks(const RunInputs& inputs, const LoadFactors& factors);
// True: runChecks(inputs, factors).passes() is true. False: not proven.
bool provenToPass(const RunInputs& inputs, const LoadFactors& factors);

// True: for every value of `field` from `lower` to `upper` (the values its
// texts read as, before they are stored), the other fields as `inputs` holds
// them, runChecks passes. For a table's search over a run of grid points.
bool provenToPassOver(const RunInputs& inputs, const LoadFactors& factors, Field field, Ext lower, Ext upper);

// runChecks(inputs, factors).passes(), through the filter: the exact run
// only when the filter does not prove it.
bool checksPass(const RunInputs& inputs, const LoadFactors& factors);

// runChecks(inputs, factors) as a batch row prints it, through the filter:
// the same passes(), failed and unchecked checks and ponding trigger, and
// every verdict with the same passes, utilisationText and utilisationGap.
// Where the filter decides all of it, the verdicts' values are the ones
// printedAlike (verdict.h) chose, not the exact run's. The exact run answers
// the rest, and every run that stops with an error, whose message is
// printed.
CheckResults filteredResults(const RunInputs& inputs, const LoadFactors& factors);
// Whether one run is answered faster through the filter than by the exact
// run alone: where the extended type is computed in software (the page,
// machines without the x87 unit). Where the x87 unit computes it, the exact
// run takes about a third of the interval run's time (0.6 against 2 us at a
// grid point), so a single run is the exact run's; the filter still pays
// where one interval run answers for a whole stretch of a table's grid.
#ifdef DECKSLAB_HARDWARE_EXTENDED
inline constexpr bool kFilterSpeedsOneRun = false;
#else
inline constexpr bool kFilterSpeedsOneRun = true;
#endif

// What a batch row prints, the faster way: filteredResults where
// kFilterSpeedsOneRun, else the exact run.
CheckResults checkResults(const RunInputs& inputs, const LoadFactors& factors);

// How often the filter proved a run passes, how often it decided one fails,
// and how often it could not decide so that the exact run answered: since
// the program started, over every thread.
struct FilterCounts {
  std::uint64_t proven = 0;
  std::uint64_t failed = 0;
  std::uint64_t fallbacks = 0;
};
FilterCounts filterCounts();
// Counts a run the filter did not decide, answered exactly.
void countFallback();

}  // namespace deckslab

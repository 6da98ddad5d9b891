// The interval filter against the exact run over many random check-only
// runs: a mismatch is a run the filter decides otherwise than the exact run
// -- it must never happen -- or a batch row it prints otherwise (a verdict
// or a utilisation's text, check_filter.h's filteredResults). Prints the
// mismatches, how often the filter fell back to the exact run, and the time
// of each way.
//
//   filter_equivalence [RUNS]   (default 1,000,000)
// Half the runs near the window's defaults (now and then zero, negative, huge
// or unreadable), half across the ranges a designer types; every other one
// with the supplementary block; both pairs of load factors.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "calc/check_filter.h"
#include "tests/calc/printed_row.h"
#include "tests/calc/random_inputs.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  using namespace deckslab;
  const long runs = argc > 1 ? std::atol(argv[1]) : 1000000;
  const LoadFactors factors[] = {sheetLoadFactors(), loadCodeFactors(LoadCode::Gb55001, '.')};
  std::mt19937_64 random(20261217);
  long mismatches = 0, passing = 0, proven = 0, decidedFailing = 0, provenOfPassing = 0;
  long plausible = 0, plausibleUndecided = 0;
  long rowMismatches = 0, rowFallbacks = 0, plainRows = 0, plainRowFallbacks = 0;
  Clock::duration exactTime{}, filterTime{}, rowTime{};
  for (long run = 0; run < runs; ++run) {
    const FieldTexts fields = run % 4 < 2 ? randomFields(random) : plausibleFields(random);
    const auto inputs = run % 2 ? std::optional(randomInputs(random)) : std::nullopt;
    const RunInputs read(fields, '.', inputs);
    const LoadFactors& f = factors[run / 4 % 2];
    const Clock::time_point t0 = Clock::now();
    const CheckResults exactResults = runChecks(read, f);
    const bool exact = exactResults.passes();
    const Clock::time_point t1 = Clock::now();
    const FilterAnswer filtered = filterChecks(read, f);
    const Clock::time_point t2 = Clock::now();
    exactTime += t1 - t0;
    filterTime += t2 - t1;
    if (filtered != FilterAnswer::Undecided && (filtered == FilterAnswer::Passes) != exact) {
      ++mismatches;
      std::printf("mismatch at run %ld\n", run);
    }
    // The batch's way: every row printed as the exact run prints it.
    const Clock::time_point t3 = Clock::now();
    const FilterCounts countsBefore = filterCounts();
    const CheckResults rowResults = filteredResults(read, f);
    const bool rowFellBack = filterCounts().fallbacks != countsBefore.fallbacks;
    rowTime += Clock::now() - t3;
    rowFallbacks += rowFellBack;
    if (printedRow(rowResults) != printedRow(exactResults)) {
      ++rowMismatches;
      std::printf("batch row mismatch at run %ld\n", run);
    }
    if (run % 4 == 2 && !exactResults.error) {
      ++plainRows;
      plainRowFallbacks += rowFellBack;
    }
    passing += exact;
    proven += filtered == FilterAnswer::Passes;
    decidedFailing += filtered == FilterAnswer::Fails;
    provenOfPassing += filtered == FilterAnswer::Passes && exact;
    if (run % 4 >= 2) {
      ++plausible;
      plausibleUndecided += filtered == FilterAnswer::Undecided;
    }
  }
  std::printf("runs: %ld\n", runs);
  std::printf("mismatches: %ld\n", mismatches);
  std::printf("passing (exact): %ld\n", passing);
  std::printf("decided by the filter: %ld passing, %ld failing\n", proven, decidedFailing);
  std::printf("fallback rate (undecided), all runs: %.3f %%\n", 100.0 * (runs - proven - decidedFailing) / runs);
  std::printf("fallback rate, passing runs: %.3f %%\n", passing ? 100.0 * (passing - provenOfPassing) / passing : 0.0);
  std::printf("fallback rate, runs across plausible ranges: %.3f %%\n",
              plausible ? 100.0 * plausibleUndecided / plausible : 0.0);
  std::printf("exact run: %.3f us a run; filter: %.3f us a run\n", 1e6 * seconds(exactTime) / runs,
              1e6 * seconds(filterTime) / runs);
  std::printf("batch rows: %ld mismatches; fallback rate %.3f %% of all rows, %.3f %% of rows across plausible "
              "ranges without the block that do not stop\n",
              rowMismatches, 100.0 * rowFallbacks / runs, plainRows ? 100.0 * plainRowFallbacks / plainRows : 0.0);
  std::printf("batch row through the filter: %.3f us a run\n", 1e6 * seconds(rowTime) / runs);
  return mismatches == 0 && rowMismatches == 0 ? 0 : 1;
}

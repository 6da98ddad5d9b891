// The interval filter against the exact run over many random check-only
// runs: a mismatch is a run the filter decides otherwise than the exact run
// -- it must never happen. Prints the mismatches, how often the
// filter fell back to the exact run, and the time of both ways.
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
  Clock::duration exactTime{}, filterTime{};
  for (long run = 0; run < runs; ++run) {
    const FieldTexts fields = run % 4 < 2 ? randomFields(random) : plausibleFields(random);
    const auto inputs = run % 2 ? std::optional(randomInputs(random)) : std::nullopt;
    const RunInputs read(fields, '.', inputs);
    const LoadFactors& f = factors[run / 4 % 2];
    const Clock::time_point t0 = Clock::now();
    const bool exact = runChecks(read, f).passes();
    const Clock::time_point t1 = Clock::now();
    const FilterAnswer filtered = filterChecks(read, f);
    const Clock::time_point t2 = Clock::now();
    exactTime += t1 - t0;
    filterTime += t2 - t1;
    if (filtered != FilterAnswer::Undecided && (filtered == FilterAnswer::Passes) != exact) {
      ++mismatches;
      std::printf("mismatch at run %ld\n", run);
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
  return mismatches == 0 ? 0 : 1;
}

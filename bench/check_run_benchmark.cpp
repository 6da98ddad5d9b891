// The check-only run: fourteen texts in, the eight verdicts out, no sheet;
// and the same from texts read once, as a table's grid point runs it (one
// field's text read again) or a batch row's notices share it, and such a
// point with the deck over nine spans between beams and props.
#include <benchmark/benchmark.h>

#include "calc/check_filter.h"
#include "calc/check_run.h"

namespace {

deckslab::FieldTexts defaultSection() {
  deckslab::FieldTexts texts;
  texts[deckslab::Field::Is] = "100";
  return texts;
}

void BM_CheckOnlyRun(benchmark::State& state) {
  const deckslab::FieldTexts texts = defaultSection();
  const deckslab::LoadFactors factors = deckslab::sheetLoadFactors();
  for (auto _ : state) {
    deckslab::CheckResults results = deckslab::runChecks(texts, '.', factors);
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_CheckOnlyRun)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CheckOnlyRunAtAGridPoint(benchmark::State& state) {
  deckslab::RunInputs read(defaultSection(), '.');
  const deckslab::LoadFactors factors = deckslab::sheetLoadFactors();
  for (auto _ : state) {
    read.fields.set(deckslab::Field::L, "2.4", '.');
    deckslab::CheckResults results = deckslab::runChecks(read, factors);
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_CheckOnlyRunAtAGridPoint)->Repetitions(10)->ReportAggregatesOnly(true);

// The same grid point with the deck continuous over three spans, each
// propped twice: nine spans between supports, the envelope by superposition.
void BM_CheckOnlyRunPropped(benchmark::State& state) {
  deckslab::RunInputs read(defaultSection(), '.');
  read.setDeckLayout({.deckSpans = 3, .props = 2, .bearing = "100", .cornerRadius = "1", .hoggingModulus = {}, .support = {}});
  const deckslab::LoadFactors factors = deckslab::sheetLoadFactors();
  for (auto _ : state) {
    read.fields.set(deckslab::Field::L, "2.4", '.');
    deckslab::CheckResults results = deckslab::runChecks(read, factors);
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_CheckOnlyRunPropped)->Repetitions(10)->ReportAggregatesOnly(true);

// The same grid point through the interval filter, which proves it passes
// without the extended run.
void BM_FilteredCheckOnlyRunAtAGridPoint(benchmark::State& state) {
  deckslab::RunInputs read(defaultSection(), '.');
  const deckslab::LoadFactors factors = deckslab::sheetLoadFactors();
  for (auto _ : state) {
    read.fields.set(deckslab::Field::L, "2.4", '.');
    bool passes = deckslab::checksPass(read, factors);
    benchmark::DoNotOptimize(passes);
  }
}
BENCHMARK(BM_FilteredCheckOnlyRunAtAGridPoint)->Repetitions(10)->ReportAggregatesOnly(true);

// The exact run's answer to the same question, for the comparison.
void BM_ExactPassesAtAGridPoint(benchmark::State& state) {
  deckslab::RunInputs read(defaultSection(), '.');
  const deckslab::LoadFactors factors = deckslab::sheetLoadFactors();
  for (auto _ : state) {
    read.fields.set(deckslab::Field::L, "2.4", '.');
    bool passes = deckslab::runChecks(read, factors).passes();
    benchmark::DoNotOptimize(passes);
  }
}
BENCHMARK(BM_ExactPassesAtAGridPoint)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

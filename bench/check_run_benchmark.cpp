// The check-only run: fourteen texts in, the eight verdicts out, no sheet.
#include <benchmark/benchmark.h>

#include "calc/check_run.h"

namespace {

void BM_CheckOnlyRun(benchmark::State& state) {
  deckslab::FieldTexts texts;
  texts[deckslab::Field::Is] = "100";
  const deckslab::LoadFactors factors = deckslab::sheetLoadFactors();
  for (auto _ : state) {
    deckslab::CheckResults results = deckslab::runChecks(texts, '.', factors);
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_CheckOnlyRun)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

// One press of the calculate button: fourteen texts in, the 94-line sheet out
// into a sink that keeps the text, as the command line's does.
#include <benchmark/benchmark.h>

#include "calc/calculation_run.h"

namespace {

void BM_CompleteRun(benchmark::State& state) {
  deckslab::FieldTexts texts;
  texts[deckslab::Field::Is] = "100";
  deckslab::TextReportSink sink;
  for (auto _ : state) {
    deckslab::runCalculation(texts, '.', sink, deckslab::sheetLoadFactors());
    benchmark::DoNotOptimize(sink.text.data());
  }
}
BENCHMARK(BM_CompleteRun)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

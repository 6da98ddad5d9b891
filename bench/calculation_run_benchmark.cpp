// One press of the calculate button: fourteen texts in, the 94-line sheet out
// into a sink that keeps the text, as the command line's does.
#include <benchmark/benchmark.h>

#include "calculation_run.h"

namespace {

class TextSink : public deckslab::ReportSink {
 public:
  void clear() override { text.clear(); }
  void appendLine(std::string_view line) override {
    text += line;
    text += '\n';
  }
  std::string text;
};

void BM_CompleteRun(benchmark::State& state) {
  deckslab::FieldTexts texts;
  texts[deckslab::Field::Is] = "100";
  TextSink sink;
  for (auto _ : state) {
    deckslab::runCalculation(texts, '.', sink);
    benchmark::DoNotOptimize(sink.text.data());
  }
}
BENCHMARK(BM_CompleteRun)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

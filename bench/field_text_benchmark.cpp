// Reading a field's text costs time in proportion to its length, however many
// digits it has: a pasted megabyte of digits reads in milliseconds, not hours.
// Each benchmark reads "3." followed by N digits. Past the digits that can
// decide a rounding (about 11,500) only a scan for anything non-zero remains,
// so the time stays nearly flat from 30,000 digits to a million.
#include <benchmark/benchmark.h>

#include <string>

#include "numeric/field_text.h"

namespace {

// Ones keep every digit significant; a single 5 after zeros puts the whole
// text at the edge of a rounding decision.
std::string numberText(std::size_t digits, bool nearTie) {
  std::string text = "3.";
  if (nearTie) {
    text.append(digits - 1, '0');
    text += '5';
  } else {
    text.append(digits, '1');
  }
  return text;
}

void BM_ReadLongNumber(benchmark::State& state) {
  const std::string text = numberText(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(deckslab::parseFieldText(text, '.'));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLongNumber)
    ->ArgsProduct({{1'000, 30'000, 100'000, 1'000'000}, {0, 1}})
    ->ArgNames({"digits", "near_tie"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

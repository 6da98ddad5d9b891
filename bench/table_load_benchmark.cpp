// Loads a 100,000-line GBK profile table the way the load button does: read,
// decode, split, convert, return the model list, then the first entry's field
// texts, which the window shows.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "profiles/section_table.h"

namespace deckslab {
namespace {

namespace fs = std::filesystem;

constexpr int kLines = 100000;

// "开口型" in GBK, so the load takes the decoding path a real table takes.
const std::string kOpenDeckGbk = "\xBF\xAA\xBF\xDA\xD0\xCD";

fs::path writeLargeTable() {
  const fs::path file = fs::temp_directory_path() / ("deckslab-bench-" + std::to_string(std::random_device{}()) + ".txt");
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < kLines; ++i) {
    out << i << ',' << kOpenDeckGbk << "YX75-200-600 t=" << (8 + i % 8) / 10.0 << ',' << (8 + i % 8) / 10.0 << ','
        << 119.23 + i % 1000 / 100.0 << ",75,56,15,58\r\n";
  }
  return file;
}

void BM_LoadSectionTable(benchmark::State& state) {
  const fs::path file = writeLargeTable();
  for (auto _ : state) {
    SectionTable table;
    const std::vector<std::string> list = loadSectionTable(file, table);
    auto shown = selectionTexts(table, list.empty() ? -1 : 0, '.');
    benchmark::DoNotOptimize(shown);
    benchmark::DoNotOptimize(table.Sections.data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  fs::remove(file);
}
BENCHMARK(BM_LoadSectionTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace deckslab

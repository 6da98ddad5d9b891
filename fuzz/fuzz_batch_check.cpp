// Arbitrary bytes as a batch file, streamed from a file on disk through the
// reader the command uses. The batch either ends with a BatchError or
// reads to the end; either way, what it wrote is well-formed CSV that our
// own reader reads back: the header, then rows of exactly thirteen cells
// (eighteen with the supplementary checks), each
// with a status of pass, fail or error, a pass without failed keys or
// message, an error whose message names its line and shows no control byte
// raw, an id without a raw control byte, and utilisations that are empty or
// numbers with three decimals, never "nan" or "inf", then the notices.
//
// Input: one byte (bit 0: "," as the decimal separator, so ";" delimits;
// bit 1: the supplementary checks, whose inputs are columns too), then the
// file. The setup has a two-model table, so the model column can name a real
// model ("A", which has m and k, or "B").

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "design/batch_check.h"
#include "calc/check_run.h"
#include "design/csv_reader.h"
#include "fuzz/fuzz_check.h"
#include "files/input_file.h"
#include "design/table_format.h"

namespace {

using namespace deckslab;
using namespace deckslab::design;
using deckslab::fuzz::escaped;

const SectionTable& twoModelTable() {
  static const SectionTable table{{{"0", "first", 1.2, 178.84, 75, 56, 15, 58},
                                   {"1", "A", 1.0, 149.04, 75, 56, 15, 58, 184, 0.053},
                                   {"2", "B", 0.8, 60, 51, 60, 20, 90},
                                   {}},
                                  3,
                                  {}};
  return table;
}

bool isUtilisation(const std::string& cell, char separator) {
  if (cell.empty()) return true;
  const std::size_t point = cell.find(separator);
  // Three decimals, or the compact form of a huge value ("1.5E19" style).
  return point != std::string::npos && (cell.size() - point - 1 == 3 || cell.find('E') != std::string::npos);
}

}  // namespace

constexpr std::string_view kSupportColumns[] = {"deck_spans", "props", "bearing", "corner_radius"};
constexpr std::string_view kContinuousColumns[] = {"continuous", "top_bar_diameter", "top_bar_spacing", "cover",
                                                   "psi_q", "exposure", "humidity", "redistribution"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  BatchSetup setup{.factors = sheetLoadFactors()};
  setup.decimalSeparator = (data[0] & 1) != 0 ? ',' : '.';
  setup.fields[Field::Is] = "100";
  if (setup.decimalSeparator == ',')
    for (Field f : {Field::TK, Field::L, Field::SDL, Field::CONS, Field::LIVE, Field::fc}) {
      std::string& text = setup.fields[f];
      for (char& c : text)
        if (c == '.') c = ',';
    }
  setup.table = &twoModelTable();
  setup.models = {"A", "B"};
  if ((data[0] & 2) != 0) setup.supplementary = SupplementaryTexts{};
  const std::size_t checks = setup.supplementary ? kSupplementaryCheckEnd : kSheetCheckCount;
  // The sheet's utilisations, the notices, then the supplementary checks'.
  constexpr std::size_t kNotices = 4 + kSheetCheckCount;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("fuzz_batch_check_" + std::to_string(getpid()) + ".csv")).string();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << input;
    FUZZ_CHECK(file.good(), "cannot write " + path);
  }
  deckslab::files::InputFileBuffer buffer(path);
  std::istream in(&buffer);
  std::ostringstream out;
  std::string error;
  try {
    runBatch(in, setup, out);
  } catch (const BatchError& e) {
    error = e.what();
    FUZZ_CHECK(!error.empty(), escaped(input));
  }
  const std::string written = out.str();
  const auto context = [&] { return "input " + escaped(input) + "\noutput " + escaped(written) + "\nerror " + error; };

  std::istringstream back(written);
  CsvReader reader(back, csvDelimiter(setup.decimalSeparator));
  std::vector<std::string> cells;
  std::size_t rows = 0;
  // A column of the deck's supports adds the four as-built checks, one of
  // the continuous slab's its four support checks, in that order, last.
  const auto names = [&](const auto& columnNames) {
    return std::any_of(std::begin(columnNames), std::end(columnNames),
                       [&](std::string_view name) { return input.find(name) != input.npos; });
  };
  std::size_t columns = 5 + checks;
  while (reader.next(cells)) {
    if (rows == 0 && cells.size() >= columns + 4 && cells[columns + 3] == "deck_deflection") {
      FUZZ_CHECK(names(kSupportColumns), context());
      columns += 4;
    }
    if (rows == 0 && cells.size() >= columns + 4 && cells[columns + 3] == "slab_crack_width") {
      FUZZ_CHECK(names(kContinuousColumns), context());
      columns += 4;
    }
    FUZZ_CHECK(cells.size() == columns, context());
    if (rows++ == 0) {
      FUZZ_CHECK(cells[0] == "id" && cells[1] == "status" && cells[4] == "construction_top" &&
                     cells[kNotices] == "notices",
                 context());
      continue;
    }
    const std::string& status = cells[1];
    FUZZ_CHECK(status == "pass" || status == "fail" || status == "error", context());
    FUZZ_CHECK(status != "pass" || (cells[2].empty() && cells[3].empty()), context());
    FUZZ_CHECK(status != "fail" || (!cells[2].empty() && cells[3].empty()), context());
    FUZZ_CHECK(status != "error" || cells[3].starts_with("line "), context());
    FUZZ_CHECK(std::none_of(cells[3].begin(), cells[3].end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
               context());
    FUZZ_CHECK(!cells[0].empty(), context());
    FUZZ_CHECK(std::none_of(cells[0].begin(), cells[0].end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
               context());
    for (std::size_t c = 4; c < cells.size(); ++c)
      FUZZ_CHECK(c == kNotices || isUtilisation(cells[c], setup.decimalSeparator), context());
  }
  // A header problem writes nothing; otherwise the header comes first.
  FUZZ_CHECK(rows > 0 || !error.empty(), context());
  return 0;
}

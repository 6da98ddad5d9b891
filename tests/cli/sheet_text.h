#pragma once
// What the command tests read off the command's output: the golden sheet,
// whether a sheet holds a line, a span table's records, a malformed command
// line's refusal.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/command_outcome.h"

namespace deckslab {

// The sheet of --Is=100, every other input the window's default.
inline std::string goldenReport() {
  std::ifstream file(DECKSLAB_SOURCE_DIR "/tests/calc/golden/report_is100.txt");
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline bool holdsLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The span table's records (model, hc, max_span, governing) of the sample
// table under `options`.
inline std::vector<std::vector<std::string>> spanTableRecords(std::vector<std::string> options) {
  options.insert(options.begin(), {"--table=" DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT", "--span-table", "--format=csv"});
  const Outcome o = runCommand(options);
  std::vector<std::vector<std::string>> records;
  if (o.status != 0) return records;
  std::istringstream lines(o.out);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    records.push_back(cells);
  }
  return records;
}

// Each of `commands` is a malformed command line: exit status 2, nothing on
// standard output, the usage on standard error.
inline void expectUsageErrors(const std::vector<std::vector<std::string>>& commands) {
  for (const auto& args : commands) {
    SCOPED_TRACE(args.back());
    const Outcome o = runCommand(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("Usage: deckslab-report"), std::string::npos);
  }
}

}  // namespace deckslab

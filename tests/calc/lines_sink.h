#pragma once
// The report area as a list of lines; a run appends to whatever it holds.

#include <string>
#include <string_view>
#include <vector>

#include "calc/report_writer.h"

namespace deckslab {

class LinesSink : public ReportSink {
 public:
  void clear() override { lines.clear(); }
  void appendLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace deckslab

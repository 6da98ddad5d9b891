#pragma once
// The report area Memo1 as the calculation's report sink, and the one-step
// append that the table load uses for its model names.

#include <string>
#include <string_view>
#include <vector>

#include "report_writer.h"

class QPlainTextEdit;

namespace deckslab::app {

// Each report line becomes a new last paragraph of the area, so a run that
// fails half-way leaves exactly the lines written before the failure.
class ReportAreaSink final : public ReportSink {
 public:
  explicit ReportAreaSink(QPlainTextEdit& area) : area_(area) {}
  void clear() override;
  void appendLine(std::string_view line) override;

 private:
  QPlainTextEdit& area_;
};

// Appends the lines as new last paragraphs in a single edit of the text:
// a table of 100,000 models costs one insertion and one re-layout, not one
// per line.
void appendLines(QPlainTextEdit& area, const std::vector<std::string>& lines);

}  // namespace deckslab::app

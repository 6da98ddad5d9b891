#pragma once
// The report reaches its host -- the window's report area, the command line,
// a test -- through a sink. A run clears it once, then only appends lines.

#include <initializer_list>
#include <string>
#include <string_view>

#include "numeric/extended_arithmetic.h"

namespace deckslab {

// The sheet ends each line that reports an unfavourable outcome -- a failed
// check -- and only those, with this mark.
inline constexpr std::string_view kFailureMark = "★★★";

// True for a line that ends in the failure mark.
inline bool marksFailure(std::string_view line) { return line.ends_with(kFailureMark); }

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void clear() = 0;
  // One line of UTF-8 text, without its line end.
  virtual void appendLine(std::string_view line) = 0;
};

// Keeps the report as UTF-8 text, each line ended by "\n".
class TextReportSink : public ReportSink {
 public:
  void clear() override { text.clear(); }
  void appendLine(std::string_view line) override {
    text += line;
    text += '\n';
  }
  std::string text;
};

class ReportWriter {
 public:
  ReportWriter(ReportSink& sink, char decimalSeparator) : sink_(sink), separator_(decimalSeparator) {}

  void clear() { sink_.clear(); }
  void line(std::string_view text) { sink_.appendLine(text); }
  void emptyLine() { sink_.appendLine({}); }
  // The literal with its placeholders filled, see number_formats.h.
  void line(std::string_view literal, std::initializer_list<Ext> values);
  // `verbatim` as it stands (a text the engineer gave, never read for
  // placeholders), then the literal with its placeholders filled.
  void line(std::string_view verbatim, std::string_view literal, std::initializer_list<Ext> values);
  // A failed check's line: the literal with its placeholders filled, then
  // the failure mark.
  void failedLine(std::string_view literal, std::initializer_list<Ext> values = {});
  // A check's verdict in words: `passed`, or `failed` with the failure mark.
  void verdictLine(bool passes, std::string_view passed, std::string_view failed);

 private:
  ReportSink& sink_;
  char separator_;
  std::string buffer_;
};

}  // namespace deckslab

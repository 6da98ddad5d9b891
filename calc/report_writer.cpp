/*
 * Each line is built in one reused buffer and handed to the sink whole, in a single appendLine
 * call; a failure line gets its mark appended before it is sent.
 */
#include "calc/report_writer.h"

#include "numeric/number_formats.h"

namespace deckslab {

void ReportWriter::line(std::string_view literal, std::initializer_list<Ext> values) {
  // The buffer is reused across calls, so without clearing it the previous line would prefix this
  // one.
  buffer_.clear();
  appendFormatted(buffer_, literal, values, separator_);
  sink_.appendLine(buffer_);
}

void ReportWriter::line(std::string_view verbatim, std::string_view literal,
                        std::initializer_list<Ext> values) {
  buffer_.assign(verbatim);
  appendFormatted(buffer_, literal, values, separator_);
  sink_.appendLine(buffer_);
}

void ReportWriter::failedLine(std::string_view literal, std::initializer_list<Ext> values) {
  buffer_.clear();
  appendFormatted(buffer_, literal, values, separator_);
  buffer_ += kFailureMark;
  sink_.appendLine(buffer_);
}

void ReportWriter::verdictLine(bool passes, std::string_view passed, std::string_view failed) {
  if (passes)
    line(passed);
  else
    failedLine(failed);
}

}  // namespace deckslab

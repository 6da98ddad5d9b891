#include "report_writer.h"

#include "number_formats.h"

namespace deckslab {

void ReportWriter::line(std::string_view literal, std::initializer_list<Ext> values) {
  buffer_.clear();
  appendFormatted(buffer_, literal, values, separator_);
  sink_.appendLine(buffer_);
}

}  // namespace deckslab

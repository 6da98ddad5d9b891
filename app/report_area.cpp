#include "report_area.h"

#include <QPlainTextEdit>

namespace deckslab::app {

void ReportAreaSink::clear() { area_.clear(); }

void ReportAreaSink::appendLine(std::string_view line) {
  area_.appendPlainText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void appendLines(QPlainTextEdit& area, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string joined;
  std::size_t size = lines.size();
  for (const std::string& line : lines) size += line.size();
  joined.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  area.appendPlainText(QString::fromStdString(joined));
}

}  // namespace deckslab::app

/*
 * Connects the report area, a QPlainTextEdit, to the calculation and to its readers.
 * ReportAreaSink writes each report line as its own paragraph. appendLines adds many lines in a
 * single append by joining them with "\n". markFailedLines attaches a highlighter to the area's
 * document, which recolours whole failed lines as the text changes. showFirstFailure and
 * reportLines walk the document block by block, and reportFileText builds on reportLines.
 */
#include "report_area.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include "book.h"

namespace deckslab::app {
namespace {

// Runs on each block the text changes, when it changes: the cost of a table
// load's 100,000 names is one suffix test per name.
class FailureHighlighter final : public QSyntaxHighlighter {
 public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

 protected:
  void highlightBlock(const QString& text) override {
    if (!document::marksFailure(text)) return;
    QTextCharFormat failure;
    failure.setForeground(document::kFailureColor);
    setFormat(0, static_cast<int>(text.size()), failure);
  }
};

}  // namespace

void ReportAreaSink::clear() { area_.clear(); }

void ReportAreaSink::appendLine(std::string_view line) {
  area_.appendPlainText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void appendLines(QPlainTextEdit& area, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string joined;
  // The size starts at the line count, leaving room for the separators with one to spare: "ab" and
  // "c" reserve 5 for the 4 bytes of "ab\nc".
  std::size_t size = lines.size();
  for (const std::string& line : lines) size += line.size();
  joined.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  area.appendPlainText(QString::fromStdString(joined));
}

// The highlighter's parent is the document, which owns and deletes it.
void markFailedLines(QPlainTextEdit& area) { new FailureHighlighter(area.document()); }

void showFirstFailure(QPlainTextEdit& area) {
  for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
    if (document::marksFailure(block.text())) {
      area.setTextCursor(QTextCursor(block));
      area.centerCursor();
      return;
    }
  }
  area.moveCursor(QTextCursor::Start);
  area.verticalScrollBar()->setValue(0);  // the caret may have been at the start already, the view not
}

QStringList reportLines(const QPlainTextEdit& area) {
  QStringList lines;
  // An empty document still holds one block, so without this check an empty area would give one
  // empty line.
  if (area.document()->isEmpty()) return lines;
  for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) lines << block.text();
  return lines;
}

QByteArray reportFileText(const QPlainTextEdit& area) {
  QByteArray text;
  for (const QString& line : reportLines(area)) text += line.toUtf8() + '\n';
  return text;
}

}  // namespace deckslab::app

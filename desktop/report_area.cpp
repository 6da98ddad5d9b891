#include "desktop/report_area.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "document/book.h"

namespace deckslab::desktop {
namespace {

constexpr int kColoured = 1;  // the user state of a block coloured as a failure

// Colours the blocks that end in the failure mark, as the text changes:
// what a syntax highlighter does, without its price. A highlighter gives
// every changed block a layout of its own and copies its text; for a table
// load's 100,000 names that was a sixth of the load. This reads the last
// characters of each changed block in place and touches only the blocks
// that are, or were, coloured.
class FailureMarks final : public QObject {
 public:
  explicit FailureMarks(QTextDocument& document) : QObject(&document), document_(document) {
    connect(&document, &QTextDocument::contentsChange, this, &FailureMarks::update);
  }

 private:
  void update(int from, int /*removed*/, int added) {
    const QTextBlock last = document_.findBlock(from + added);
    for (QTextBlock block = document_.findBlock(from); block.isValid(); block = block.next()) {
      mark(block);
      if (block == last) break;
    }
  }

  void mark(QTextBlock block) {
    const bool failed = endsInFailureMark(block);
    if (!failed && block.userState() != kColoured) return;
    QList<QTextLayout::FormatRange> ranges;
    if (failed) {
      QTextCharFormat failure;
      failure.setForeground(document::kFailureColor);
      ranges.append({0, block.length() - 1, failure});
    }
    block.layout()->setFormats(ranges);
    block.setUserState(failed ? kColoured : -1);
    document_.markContentsDirty(block.position(), block.length());
  }

  bool endsInFailureMark(const QTextBlock& block) const {
    static const QString mark = QString::fromUtf8(kFailureMark.data(), static_cast<qsizetype>(kFailureMark.size()));
    const int end = block.position() + block.length() - 1;  // the block's end, before its separator
    if (block.length() - 1 < mark.size()) return false;
    for (qsizetype i = 0; i < mark.size(); ++i)
      if (document_.characterAt(end - static_cast<int>(mark.size() - i)) != mark[i]) return false;
    return true;
  }

  QTextDocument& document_;
};

// Appends outside the undo history. Turning it off also forgets what it
// held: undoing past the program's text would take the program's lines away
// one by one, or splice the user's old edits into a new sheet.
void appendOutsideUndo(QPlainTextEdit& area, const QString& text) {
  QTextDocument& document = *area.document();
  document.setUndoRedoEnabled(false);
  area.appendPlainText(text);
  document.setUndoRedoEnabled(true);
}

}  // namespace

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
  appendOutsideUndo(area, QString::fromStdString(joined));
}

void markFailedLines(QPlainTextEdit& area) { new FailureMarks(*area.document()); }

void showLine(QPlainTextEdit& area, std::optional<std::size_t> line) {
  const QTextBlock block = line ? area.document()->findBlockByNumber(static_cast<int>(*line)) : QTextBlock();
  if (block.isValid()) {
    area.setTextCursor(QTextCursor(block));
    area.centerCursor();
    return;
  }
  area.moveCursor(QTextCursor::Start);
  area.verticalScrollBar()->setValue(0);  // the caret may have been at the start already, the view not
}

QStringList reportLines(const QPlainTextEdit& area) {
  QStringList lines;
  if (area.document()->isEmpty()) return lines;
  for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) lines << block.text();
  return lines;
}

QByteArray reportFileText(const QPlainTextEdit& area) {
  QByteArray text;
  for (const QString& line : reportLines(area)) text += line.toUtf8() + '\n';
  return text;
}

}  // namespace deckslab::desktop

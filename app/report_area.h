#pragma once
// The report area Memo1 as the calculation's report sink, the one-step
// append that the table load uses for its model names, and how the area
// presents and hands out its report.
//
// What the program writes never enters the undo history (replacing the whole
// text, as clear() and setPlainText() do, forgets the history anyway): after
// a run, undo does nothing until the user types, so it cannot take a
// verdict line out of the sheet.

#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QStringList>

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

// From now on the area shows every line that ends in "★★★" -- a failed
// check -- in the failure colour. Formatting only: the text stays as it is,
// and copying or saving gives it plain.
void markFailedLines(QPlainTextEdit& area);

// After a run: puts the caret on the first failed line and scrolls it to the
// middle of the area, with the working that led to it above; when no line
// failed, the caret and the view go to the top of the sheet.
void showFirstFailure(QPlainTextEdit& area);

// The area's lines exactly as it holds them; none when it is empty.
QStringList reportLines(const QPlainTextEdit& area);

// Those lines as UTF-8 text, each ended by "\n": what "save as text" writes.
QByteArray reportFileText(const QPlainTextEdit& area);

}  // namespace deckslab::app

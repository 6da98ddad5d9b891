#pragma once
// The report area Memo1: the one-step append of report lines, and how the
// area presents and hands out its report.
//
// What the program writes never enters the undo history (replacing the whole
// text, as clear() and setPlainText() do, forgets the history anyway): after
// a run, undo does nothing until the user types, so it cannot take a
// verdict line out of the sheet.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QStringList>

#include "calc/report_writer.h"

class QPlainTextEdit;

namespace deckslab::desktop {

// Appends the lines as new last paragraphs in a single edit of the text:
// a table of 100,000 models costs one insertion and one re-layout, not one
// per line.
void appendLines(QPlainTextEdit& area, const std::vector<std::string>& lines);

// From now on the area shows every line that ends in "★★★" -- a failed
// check -- in the failure colour. Formatting only: the text stays as it is,
// and copying or saving gives it plain.
void markFailedLines(QPlainTextEdit& area);

// Puts the caret on line `line` and scrolls it to the middle of the area --
// after a run, the first failed check, with the working that led to it
// above; with no line, the caret and the view go to the top.
void showLine(QPlainTextEdit& area, std::optional<std::size_t> line);

// The area's lines exactly as it holds them; none when it is empty.
QStringList reportLines(const QPlainTextEdit& area);

// Those lines as UTF-8 text, each ended by "\n": what "save as text" writes.
QByteArray reportFileText(const QPlainTextEdit& area);

}  // namespace deckslab::desktop

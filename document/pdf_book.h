#pragma once
// The calculation book as a PDF file (A4 portrait, fonts embedded), written
// safely (safe_file.h).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "document/book.h"

namespace deckslab::inputs {
struct FrontPage;
}

namespace deckslab::document {

// Writes the book of `lines` to `path`; the heading shows `written`; a
// sheet's book has `front` (book.h). Throws
// deckslab::Error (ErrorKind::Output) with the reason when the file cannot
// be written, leaving an earlier file untouched. Needs a QGuiApplication.
void writePdfBook(const QString& path, const QStringList& lines,
                  const QDateTime& written = QDateTime::currentDateTime(),
                  const inputs::FrontPage* front = nullptr);
void writePdfBook(const QString& path, const BookLines& lines, const QDateTime& written = QDateTime::currentDateTime(),
                  const inputs::FrontPage* front = nullptr);
// The same onto an open device; its failures are the device's to report.
void writePdfBook(QIODevice& file, const BookLines& lines, const QDateTime& written,
                  const inputs::FrontPage* front = nullptr);

}  // namespace deckslab::document

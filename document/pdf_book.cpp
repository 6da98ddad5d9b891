/*
 * Three overloads that lead into one: a string list becomes BookLines, a path gets a device from
 * writeFileSafely, and the device overload makes a PDF writer with its title, creator and page
 * before laying the book out onto it.
 */
#include "document/pdf_book.h"

#include <QPdfWriter>

#include "document/book.h"
#include "document/safe_file.h"

namespace deckslab::document {

void writePdfBook(const QString& path, const QStringList& lines, const QDateTime& written,
                  const inputs::FrontPage* front) {
  writePdfBook(path, bookLinesOf(lines), written, front);
}

void writePdfBook(const QString& path, const BookLines& lines, const QDateTime& written,
                  const inputs::FrontPage* front) {
  writeFileSafely(path, [&](QIODevice& file) { writePdfBook(file, lines, written, front); });
}

void writePdfBook(QIODevice& file, const BookLines& lines, const QDateTime& written, const inputs::FrontPage* front) {
  QPdfWriter pdf(&file);
  pdf.setTitle(QString::fromUtf16(kBookTitle));
  pdf.setCreator(QStringLiteral("deckslab"));
  // The page is set before any layout is drawn onto the writer.
  useBookPage(pdf);
  layOutBook(pdf, lines, written, front);
}

}  // namespace deckslab::document

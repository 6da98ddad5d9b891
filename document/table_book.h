#pragma once
// The table book: a span or load table on A4 as a maker's brochure has it.
// Page 1 opens with the table's name and the date and time of writing; the
// inputs the table holds fixed follow, then the legend naming the colours,
// the grid with each cell on its governing check's colour and its heading
// row repeated at the top of every page it runs onto, and the chart, or one
// line saying why the chart is not there. The page turns landscape when the
// grid is too wide for portrait; the footer and the safe writing are the
// calculation book's.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "design/table_matrix.h"

class QPagedPaintDevice;

namespace deckslab::document {

struct TableBook {
  design::TableMatrix matrix;
  QStringList inputs;   // tableInputLines
  QByteArray chartSvg;  // the chart's SVG document; empty: no chart
  QString chartNote;    // without a chart: why not, printed in its place
};

// Builds the book's content from a computed table and its chart, or, with
// no chart, the reason there is none.
TableBook tableBookOf(const design::DesignTable& table, const std::string& chartSvg, const QString& chartNote = {});

// A4 with the calculation book's margins, landscape when the grid is wider
// than a portrait page.
void useTableBookPage(QPagedPaintDevice& device, const design::TableMatrix& matrix);

// Paints the book on `device` from its current page; the page count.
int layOutTableBook(QPagedPaintDevice& device, const TableBook& book, const QDateTime& written);

// Writes the book as a PDF file, safely (safe_file.h). Throws deckslab::Error
// (ErrorKind::Output) when it cannot be written, leaving an earlier file.
void writePdfTableBook(const QString& path, const TableBook& book,
                       const QDateTime& written = QDateTime::currentDateTime());

}  // namespace deckslab::document

/*
 * Builds the table book as a PDF: title, writing time, the request's input lines, a colour legend,
 * a grid of the matrix with its heading row repeated on each page it spans, and the chart or a
 * note saying why there is none. Every part becomes Row objects in a RowList, which paintPages
 * paginates and paints with footers. useTableBookPage must run before layOutTableBook, because it
 * picks the orientation that the layout then measures through device.width() and device.height();
 * writePdfTableBook keeps that order inside writeFileSafely.
 */
#include "document/table_book.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <algorithm>
#include <numeric>

#include "document/book_pages.h"
#include "document/safe_file.h"
#include "design/table_format.h"

namespace deckslab::document {
namespace {

using namespace pages;

// The grid's starting type size; addGrid shrinks it when the grid is wider than the page.
constexpr qreal kGridPoints = 9;
// A4's 210 mm less the two 20 mm margins set in useTableBookPage.
constexpr qreal kPortraitBodyMillimetres = 170;  // A4 less the margins
constexpr qreal kLargestChartShare = 0.6;        // of the page's height

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Row titles first, then columns, the same order as cellRow, so that column c means the same thing
// on every line.
QStringList headingRow(const design::TableMatrix& m) {
  QStringList cells;
  for (const std::string& title : m.rowTitles) cells << qt(title);
  for (const std::string& column : m.columns) cells << qt(column);
  return cells;
}

QStringList cellRow(const design::TableMatrix::Row& row) {
  QStringList cells;
  for (const std::string& heading : row.headings) cells << qt(heading);
  for (const design::GridMaximum& cell : row.cells) cells << qt(design::cellText(cell));
  return cells;
}

// Each column's width: its widest text and a margin each side.
std::vector<qreal> columnWidths(const design::TableMatrix& m, const QFontMetricsF& metrics) {
  // Half a line's height each side, so with a 12-pixel line each column is its text plus 12.
  const qreal margin = metrics.height() / 2;
  std::vector<qreal> widths;
  const auto widen = [&](const QStringList& cells) {
    // widths grows to the longest row seen so far; a shorter row leaves the later columns as they
    // were.
    widths.resize(std::max<std::size_t>(widths.size(), cells.size()), 0);
    for (qsizetype c = 0; c < cells.size(); ++c)
      widths[c] = std::max(widths[c], metrics.horizontalAdvance(cells[c]) + 2 * margin);
  };
  widen(headingRow(m));
  for (const auto& row : m.rows) widen(cellRow(row));
  return widths;
}

qreal total(const std::vector<qreal>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

// One line of the grid: the row headings on white, the cells on their
// governing check's colour (the heading line on grey).
Row gridRow(QStringList cells, std::vector<QColor> backgrounds, std::vector<qreal> widths, QFont font,
            std::size_t headingCount, qreal height) {
  // The closure copies cells, backgrounds, widths and font, so the row can still be drawn after
  // addGrid returns; backgrounds and widths need an entry for every cell.
  return {height, [=](QPainter& painter, qreal top) {
            painter.setFont(font);
            qreal left = 0;
            for (qsizetype c = 0; c < cells.size(); ++c) {
              const QRectF box(left, top, widths[c], height);
              painter.fillRect(box, backgrounds[c]);
              painter.setPen(QColor(0x90, 0x90, 0x90));
              painter.drawRect(box);
              painter.setPen(Qt::black);
              // The first headingCount columns are left-aligned and the rest centred.
              const auto align = static_cast<std::size_t>(c) < headingCount ? Qt::AlignLeft : Qt::AlignHCenter;
              // The text is inset by a quarter of the row height on each side of its box.
              painter.drawText(box.adjusted(height / 4, 0, -height / 4, 0), align | Qt::AlignVCenter, cells[c]);
              left += widths[c];
            }
          }};
}

void addGrid(RowList& content, const design::TableMatrix& m) {
  QFont font = bookFont(kGridPoints);
  std::vector<qreal> widths = columnWidths(m, QFontMetricsF(font, &content.device()));
  // Scales the type by the overflow with a floor of 4 points: a natural total of 300 on a width of
  // 200 gives 9 × 200 / 300 = 6 points. The widths are then measured again at that size rather
  // than scaled.
  if (total(widths) > content.width()) {  // still too wide on its page: a smaller type
    font.setPointSizeF(std::max(4.0, kGridPoints * content.width() / total(widths)));
    widths = columnWidths(m, QFontMetricsF(font, &content.device()));
  }
  // Each grid line is one and a half text lines high.
  const qreal height = QFontMetricsF(font, &content.device()).height() * 1.5;
  const std::size_t headings = m.rowTitles.size();
  QFont bold = font;
  bold.setBold(true);
  const QStringList headingCells = headingRow(m);
  // The heading is a shared row: it is added once and kept with the first body row, and each body
  // row points to it, so PageFiller draws it again at the top of any page that row opens.
  const auto heading = std::make_shared<const Row>(gridRow(
      headingCells, std::vector<QColor>(headingCells.size(), QColor(0xee, 0xee, 0xee)), widths, bold, headings, height));
  content.addRow(*heading);
  content.keepLastWithNext();
  for (const auto& row : m.rows) {
    std::vector<QColor> backgrounds(headings, Qt::white);
    // White under the row headings, then each cell's governing colour, turned from its name into a
    // QColor.
    for (const auto& cell : row.cells) backgrounds.emplace_back(qt(std::string(design::governingColour(design::colourKey(cell)))));
    Row line = gridRow(cellRow(row), backgrounds, widths, font, headings, height);
    line.repeatedHeading = heading;
    content.addRow(std::move(line));
  }
}

// The legend's entries, a coloured square and the check's name each, in
// lines as wide as the page.
void addLegend(RowList& content, const design::TableMatrix& m) {
  const QFont font = bookFont(kTextPoints);
  const QFontMetricsF metrics(font, &content.device());
  // The square is 0.8 of a line high; gap is a full line height.
  const qreal square = metrics.height() * 0.8, gap = metrics.height();
  struct Entry {
    QColor colour;
    QString name;
    qreal width;
  };
  std::vector<std::vector<Entry>> lines(1);
  qreal used = 0;
  for (const std::string& key : design::legendKeys(m)) {
    const QString name = qt(std::string(design::checkName(key)));
    // An entry's width is its square, a third of a gap, its name, and a full gap before the next
    // entry.
    const qreal width = square + gap / 3 + metrics.horizontalAdvance(name) + gap;
    // A new line starts only when the entry would pass the width and the current line already
    // holds something, so an entry wider than the page gets a line of its own.
    if (used + width > content.width() && !lines.back().empty()) lines.emplace_back(), used = 0;
    lines.back().push_back({qt(std::string(design::governingColour(key))), name, width});
    used += width;
  }
  for (const auto& line : lines)
    content.addRow({metrics.height() * 1.4, [=](QPainter& painter, qreal top) {
                      painter.setFont(font);
                      qreal left = 0;
                      for (const Entry& e : line) {
                        // The square is centred in the 1.4-line-high row.
                        const QRectF box(left, top + (metrics.height() * 1.4 - square) / 2, square, square);
                        painter.fillRect(box, e.colour);
                        painter.setPen(QColor(0x90, 0x90, 0x90));
                        painter.drawRect(box);
                        painter.setPen(Qt::black);
                        painter.drawText(QRectF(left + square + gap / 3, top, e.width, metrics.height() * 1.4),
                                         Qt::AlignLeft | Qt::AlignVCenter, e.name);
                        left += e.width;
                      }
                    }});
}

void addChart(RowList& content, const QByteArray& svg, qreal pageHeight) {
  // The renderer is shared so the row's closure keeps it alive after addChart returns; SVG that
  // does not parse adds no row.
  auto renderer = std::make_shared<QSvgRenderer>(svg);
  if (!renderer->isValid()) return;
  QSizeF size = renderer->defaultSize();
  // Scales to the largest size within both limits, up as well as down: 800×600 on a width of 1000
  // with a limit of 900 becomes 1000×750.
  size.scale(content.width(), pageHeight * kLargestChartShare, Qt::KeepAspectRatio);
  const qreal left = (content.width() - size.width()) / 2;
  content.addRow({size.height(), [renderer, size, left](QPainter& painter, qreal top) {
                    renderer->render(&painter, QRectF({left, top}, size));
                  }});
}

}  // namespace

using namespace pages;

TableBook tableBookOf(const design::DesignTable& table, const std::string& chartSvg, const QString& chartNote) {
  // The note is kept only when no chart SVG was given.
  TableBook book{table.matrix, {}, QByteArray::fromStdString(chartSvg), chartSvg.empty() ? chartNote : QString()};
  for (const std::string& line : design::tableInputLines(table.request)) book.inputs << qt(line);
  return book;
}

void useTableBookPage(QPagedPaintDevice& device, const design::TableMatrix& matrix) {
  // Measured with the fonts' default metrics and converted through their dpi: 1200 pixels at 96
  // dpi is 317.5 mm, over 170, so the page goes landscape.
  const qreal naturalWidth = total(columnWidths(matrix, QFontMetricsF(bookFont(kGridPoints))));
  const qreal millimetres = naturalWidth / QFontMetricsF(bookFont(kGridPoints)).fontDpi() * kMillimetresPerInch;
  const auto orientation = millimetres > kPortraitBodyMillimetres ? QPageLayout::Landscape : QPageLayout::Portrait;
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(20, 20, 20, 20),
                                   QPageLayout::Millimeter));
}

int layOutTableBook(QPagedPaintDevice& device, const TableBook& book, const QDateTime& written) {
  // Converts the gaps below from millimetres into device pixels using the vertical dpi.
  const qreal pixelsPerMillimetre = device.logicalDpiY() / kMillimetresPerInch;
  const QFont textFont = bookFont(kTextPoints);
  RowList content(device, device.width());
  content.addParagraph(qt(std::string(design::tableTitle(book.matrix.kind))), bookFont(kTitlePoints, true), Qt::black,
                       Qt::AlignHCenter);
  content.addSpace(2 * pixelsPerMillimetre);
  content.addParagraph(QStringLiteral(u"编制时间：") + written.toString(QStringLiteral("yyyy-MM-dd HH:mm")), textFont,
                       Qt::black, Qt::AlignHCenter);
  content.addSpace(4 * pixelsPerMillimetre);
  for (const QString& line : book.inputs) content.addParagraph(line, textFont, Qt::black);
  content.addSpace(4 * pixelsPerMillimetre);
  content.addParagraph(qt(design::legendTitle(book.matrix)), textFont, Qt::black);
  // The legend's title goes to the next page with the first legend line.
  content.keepLastWithNext();
  addLegend(content, book.matrix);
  content.addSpace(2 * pixelsPerMillimetre);
  addGrid(content, book.matrix);
  content.addSpace(6 * pixelsPerMillimetre);
  // An SVG is drawn when present; otherwise the note, if there is one, explains the missing chart.
  if (!book.chartSvg.isEmpty())
    addChart(content, book.chartSvg, device.height());
  else if (!book.chartNote.isEmpty())
    content.addParagraph(QStringLiteral(u"未附曲线图：") + book.chartNote, textFont, Qt::black);
  return paintPages(device, content.rows());
}

void writePdfTableBook(const QString& path, const TableBook& book, const QDateTime& written) {
  // Everything is written inside writeFileSafely, so a throw from the layout leaves any earlier
  // file at the path untouched.
  writeFileSafely(path, [&](QIODevice& file) {
    QPdfWriter pdf(&file);
    pdf.setTitle(qt(std::string(design::tableTitle(book.matrix.kind))));
    pdf.setCreator(QStringLiteral("deckslab"));
    // The orientation is chosen before layOutTableBook reads the device's size.
    useTableBookPage(pdf, book.matrix);
    layOutTableBook(pdf, book, written);
  });
}

}  // namespace deckslab::document

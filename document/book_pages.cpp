#include "book_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>

#include "errors.h"

namespace deckslab::document::pages {
namespace {

struct PlacedRow {
  const Row* row;
  qreal y;
};

// Fills pages from the top, a row to the next page when it would pass the
// bottom of the body; a page holds at least one row.
std::vector<std::vector<PlacedRow>> paginate(const std::vector<Row>& rows, qreal bodyHeight) {
  std::vector<std::vector<PlacedRow>> pages(1);
  qreal y = 0;
  for (const Row& row : rows) {
    if (y + row.height > bodyHeight && !pages.back().empty()) {
      pages.emplace_back();
      y = 0;
    }
    pages.back().push_back({&row, y});
    y += row.height;
  }
  return pages;
}

// Longer than any line of a book holds, in the narrowest characters of
// its fonts.
constexpr qsizetype kLongestWord = 512;

// Whether the text holds a stretch of more than kLongestWord characters with
// no place to break a line (a pasted hash, a field of one repeated letter).
bool hasOverlongWord(const QString& text) {
  if (text.size() <= kLongestWord) return false;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype previous = 0;
  for (qsizetype next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
    if (next - previous > kLongestWord) return true;
    previous = next;
  }
  return false;
}

}  // namespace

qreal layOut(QTextLayout& layout, qreal width, Qt::Alignment alignment) {
  QTextOption option(alignment);
  // Wrapping at word boundaries looks for each line's end up to the end of
  // its word, so a word of n characters costs time in n squared: a 1 MB
  // field took a minute. A text with such a word breaks anywhere instead,
  // in time linear in its length; every other text keeps its word breaks.
  option.setWrapMode(hasOverlongWord(layout.text()) ? QTextOption::WrapAnywhere
                                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition({0, y});
    y += line.height();
  }
  layout.endLayout();
  return y;
}

qreal bodyHeightOf(const QPagedPaintDevice& device) {
  const qreal footerHeight = QFontMetricsF(bookFont(kFooterPoints), &device).height();
  return device.height() - footerHeight - 5 * device.logicalDpiY() / kMillimetresPerInch;
}

void paintFooter(QPainter& painter, const QPagedPaintDevice& device, int page, int pageCount) {
  const QFont footerFont = bookFont(kFooterPoints);
  const qreal footerHeight = QFontMetricsF(footerFont, &device).height();
  painter.setPen(Qt::black);
  painter.setFont(footerFont);
  painter.drawText(QRectF(0, device.height() - footerHeight, device.width(), footerHeight),
                   Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral(u"第 %1 页 共 %2 页").arg(page).arg(pageCount));
}

QFont bookFont(qreal points, bool bold, const QString& family) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);  // the same line breaks at every resolution
  return font;
}

void RowList::addParagraph(const QString& text, const QFont& font, QColor colour, Qt::Alignment alignment) {
  auto& layout = layouts_.emplace_back(std::make_unique<QTextLayout>(text, font, &device_));
  layOut(*layout, width_, alignment);
  QTextLayout* laidOut = layout.get();
  for (int i = 0; i < laidOut->lineCount(); ++i) {
    const QTextLine line = laidOut->lineAt(i);
    rows_.push_back({line.height(), [laidOut, i, colour](QPainter& painter, qreal top) {
                       const QTextLine line = laidOut->lineAt(i);
                       painter.setPen(colour);
                       line.draw(&painter, {0, top - line.y()});
                     }});
  }
}


void RowList::addPicture(const QImage& picture) {
  const qreal scale = device_.logicalDpiX() / kPicturePixelsPerInch;
  QSizeF size = QSizeF(picture.size()) * scale;
  if (size.width() > width_) size *= width_ / size.width();
  const qreal left = (width_ - size.width()) / 2;
  rows_.push_back({size.height(), [picture, size, left](QPainter& painter, qreal top) {
                     painter.drawImage(QRectF({left, top}, size), picture);
                   }});
}


int paintPages(QPagedPaintDevice& device, const std::vector<Row>& rows) {
  const auto pages = paginate(rows, bodyHeightOf(device));
  const int pageCount = static_cast<int>(pages.size());
  QPainter painter(&device);
  if (!painter.isActive()) throw Error(ErrorKind::Output, "Cannot start printing the book");
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) device.newPage();
    for (const PlacedRow& placed : pages[page]) placed.row->draw(painter, placed.y);
    paintFooter(painter, device, page + 1, pageCount);
  }
  return pageCount;
}

}  // namespace deckslab::document::pages

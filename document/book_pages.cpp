#include "document/book_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>

#include "numeric/errors.h"

namespace deckslab::document::pages {

void PageBreaker::add(const Row& row) {
  held_.push_back({count_++, row.height, row.repeatedHeading ? row.repeatedHeading->height : 0});
  if (row.keepWithNext) return;
  finish();
}

void PageBreaker::finish() {
  if (held_.empty()) return;
  qreal together = 0;
  for (const Held& row : held_) together += row.height;
  const Held& first = held_.front();
  if (!pageEmpty_ && y_ + together > bodyHeight_ && first.headingHeight + together <= bodyHeight_) openPageAt(first);
  for (const Held& row : held_) place(row);
  held_.clear();
}

void PageBreaker::place(const Held& row) {
  if (!pageEmpty_ && y_ + row.height > bodyHeight_) openPageAt(row);
  y_ += row.height;
  pageEmpty_ = false;
}

void PageBreaker::openPageAt(const Held& row) {
  breaks_.push_back(row.index);
  y_ = row.headingHeight;
  pageEmpty_ = true;
}

void PageFiller::draw(const Row& row) {
  if (nextBreak_ < breaks_.size() && breaks_[nextBreak_] == count_) {
    ++nextBreak_;
    nextPage_();
    y_ = 0;
    if (row.repeatedHeading) {
      row.repeatedHeading->draw(painter_, 0);
      y_ = row.repeatedHeading->height;
    }
  }
  ++count_;
  row.draw(painter_, y_);
  y_ += row.height;
}

namespace {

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
  PageBreaker breaker(bodyHeightOf(device));
  for (const Row& row : rows) breaker.add(row);
  breaker.finish();
  const int pageCount = breaker.pageCount();
  QPainter painter(&device);
  if (!painter.isActive()) throw Error(ErrorKind::Output, "Cannot start printing the book");
  int page = 1;
  PageFiller filler(painter, breaker.breaks(), [&] {
    paintFooter(painter, device, page++, pageCount);
    device.newPage();
  });
  for (const Row& row : rows) filler.draw(row);
  paintFooter(painter, device, page, pageCount);
  return pageCount;
}

}  // namespace deckslab::document::pages

#include "book_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextOption>

#include <algorithm>

#include "errors.h"

namespace deckslab::document {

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

QFont bookFont(qreal points, bool bold, const QString& family) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);  // the same line breaks at every resolution
  return font;
}

void RowList::addParagraph(const QString& text, const QFont& font, QColor colour, Qt::Alignment alignment) {
  auto& layout = layouts_.emplace_back(std::make_unique<QTextLayout>(text, font, &device_));
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  layout->beginLayout();
  qreal y = 0;
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(width_);
    line.setPosition({0, y});
    y += line.height();
  }
  layout->endLayout();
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


void RowList::addTableRow(const QStringList& cells, const std::vector<qreal>& fractions, const QFont& font, QColor colour) {
  std::vector<QTextLayout*> cellLayouts;
  std::vector<qreal> lefts;
  qreal height = 0, left = 0;
  for (int c = 0; c < cells.size(); ++c) {
    const qreal width = fractions[static_cast<std::size_t>(c)] * width_;
    auto& layout = layouts_.emplace_back(std::make_unique<QTextLayout>(cells[c], font, &device_));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(width - kCellGap);
      line.setPosition({0, y});
      y += line.height();
    }
    layout->endLayout();
    height = std::max(height, y);
    cellLayouts.push_back(layout.get());
    lefts.push_back(left);
    left += width;
  }
  rows_.push_back({height, [cellLayouts, lefts, colour](QPainter& painter, qreal top) {
                     painter.setPen(colour);
                     for (std::size_t c = 0; c < cellLayouts.size(); ++c) cellLayouts[c]->draw(&painter, {lefts[c], top});
                   }});
}

void RowList::addRule() {
  rows_.push_back({kRuleHeight, [width = width_](QPainter& painter, qreal top) {
                     painter.setPen(QPen(Qt::black, 0));
                     painter.drawLine(QPointF(0, top + kRuleHeight / 2), QPointF(width, top + kRuleHeight / 2));
                   }});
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
                   Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral(u"第 %1 页 共 %2 页").arg(page + 1).arg(pageCount));
}

int paintPages(QPagedPaintDevice& device, const std::vector<Row>& rows) {
  const auto pages = paginate(rows, bodyHeightOf(device));
  const int pageCount = static_cast<int>(pages.size());
  QPainter painter(&device);
  if (!painter.isActive()) throw Error(ErrorKind::Output, "Cannot start printing the book");
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) device.newPage();
    for (const PlacedRow& placed : pages[page]) placed.row->draw(painter, placed.y);
    paintFooter(painter, device, page, pageCount);
  }
  return pageCount;
}

}  // namespace deckslab::document

#include "book.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <functional>
#include <memory>
#include <vector>

#include "errors.h"
#include "report_writer.h"

namespace deckslab::document {
namespace {


// Named, not left to the fallback: the same CJK outline font on every
// machine that builds the book, embedded (as a subset) in every PDF.
const QString kBookFontFamily = QStringLiteral("WenQuanYi Micro Hei");
// The report's own lines in the same font's fixed-pitch face: a Chinese
// character is exactly two Latin ones wide there, as in a terminal, so the
// span and load tables, aligned by that rule, stay aligned on paper.
const QString kReportFontFamily = QStringLiteral("WenQuanYi Micro Hei Mono");
constexpr qreal kTitlePoints = 16;
constexpr qreal kTextPoints = 10.5;  // 五号, the size of a printed sheet
constexpr qreal kFooterPoints = 9;

constexpr qreal kMillimetresPerInch = 25.4;
constexpr qreal kPicturePixelsPerInch = 96;  // the diagram was drawn for the screen

QFont bookFont(qreal points, bool bold = false, const QString& family = kBookFontFamily) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);  // the same line breaks at every resolution
  return font;
}

// One row of a page: a line of text or the picture, drawn with its top at y.
struct Row {
  qreal height;
  std::function<void(QPainter&, qreal y)> draw;
};

// The book's content as rows, in order, each at most one page high.
class RowList {
 public:
  RowList(const QPaintDevice& device, qreal width) : device_(device), width_(width) {}

  // A paragraph wrapped into rows of the full width; a long word breaks
  // anywhere rather than run past the margin.
  void addParagraph(const QString& text, const QFont& font, QColor colour, Qt::Alignment alignment = Qt::AlignLeft) {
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

  // The picture centred, at its screen size or narrowed to the width.
  void addPicture(const QImage& picture) {
    const qreal scale = device_.logicalDpiX() / kPicturePixelsPerInch;
    QSizeF size = QSizeF(picture.size()) * scale;
    if (size.width() > width_) size *= width_ / size.width();
    const qreal left = (width_ - size.width()) / 2;
    rows_.push_back({size.height(), [picture, size, left](QPainter& painter, qreal top) {
                       painter.drawImage(QRectF({left, top}, size), picture);
                     }});
  }

  void addSpace(qreal height) {
    rows_.push_back({height, [](QPainter&, qreal) {}});
  }

  const std::vector<Row>& rows() const { return rows_; }

 private:
  const QPaintDevice& device_;
  qreal width_;
  std::vector<std::unique_ptr<QTextLayout>> layouts_;
  std::vector<Row> rows_;
};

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

}  // namespace

bool marksFailure(QStringView line) {
  static const QString mark = QString::fromUtf8(kFailureMark.data(), static_cast<qsizetype>(kFailureMark.size()));
  return line.endsWith(mark);
}

QStringList linesOf(std::string_view text) {
  QStringList lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u'\n');
  if (text.empty() || text.back() == '\n') lines.removeLast();  // the empty rest after the last line end
  return lines;
}

void useBookPage(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                   QPageLayout::Millimeter));
}

namespace {

// Page 1's heading and diagram, then the report's lines.
void addBookContent(RowList& content, const QStringList& lines, const QDateTime& written, qreal pixelsPerMillimetre) {
  const QFont textFont = bookFont(kTextPoints);
  const QFont reportFont = bookFont(kTextPoints, false, kReportFontFamily);
  content.addParagraph(QString::fromUtf16(kBookTitle), bookFont(kTitlePoints, true), Qt::black, Qt::AlignHCenter);
  content.addSpace(2 * pixelsPerMillimetre);
  content.addParagraph(QStringLiteral(u"编制时间：") + written.toString(QStringLiteral("yyyy-MM-dd HH:mm")), textFont,
                       Qt::black, Qt::AlignHCenter);
  content.addSpace(4 * pixelsPerMillimetre);
  content.addPicture(QImage(kSectionDiagram));
  content.addSpace(6 * pixelsPerMillimetre);
  for (const QString& line : lines) content.addParagraph(line, reportFont, marksFailure(line) ? kFailureColor : Qt::black);
}

}  // namespace

int layOutBook(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& written) {
  // Device pixels throughout; the painter's origin is the top left corner
  // inside the margins.
  const qreal width = device.width();
  const qreal pixelsPerMillimetre = device.logicalDpiY() / kMillimetresPerInch;
  RowList content(device, width);
  addBookContent(content, lines, written, pixelsPerMillimetre);

  const QFont footerFont = bookFont(kFooterPoints);
  const qreal footerHeight = QFontMetricsF(footerFont, &device).height();
  const qreal bodyHeight = device.height() - footerHeight - 5 * pixelsPerMillimetre;
  const auto pages = paginate(content.rows(), bodyHeight);
  const int pageCount = static_cast<int>(pages.size());

  QPainter painter(&device);
  if (!painter.isActive()) throw Error(ErrorKind::Output, "Cannot start printing the book");
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) device.newPage();
    for (const PlacedRow& placed : pages[page]) placed.row->draw(painter, placed.y);
    painter.setPen(Qt::black);
    painter.setFont(footerFont);
    painter.drawText(QRectF(0, device.height() - footerHeight, width, footerHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral(u"第 %1 页 共 %2 页").arg(page + 1).arg(pageCount));
  }
  return pageCount;
}

}  // namespace deckslab::document

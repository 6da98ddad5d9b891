#include "book.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <functional>

#include "errors.h"

namespace deckslab::document {
namespace {

const QString kSectionDiagram = QStringLiteral(":/book/section_diagram.jpg");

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
// It is valid only while it is handed on (see RowSource).
struct Row {
  qreal height;
  std::function<void(QPainter&, qreal y)> draw;
};
using RowVisitor = std::function<void(const Row&)>;

// The book's content as rows, in order, each at most one page high, handed
// to a visitor as they are made. A paragraph's layout lives only while its
// rows are handed on: nothing of the content is kept.
class RowSource {
 public:
  RowSource(const QPaintDevice& device, qreal width, const RowVisitor& visit)
      : device_(device), width_(width), visit_(visit) {}

  // A paragraph wrapped into rows of the full width; a long word breaks
  // anywhere rather than run past the margin.
  void addParagraph(const QString& text, const QFont& font, QColor colour, Qt::Alignment alignment = Qt::AlignLeft) {
    QTextLayout layout(text, font, &device_);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width_);
      line.setPosition({0, y});
      y += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      visit_({line.height(), [&line, colour](QPainter& painter, qreal top) {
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
    visit_({size.height(), [&picture, size, left](QPainter& painter, qreal top) {
              painter.drawImage(QRectF({left, top}, size), picture);
            }});
  }

  void addSpace(qreal height) {
    visit_({height, [](QPainter&, qreal) {}});
  }

 private:
  const QPaintDevice& device_;
  qreal width_;
  const RowVisitor& visit_;
};

// Fills pages from the top, a row to the next page when it would pass the
// bottom of the body; a page holds at least one row.
class Paginator {
 public:
  explicit Paginator(qreal bodyHeight) : bodyHeight_(bodyHeight) {}

  struct Place {
    bool opensPage;  // the row is the first of a page after the first
    qreal y;         // the row's top on its page
  };
  Place place(qreal height) {
    const bool opensPage = y_ + height > bodyHeight_ && !pageEmpty_;
    if (opensPage) {
      ++pageCount_;
      y_ = 0;
    }
    const Place placed{opensPage, y_};
    y_ += height;
    pageEmpty_ = false;
    return placed;
  }
  int pageCount() const { return pageCount_; }

 private:
  qreal bodyHeight_;
  qreal y_ = 0;
  bool pageEmpty_ = true;
  int pageCount_ = 1;
};

}  // namespace

bool marksFailure(QStringView line) { return line.endsWith(QStringView(kFailureMark)); }

BookLines bookLinesOf(std::string_view text) {
  return [text](const LineVisitor& visit) {
    for (std::string_view rest = text; !rest.empty();) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      visit(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  };
}

BookLines bookLinesOf(const QStringList& lines) {
  return [&lines](const LineVisitor& visit) {
    for (const QString& line : lines) visit(line);
  };
}

QStringList linesOf(std::string_view text) {
  QStringList lines;
  bookLinesOf(text)([&lines](const QString& line) { lines.append(line); });
  return lines;
}

void useBookPage(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                   QPageLayout::Millimeter));
}

namespace {

// Page 1's heading and diagram, then the report's lines.
void addBookContent(RowSource& content, const BookLines& lines, const QDateTime& written, const QImage& diagram,
                    qreal pixelsPerMillimetre) {
  const QFont textFont = bookFont(kTextPoints);
  const QFont reportFont = bookFont(kTextPoints, false, kReportFontFamily);
  content.addParagraph(QString::fromUtf16(kBookTitle), bookFont(kTitlePoints, true), Qt::black, Qt::AlignHCenter);
  content.addSpace(2 * pixelsPerMillimetre);
  content.addParagraph(QStringLiteral(u"编制时间：") + written.toString(QStringLiteral("yyyy-MM-dd HH:mm")), textFont,
                       Qt::black, Qt::AlignHCenter);
  content.addSpace(4 * pixelsPerMillimetre);
  content.addPicture(diagram);
  content.addSpace(6 * pixelsPerMillimetre);
  lines([&](const QString& line) {
    content.addParagraph(line, reportFont, marksFailure(line) ? kFailureColor : Qt::black);
  });
}

}  // namespace

int layOutBook(QPagedPaintDevice& device, const BookLines& lines, const QDateTime& written) {
  // Device pixels throughout; the painter's origin is the top left corner
  // inside the margins.
  const qreal width = device.width();
  const qreal pixelsPerMillimetre = device.logicalDpiY() / kMillimetresPerInch;
  const QImage diagram(kSectionDiagram);
  const QFont footerFont = bookFont(kFooterPoints);
  const qreal footerHeight = QFontMetricsF(footerFont, &device).height();
  const qreal bodyHeight = device.height() - footerHeight - 5 * pixelsPerMillimetre;

  // The footers name the page count, so the content is paginated once
  // without painting, then again while painting.
  Paginator counting(bodyHeight);
  const RowVisitor count = [&counting](const Row& row) { counting.place(row.height); };
  RowSource countedContent(device, width, count);
  addBookContent(countedContent, lines, written, diagram, pixelsPerMillimetre);
  const int pageCount = counting.pageCount();

  QPainter painter(&device);
  if (!painter.isActive()) throw Error(ErrorKind::Output, "Cannot start printing the book");
  int page = 1;
  const auto paintFooter = [&] {
    painter.setPen(Qt::black);
    painter.setFont(footerFont);
    painter.drawText(QRectF(0, device.height() - footerHeight, width, footerHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral(u"第 %1 页 共 %2 页").arg(page).arg(pageCount));
  };
  Paginator paging(bodyHeight);
  const RowVisitor paint = [&](const Row& row) {
    const Paginator::Place placed = paging.place(row.height);
    if (placed.opensPage) {
      paintFooter();
      device.newPage();
      ++page;
    }
    row.draw(painter, placed.y);
  };
  RowSource paintedContent(device, width, paint);
  addBookContent(paintedContent, lines, written, diagram, pixelsPerMillimetre);
  paintFooter();
  return pageCount;
}

int layOutBook(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& written) {
  return layOutBook(device, bookLinesOf(lines), written);
}

}  // namespace deckslab::document

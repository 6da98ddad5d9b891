#include "document/book.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include "document/book_pages.h"
#include "resources/pictures.h"
#include "numeric/errors.h"
#include "inputs/front_page.h"
#include "calc/report_writer.h"

namespace deckslab::document {
namespace {

using pages::bodyHeightOf;
using pages::bookFont;
using pages::kPicturePixelsPerInch;
using pages::kReportFontFamily;
using pages::kTextPoints;
using pages::kTitlePoints;
using pages::layOut;
using pages::PageBreaker;
using pages::PageFiller;
using pages::paintFooter;
using pages::Row;

constexpr qreal kCellGap = 12;    // device pixels between table columns
constexpr qreal kRuleHeight = 8;  // device pixels of a rule's row

// A row is valid only while it is handed on.
using RowVisitor = std::function<void(const Row&)>;

// The book's content as rows, in order, each at most one page high, handed
// to a visitor as they are made. A paragraph's layout lives only while its
// rows are handed on: nothing of the content is kept, so a book of any
// length needs the memory of one paragraph.
class RowSource {
 public:
  RowSource(const QPaintDevice& device, qreal width, const RowVisitor& visit)
      : device_(device), width_(width), visit_(visit) {}

  // A paragraph wrapped into rows of the full width.
  void addParagraph(const QString& text, const QFont& font, QColor colour, Qt::Alignment alignment = Qt::AlignLeft) {
    QTextLayout layout(text, font, &device_);
    layOut(layout, width_, alignment);
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      handOn({line.height(), [&line, colour](QPainter& painter, qreal top) {
                painter.setPen(colour);
                line.draw(&painter, {0, top - line.y()});
              }});
    }
  }

  // One row of a table: each cell wrapped within its column (widths as
  // fractions of the full width), the row as high as its tallest cell.
  void addTableRow(const QStringList& cells, const std::vector<qreal>& fractions, const QFont& font, QColor colour) {
    std::vector<std::unique_ptr<QTextLayout>> cellLayouts;
    std::vector<qreal> lefts;
    qreal height = 0, left = 0;
    for (int c = 0; c < cells.size(); ++c) {
      const qreal width = fractions[static_cast<std::size_t>(c)] * width_;
      auto& layout = cellLayouts.emplace_back(std::make_unique<QTextLayout>(cells[c], font, &device_));
      height = std::max(height, layOut(*layout, width - kCellGap));
      lefts.push_back(left);
      left += width;
    }
    handOn({height, [&cellLayouts, &lefts, colour](QPainter& painter, qreal top) {
              painter.setPen(colour);
              for (std::size_t c = 0; c < cellLayouts.size(); ++c) cellLayouts[c]->draw(&painter, {lefts[c], top});
            }});
  }

  // A thin rule across the width, under a table's heading.
  void addRule() {
    handOn({kRuleHeight, [width = width_](QPainter& painter, qreal top) {
              painter.setPen(QPen(Qt::black, 0));
              painter.drawLine(QPointF(0, top + kRuleHeight / 2), QPointF(width, top + kRuleHeight / 2));
            }});
  }

  // The picture centred, at its screen size or narrowed to the width.
  void addPicture(const QImage& picture) {
    const qreal scale = device_.logicalDpiX() / kPicturePixelsPerInch;
    QSizeF size = QSizeF(picture.size()) * scale;
    if (size.width() > width_) size *= width_ / size.width();
    const qreal left = (width_ - size.width()) / 2;
    handOn({size.height(), [&picture, size, left](QPainter& painter, qreal top) {
              painter.drawImage(QRectF({left, top}, size), picture);
            }});
  }

  void addSpace(qreal height) {
    handOn({height, [](QPainter&, qreal) {}});
  }

  // While on, every row added goes to the next page with the row after it:
  // a heading with what it heads.
  void keepWithNext(bool on) { keeping_ = on; }

 private:
  void handOn(Row row) {
    row.keepWithNext = keeping_;
    visit_(row);
  }

  const QPaintDevice& device_;
  qreal width_;
  const RowVisitor& visit_;
  bool keeping_ = false;
};

}  // namespace

bool marksFailure(QStringView line) {
  static const QString mark = QString::fromUtf8(kFailureMark.data(), static_cast<qsizetype>(kFailureMark.size()));
  return line.endsWith(mark);
}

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

BookLines bookLinesOfFile(int descriptor, std::size_t size) {
  return [descriptor, size](const LineVisitor& visit) {
    constexpr std::size_t kPiece = 1 << 16;
    std::vector<char> piece(kPiece);
    std::string line;  // a line that runs on past the piece read
    for (std::size_t offset = 0; offset < size;) {
      const ssize_t read = ::pread(descriptor, piece.data(), std::min(kPiece, size - offset), static_cast<off_t>(offset));
      if (read < 0 && errno == EINTR) continue;
      if (read <= 0) throw Error(ErrorKind::Output, std::string("无法读取暂存的计算书内容：") +
                                                        std::strerror(read == 0 ? EIO : errno));
      offset += static_cast<std::size_t>(read);
      for (std::string_view rest(piece.data(), static_cast<std::size_t>(read));;) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
          line.append(rest);
          break;
        }
        line.append(rest.substr(0, end));
        visit(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        line.clear();
        rest.remove_prefix(end + 1);
      }
    }
    if (!line.empty()) visit(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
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

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor colourOf(bool fails) { return fails ? kFailureColor : Qt::black; }

void addSectionHeading(RowSource& content, std::string_view heading, qreal pixelsPerMillimetre) {
  content.addSpace(3 * pixelsPerMillimetre);
  content.keepWithNext(true);
  content.addParagraph(fromUtf8(heading), bookFont(kTextPoints, true), Qt::black);
  content.addSpace(1 * pixelsPerMillimetre);
  content.keepWithNext(false);
}

void addTable(RowSource& content, const inputs::FrontTable& table) {
  const auto cellsOf = [](const std::vector<std::string>& cells) {
    QStringList texts;
    for (const std::string& cell : cells) texts.append(fromUtf8(cell));
    return texts;
  };
  content.keepWithNext(true);
  content.addTableRow(cellsOf(table.header), table.widths, bookFont(kTextPoints, true), Qt::black);
  content.addRule();
  content.keepWithNext(false);
  for (const inputs::FrontTable::Row& row : table.rows)
    content.addTableRow(cellsOf(row.cells), table.widths, bookFont(kTextPoints), colourOf(row.fails));
}

void addFrontPage(RowSource& content, const inputs::FrontPage& front, const QDateTime& written, qreal mm) {
  const auto date = written.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  for (const inputs::FrontSection& section : inputs::frontPageSections(front, date)) {
    addSectionHeading(content, section.heading, mm);
    if (section.table) addTable(content, *section.table);
    for (const inputs::FrontParagraph& paragraph : section.paragraphs) {
      if (paragraph.emphasised) content.addSpace(1 * mm);
      content.addParagraph(fromUtf8(paragraph.text), bookFont(kTextPoints, paragraph.emphasised),
                           colourOf(paragraph.fails));
    }
  }
  addSectionHeading(content, inputs::kSheetHeading, mm);
}

// Page 1's heading and, for a sheet, its first page; the diagram, then the
// report's lines.
void addBookContent(RowSource& content, const BookLines& lines, const QDateTime& written, const QImage& diagram,
                    qreal pixelsPerMillimetre, const inputs::FrontPage* front) {
  const QFont textFont = bookFont(kTextPoints);
  const QFont reportFont = bookFont(kTextPoints, false, kReportFontFamily);
  content.addParagraph(QString::fromUtf16(kBookTitle), bookFont(kTitlePoints, true), Qt::black, Qt::AlignHCenter);
  if (front && front->handEdited)
    content.addParagraph(fromUtf8(inputs::kHandEditedNote), bookFont(kTextPoints, true), kFailureColor,
                         Qt::AlignHCenter);
  content.addSpace(2 * pixelsPerMillimetre);
  content.addParagraph(QStringLiteral(u"编制时间：") + written.toString(QStringLiteral("yyyy-MM-dd HH:mm")), textFont,
                       Qt::black, Qt::AlignHCenter);
  if (front) addFrontPage(content, *front, written, pixelsPerMillimetre);
  content.keepWithNext(true);  // the heading 计算书 stays with the diagram
  content.addSpace(4 * pixelsPerMillimetre);
  content.keepWithNext(false);
  content.addPicture(diagram);
  content.addSpace(6 * pixelsPerMillimetre);
  lines([&](const QString& line) {
    content.addParagraph(line, reportFont, marksFailure(line) ? kFailureColor : Qt::black);
  });
}

}  // namespace

int layOutBook(QPagedPaintDevice& device, const BookLines& lines, const QDateTime& written,
               const inputs::FrontPage* front) {
  // Device pixels throughout; the painter's origin is the top left corner
  // inside the margins.
  const qreal width = device.width();
  const qreal pixelsPerMillimetre = device.logicalDpiY() / pages::kMillimetresPerInch;
  const QImage diagram(pictures::kSectionDiagram);
  const qreal bodyHeight = bodyHeightOf(device);
  // The signatures at the foot of the last page, which gets a page of its
  // own when the sheet leaves no room for them.
  const QFont signatureFont = bookFont(kTextPoints, true);
  const qreal signatureHeight = QFontMetricsF(signatureFont, &device).height() + 4 * pixelsPerMillimetre;
  const auto signaturesNeedAPage = [&](const PageBreaker& paged) {
    return front && paged.usedHeight() + signatureHeight > bodyHeight;
  };

  // The footers name the page count, so the content is paginated once
  // without painting, then painted on the pages decided.
  PageBreaker counting(bodyHeight);
  const RowVisitor count = [&counting](const Row& row) { counting.add(row); };
  RowSource countedContent(device, width, count);
  addBookContent(countedContent, lines, written, diagram, pixelsPerMillimetre, front);
  counting.finish();
  const bool signaturesOwnPage = signaturesNeedAPage(counting);
  const int pageCount = counting.pageCount() + (signaturesOwnPage ? 1 : 0);

  QPainter painter(&device);
  if (!painter.isActive()) throw Error(ErrorKind::Output, "Cannot start printing the book");
  int page = 1;
  const auto finishPage = [&] {
    if (front && page == pageCount) {
      painter.setPen(Qt::black);
      painter.setFont(signatureFont);
      painter.drawText(QRectF(0, bodyHeight - signatureHeight, width, signatureHeight), Qt::AlignLeft | Qt::AlignBottom,
                       fromUtf8(inputs::kSignatureLine));
    }
    paintFooter(painter, device, page, pageCount);
  };
  const auto nextPage = [&] {
    finishPage();
    device.newPage();
    ++page;
  };
  PageFiller filler(painter, counting.breaks(), nextPage);
  const RowVisitor paint = [&filler](const Row& row) { filler.draw(row); };
  RowSource paintedContent(device, width, paint);
  addBookContent(paintedContent, lines, written, diagram, pixelsPerMillimetre, front);
  if (signaturesOwnPage) nextPage();
  finishPage();
  return pageCount;
}

int layOutBook(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& written,
               const inputs::FrontPage* front) {
  return layOutBook(device, bookLinesOf(lines), written, front);
}

}  // namespace deckslab::document

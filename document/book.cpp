#include "book.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "errors.h"
#include "front_page.h"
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
constexpr qreal kCellGap = 12;     // device pixels between table columns
constexpr qreal kRuleHeight = 8;   // device pixels of a rule's row
constexpr qreal kPicturePixelsPerInch = 96;  // the diagram was drawn for the screen

QFont bookFont(qreal points, bool bold = false, const QString& family = kBookFontFamily) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);  // the same line breaks at every resolution
  return font;
}

// One row of a page: a line of text, a table's row, a rule or the picture,
// drawn with its top at y. It is valid only while it is handed on.
struct Row {
  qreal height;
  std::function<void(QPainter&, qreal y)> draw;
};
using RowVisitor = std::function<void(const Row&)>;

// A paragraph laid out in lines of `width`; a long word breaks anywhere
// rather than run past the margin. Returns its height.
qreal layOut(QTextLayout& layout, qreal width, Qt::Alignment alignment = Qt::AlignLeft) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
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
      visit_({line.height(), [&line, colour](QPainter& painter, qreal top) {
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
    visit_({height, [&cellLayouts, &lefts, colour](QPainter& painter, qreal top) {
              painter.setPen(colour);
              for (std::size_t c = 0; c < cellLayouts.size(); ++c) cellLayouts[c]->draw(&painter, {lefts[c], top});
            }});
  }

  // A thin rule across the width, under a table's heading.
  void addRule() {
    visit_({kRuleHeight, [width = width_](QPainter& painter, qreal top) {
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
  // How far down the last page the rows reach.
  qreal usedHeight() const { return y_; }

 private:
  qreal bodyHeight_;
  qreal y_ = 0;
  bool pageEmpty_ = true;
  int pageCount_ = 1;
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

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A blank to fill in by hand, for an empty project item.
const QString kBlank = QStringLiteral("________________________");

void addSectionHeading(RowSource& content, const QString& heading, qreal pixelsPerMillimetre) {
  content.addSpace(3 * pixelsPerMillimetre);
  content.addParagraph(heading, bookFont(kTextPoints, true), Qt::black);
  content.addSpace(1 * pixelsPerMillimetre);
}

void addProjectBlock(RowSource& content, const inputs::FrontPage& front, const QDateTime& written, qreal mm) {
  const QFont font = bookFont(kTextPoints);
  addSectionHeading(content, QStringLiteral(u"工程信息"), mm);
  for (std::size_t i = 0; i < inputs::kProjectItemCount; ++i) {
    const QString text = fromUtf8(front.project.texts[i]);
    content.addParagraph(fromUtf8(std::string(inputs::kProjectItems[i].label)) + QStringLiteral(u"：") +
                             (text.isEmpty() ? kBlank : text),
                         font, Qt::black);
  }
  content.addParagraph(QStringLiteral(u"日期：") + written.toString(QStringLiteral("yyyy-MM-dd")), font, Qt::black);
}

void addDesignBasis(RowSource& content, const inputs::FrontPage& front, qreal mm) {
  const QFont font = bookFont(kTextPoints);
  addSectionHeading(content, QStringLiteral(u"设计依据"), mm);
  content.addParagraph(QStringLiteral(u"荷载分项系数：") + fromUtf8(front.loadFactors), font, Qt::black);
  content.addParagraph(QStringLiteral(u"压型钢板型号：") + fromUtf8(front.model), font, Qt::black);
  content.addParagraph(QStringLiteral(u"截面表文件：") + fromUtf8(front.table), font, Qt::black);
}

void addInputTable(RowSource& content, const inputs::FrontPage& front, qreal mm) {
  const QFont font = bookFont(kTextPoints);
  const std::vector<qreal> columns{0.40, 0.15, 0.30, 0.15};
  addSectionHeading(content, QStringLiteral(u"输入参数"), mm);
  content.addTableRow({QStringLiteral(u"参数"), QStringLiteral(u"符号"), QStringLiteral(u"输入值"), QStringLiteral(u"单位")},
                      columns, bookFont(kTextPoints, true), Qt::black);
  content.addRule();
  for (const inputs::InputRow& row : front.inputRows())
    content.addTableRow({fromUtf8(row.caption), fromUtf8(row.symbol), fromUtf8(row.text), fromUtf8(row.unit)}, columns,
                        font, Qt::black);
}

void addConclusions(RowSource& content, const Conclusions& conclusions, qreal mm) {
  const QFont font = bookFont(kTextPoints);
  const std::vector<qreal> columns{0.21, 0.18, 0.33, 0.10, 0.18};
  addSectionHeading(content, QStringLiteral(u"验算结论"), mm);
  content.addTableRow({QStringLiteral(u"验算项目"), QStringLiteral(u"作用效应"), QStringLiteral(u"限值"),
                       QStringLiteral(u"利用率"), QStringLiteral(u"结论")},
                      columns, bookFont(kTextPoints, true), Qt::black);
  content.addRule();
  for (const ConclusionRow& row : conclusions.rows)
    content.addTableRow({fromUtf8(row.name), fromUtf8(row.demand), fromUtf8(row.limit), fromUtf8(row.utilisation),
                         fromUtf8(row.verdict)},
                        columns, font, row.fails ? kFailureColor : Qt::black);
  if (conclusions.error) content.addParagraph(fromUtf8(*conclusions.error), font, kFailureColor);
  const QString summary = fromUtf8(conclusions.summary);
  content.addSpace(1 * mm);
  content.addParagraph(summary, bookFont(kTextPoints, true), marksFailure(summary) ? kFailureColor : Qt::black);
}

void addNotices(RowSource& content, const std::vector<std::string>& notices, qreal mm) {
  if (notices.empty()) return;
  addSectionHeading(content, QStringLiteral(u"输入提示"), mm);
  for (const std::string& notice : notices)
    content.addParagraph(QStringLiteral(u"提示：") + fromUtf8(notice), bookFont(kTextPoints), Qt::black);
}

void addFrontPage(RowSource& content, const inputs::FrontPage& front, const QDateTime& written, qreal mm) {
  addProjectBlock(content, front, written, mm);
  addDesignBasis(content, front, mm);
  addInputTable(content, front, mm);
  addConclusions(content, front.conclusions, mm);
  addNotices(content, front.notices, mm);
  addSectionHeading(content, QStringLiteral(u"计算书"), mm);
}

// Page 1's heading and, for a sheet, its first page; the diagram, then the
// report's lines.
void addBookContent(RowSource& content, const BookLines& lines, const QDateTime& written, const QImage& diagram,
                    qreal pixelsPerMillimetre, const inputs::FrontPage* front) {
  const QFont textFont = bookFont(kTextPoints);
  const QFont reportFont = bookFont(kTextPoints, false, kReportFontFamily);
  content.addParagraph(QString::fromUtf16(kBookTitle), bookFont(kTitlePoints, true), Qt::black, Qt::AlignHCenter);
  if (front && front->handEdited)
    content.addParagraph(QString::fromUtf16(kHandEditedNote), bookFont(kTextPoints, true), kFailureColor,
                         Qt::AlignHCenter);
  content.addSpace(2 * pixelsPerMillimetre);
  content.addParagraph(QStringLiteral(u"编制时间：") + written.toString(QStringLiteral("yyyy-MM-dd HH:mm")), textFont,
                       Qt::black, Qt::AlignHCenter);
  if (front) addFrontPage(content, *front, written, pixelsPerMillimetre);
  content.addSpace(4 * pixelsPerMillimetre);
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
  const qreal pixelsPerMillimetre = device.logicalDpiY() / kMillimetresPerInch;
  const QImage diagram(kSectionDiagram);
  const QFont footerFont = bookFont(kFooterPoints);
  const qreal footerHeight = QFontMetricsF(footerFont, &device).height();
  const qreal bodyHeight = device.height() - footerHeight - 5 * pixelsPerMillimetre;
  // The signatures at the foot of the last page, which gets a page of its
  // own when the sheet leaves no room for them.
  const QFont signatureFont = bookFont(kTextPoints, true);
  const qreal signatureHeight = QFontMetricsF(signatureFont, &device).height() + 4 * pixelsPerMillimetre;
  const auto signaturesNeedAPage = [&](const Paginator& paged) {
    return front && paged.usedHeight() + signatureHeight > bodyHeight;
  };

  // The footers name the page count, so the content is paginated once
  // without painting, then again while painting.
  Paginator counting(bodyHeight);
  const RowVisitor count = [&counting](const Row& row) { counting.place(row.height); };
  RowSource countedContent(device, width, count);
  addBookContent(countedContent, lines, written, diagram, pixelsPerMillimetre, front);
  const int pageCount = counting.pageCount() + (signaturesNeedAPage(counting) ? 1 : 0);

  QPainter painter(&device);
  if (!painter.isActive()) throw Error(ErrorKind::Output, "Cannot start printing the book");
  int page = 1;
  const auto finishPage = [&] {
    if (front && page == pageCount) {
      painter.setPen(Qt::black);
      painter.setFont(signatureFont);
      painter.drawText(QRectF(0, bodyHeight - signatureHeight, width, signatureHeight), Qt::AlignLeft | Qt::AlignBottom,
                       QString::fromUtf16(kSignatureLine));
    }
    painter.setPen(Qt::black);
    painter.setFont(footerFont);
    painter.drawText(QRectF(0, device.height() - footerHeight, width, footerHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral(u"第 %1 页 共 %2 页").arg(page).arg(pageCount));
  };
  const auto nextPage = [&] {
    finishPage();
    device.newPage();
    ++page;
  };
  Paginator paging(bodyHeight);
  const RowVisitor paint = [&](const Row& row) {
    const Paginator::Place placed = paging.place(row.height);
    if (placed.opensPage) nextPage();
    row.draw(painter, placed.y);
  };
  RowSource paintedContent(device, width, paint);
  addBookContent(paintedContent, lines, written, diagram, pixelsPerMillimetre, front);
  if (signaturesNeedAPage(paging)) nextPage();
  finishPage();
  return pageCount;
}

int layOutBook(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& written,
               const inputs::FrontPage* front) {
  return layOutBook(device, bookLinesOf(lines), written, front);
}

}  // namespace deckslab::document

#include "book.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "book_pages.h"
#include "errors.h"
#include "front_page.h"
#include "report_writer.h"

namespace deckslab::document {
namespace {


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

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A blank to fill in by hand, for an empty project item.
const QString kBlank = QStringLiteral("________________________");

void addSectionHeading(RowList& content, const QString& heading, qreal pixelsPerMillimetre) {
  content.addSpace(3 * pixelsPerMillimetre);
  content.addParagraph(heading, bookFont(kTextPoints, true), Qt::black);
  content.addSpace(1 * pixelsPerMillimetre);
}

void addProjectBlock(RowList& content, const inputs::FrontPage& front, const QDateTime& written, qreal mm) {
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

void addDesignBasis(RowList& content, const inputs::FrontPage& front, qreal mm) {
  const QFont font = bookFont(kTextPoints);
  addSectionHeading(content, QStringLiteral(u"设计依据"), mm);
  content.addParagraph(QStringLiteral(u"荷载分项系数：") + fromUtf8(front.loadFactors), font, Qt::black);
  content.addParagraph(QStringLiteral(u"压型钢板型号：") + fromUtf8(front.model), font, Qt::black);
  content.addParagraph(QStringLiteral(u"截面表文件：") + fromUtf8(front.table), font, Qt::black);
}

void addInputTable(RowList& content, const inputs::FrontPage& front, qreal mm) {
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

void addConclusions(RowList& content, const Conclusions& conclusions, qreal mm) {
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

void addNotices(RowList& content, const std::vector<std::string>& notices, qreal mm) {
  if (notices.empty()) return;
  addSectionHeading(content, QStringLiteral(u"输入提示"), mm);
  for (const std::string& notice : notices)
    content.addParagraph(QStringLiteral(u"提示：") + fromUtf8(notice), bookFont(kTextPoints), Qt::black);
}

void addFrontPage(RowList& content, const inputs::FrontPage& front, const QDateTime& written, qreal mm) {
  addProjectBlock(content, front, written, mm);
  addDesignBasis(content, front, mm);
  addInputTable(content, front, mm);
  addConclusions(content, front.conclusions, mm);
  addNotices(content, front.notices, mm);
  addSectionHeading(content, QStringLiteral(u"计算书"), mm);
}

// Page 1's heading and, for a sheet, its first page; the diagram, then the
// report's lines.
void addBookContent(RowList& content, const QStringList& lines, const QDateTime& written, qreal pixelsPerMillimetre,
                    const inputs::FrontPage* front) {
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
  content.addPicture(QImage(kSectionDiagram));
  content.addSpace(6 * pixelsPerMillimetre);
  for (const QString& line : lines) content.addParagraph(line, reportFont, marksFailure(line) ? kFailureColor : Qt::black);
}

}  // namespace

int layOutBook(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& written,
               const inputs::FrontPage* front) {
  // Device pixels throughout; the painter's origin is the top left corner
  // inside the margins.
  const qreal width = device.width();
  const qreal pixelsPerMillimetre = device.logicalDpiY() / kMillimetresPerInch;
  RowList content(device, width);
  addBookContent(content, lines, written, pixelsPerMillimetre, front);

  const qreal bodyHeight = bodyHeightOf(device);
  auto pages = paginate(content.rows(), bodyHeight);
  // The signatures at the foot of the last page, which gets a page of its
  // own when the sheet leaves no room for them.
  const QFont signatureFont = bookFont(kTextPoints, true);
  const qreal signatureHeight = QFontMetricsF(signatureFont, &device).height() + 4 * pixelsPerMillimetre;
  if (front) {
    const PlacedRow& last = pages.back().back();
    if (last.y + last.row->height + signatureHeight > bodyHeight) pages.emplace_back();
  }
  const int pageCount = static_cast<int>(pages.size());

  QPainter painter(&device);
  if (!painter.isActive()) throw Error(ErrorKind::Output, "Cannot start printing the book");
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) device.newPage();
    for (const PlacedRow& placed : pages[page]) placed.row->draw(painter, placed.y);
    if (front && page == pageCount - 1) {
      painter.setPen(Qt::black);
      painter.setFont(signatureFont);
      painter.drawText(QRectF(0, bodyHeight - signatureHeight, width, signatureHeight), Qt::AlignLeft | Qt::AlignBottom,
                       QString::fromUtf16(kSignatureLine));
    }
    paintFooter(painter, device, page, pageCount);
  }
  return pageCount;
}

}  // namespace deckslab::document

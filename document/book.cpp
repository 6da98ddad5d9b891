#include "book.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>

#include "book_pages.h"

namespace deckslab::document {
namespace {

const QString kSectionDiagram = QStringLiteral(":/book/section_diagram.jpg");

}  // namespace

bool marksFailure(QStringView line) { return line.endsWith(QStringView(kFailureMark)); }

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
  RowList content(device, device.width());
  addBookContent(content, lines, written, device.logicalDpiY() / kMillimetresPerInch);
  return paintPages(device, content.rows());
}

}  // namespace deckslab::document

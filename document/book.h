#pragma once
// The calculation book: the report as pages to file or to sign. Page 1 opens
// with the heading, the date and time of writing and the section diagram that
// explains the symbols of the sheet; the report's lines follow exactly as
// given, wrapped within the margins, those of failed checks in red; every
// page ends with "第 N 页 共 M 页".
//
// One layout for every device: the PDF file, the printer of the print dialog
// and the command line all hand layOutBook() a paged device.

#include <QColor>
#include <QDateTime>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <string_view>

class QPagedPaintDevice;

namespace deckslab::inputs {
struct FrontPage;
}

namespace deckslab::document {

inline constexpr char16_t kBookTitle[] = u"组合楼板计算书";

// The colour of a failed check's line, in the book and in the report area.
inline const QColor kFailureColor{0xd0, 0x00, 0x00};

// True for a line that ends in the sheet's failure mark (report_writer.h).
bool marksFailure(QStringView line);

// The report's lines, as a function that hands each to `line` in order. The
// book reads them twice -- to count its pages, then to paint them -- and
// holds none of them in between, so a book of any length is laid out in the
// memory of one page; each call must give the same lines.
using LineVisitor = std::function<void(const QString& line)>;
using BookLines = std::function<void(const LineVisitor& line)>;

// The lines of UTF-8 text in which each line ends in "\n"; a last line
// without one counts as a line too, so "" has no line and "a\n\n" two.
QStringList linesOf(std::string_view text);
// The same lines one at a time, from the text, which must outlive the result.
BookLines bookLinesOf(std::string_view text);
// The lines of the list, which must outlive the result.
BookLines bookLinesOf(const QStringList& lines);
// The lines of the first `size` bytes of the open file `descriptor`, read a
// piece at a time each time they are asked for, so however many there are,
// only a piece and one line are in memory. The file must stay open and
// unchanged while the result is used. Throws deckslab::Error (Output) when
// the file cannot be read.
BookLines bookLinesOfFile(int descriptor, std::size_t size);

// A4 portrait with margins of 20 mm: the page of the book. The print dialog
// starts from it; a PDF always has it.
void useBookPage(QPagedPaintDevice& device);

// Paints the whole book onto `device`, in the page size and margins the
// device has (see useBookPage), starting on its current (fresh) page.
// `written` is the date and time the heading shows. With `front`, a sheet's
// book: page 1 carries the project block, 设计依据, 输入参数, 验算结论 and
// 输入提示 before the sheet, the heading says 报告区内容经手工修改 when the
// report was edited by hand, and the last page ends with the signature line
// (inputs::kSignatureLine). Returns the page count. Needs a QGuiApplication (the
// fonts).
int layOutBook(QPagedPaintDevice& device, const BookLines& lines, const QDateTime& written,
               const inputs::FrontPage* front = nullptr);
int layOutBook(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& written,
               const inputs::FrontPage* front = nullptr);

}  // namespace deckslab::document

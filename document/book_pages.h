#pragma once
// The books' pages: the fonts, the rows content is made of, the wrapping of
// a paragraph, the body above the footer "第 N 页 共 M 页" and the footer
// itself, the same for the calculation book (book.h) and the table book. A
// table book is a few pages, so its rows are kept until painted (RowList,
// paintPages); the calculation book streams its rows.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace deckslab::document::pages {

// Named, not left to the fallback: the same CJK outline font on every
// machine that builds the book, embedded (as a subset) in every PDF.
inline const QString kBookFontFamily = QStringLiteral("WenQuanYi Micro Hei");
// The report's own lines in the same font's fixed-pitch face: a Chinese
// character is exactly two Latin ones wide there, as in a terminal, so the
// span and load tables, aligned by that rule, stay aligned on paper.
inline const QString kReportFontFamily = QStringLiteral("WenQuanYi Micro Hei Mono");
inline constexpr qreal kTitlePoints = 16;
inline constexpr qreal kTextPoints = 10.5;  // 五号, the size of a printed sheet
inline constexpr qreal kFooterPoints = 9;

inline constexpr qreal kMillimetresPerInch = 25.4;
inline constexpr qreal kPicturePixelsPerInch = 96;  // the diagram was drawn for the screen

QFont bookFont(qreal points, bool bold = false, const QString& family = kBookFontFamily);

// A paragraph laid out in lines of `width`; a long word breaks anywhere
// rather than run past the margin. Returns its height. Time linear in the
// text's length: a text with a word longer than any line (over 512
// characters with no break) breaks anywhere throughout.
qreal layOut(QTextLayout& layout, qreal width, Qt::Alignment alignment = Qt::AlignLeft);

// The height of a page's body: above the footer and a gap of 5 mm.
qreal bodyHeightOf(const QPagedPaintDevice& device);
// "第 N 页 共 M 页" at the foot of page `page` (from 1) of `pageCount`.
void paintFooter(QPainter& painter, const QPagedPaintDevice& device, int page, int pageCount);

// One row of a page: a line of text, a table's row, a rule or the picture,
// drawn with its top at y.
struct Row {
  qreal height;
  std::function<void(QPainter&, qreal y)> draw;
  // A heading's row: never the last on a page, it moves to the next page
  // with the row it heads.
  bool keepWithNext = false;
  // A grid's heading row, drawn again at the top of the page when this row
  // opens one, so that every page of the grid says what its columns hold.
  std::shared_ptr<const Row> repeatedHeading = nullptr;
};

// Decides where pages break from the rows' heights, one row at a time as they
// come, holding back only the rows kept with the next: a book of any length
// is paginated in the memory of its page breaks. A page holds at least one
// row; a row goes to the next page when it would pass the bottom of the
// body, and so do the rows kept with it, unless together they would not fit
// a page of their own either.
class PageBreaker {
 public:
  explicit PageBreaker(qreal bodyHeight) : bodyHeight_(bodyHeight) {}

  void add(const Row& row);
  // Places the rows still held back (a heading at the very end). Call once,
  // after the last row.
  void finish();

  // The rows, counted from 0 in the order added, that open a page after the
  // first; ascending.
  const std::vector<std::size_t>& breaks() const { return breaks_; }
  int pageCount() const { return static_cast<int>(breaks_.size()) + 1; }
  // How far down the last page the rows reach, after finish().
  qreal usedHeight() const { return y_; }

 private:
  struct Held {
    std::size_t index;
    qreal height, headingHeight;
  };
  void place(const Held& row);
  void openPageAt(const Held& row);

  qreal bodyHeight_;
  qreal y_ = 0;
  bool pageEmpty_ = true;
  std::size_t count_ = 0;
  std::vector<Held> held_;
  std::vector<std::size_t> breaks_;
};

// Draws rows, given one at a time in the order the PageBreaker saw them, on
// the pages it decided: `nextPage` finishes the page and starts the next.
class PageFiller {
 public:
  PageFiller(QPainter& painter, const std::vector<std::size_t>& breaks, std::function<void()> nextPage)
      : painter_(painter), breaks_(breaks), nextPage_(std::move(nextPage)) {}
  void draw(const Row& row);

 private:
  QPainter& painter_;
  const std::vector<std::size_t>& breaks_;
  std::function<void()> nextPage_;
  std::size_t count_ = 0, nextBreak_ = 0;
  qreal y_ = 0;
};

// The book's content as rows, in order, each at most one page high.
class RowList {
 public:
  RowList(const QPaintDevice& device, qreal width) : device_(device), width_(width) {}

  // A paragraph wrapped into rows of the full width; a long word breaks
  // anywhere rather than run past the margin.
  void addParagraph(const QString& text, const QFont& font, QColor colour, Qt::Alignment alignment = Qt::AlignLeft);
  // The picture centred, at its screen size or narrowed to the width.
  void addPicture(const QImage& picture);
  void addSpace(qreal height) { rows_.push_back({height, [](QPainter&, qreal) {}}); }
  void addRow(Row row) { rows_.push_back(std::move(row)); }
  // The last row added is a heading: it goes to the next page with the row
  // after it.
  void keepLastWithNext() { rows_.back().keepWithNext = true; }

  const std::vector<Row>& rows() const { return rows_; }
  qreal width() const { return width_; }
  const QPaintDevice& device() const { return device_; }

 private:
  const QPaintDevice& device_;
  qreal width_;
  std::vector<std::unique_ptr<QTextLayout>> layouts_;
  std::vector<Row> rows_;
};

// Paints the rows onto `device` from its current (fresh) page, paginated by
// PageBreaker, each page with its footer. Returns the page count.
int paintPages(QPagedPaintDevice& device, const std::vector<Row>& rows);

}  // namespace deckslab::document::pages

// The calculation book as its reader gets it: a PDF file read back with
// poppler's tools. Every report line in order, the page count and size, a
// footer on every page, every font embedded, nothing outside the margins,
// failed checks red and only those; and the safe writing of the file.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <memory>
#include <optional>

#include "document/book.h"
#include "files/atomic_file.h"
#include "document/book_pages.h"
#include "calc/calculation_run.h"
#include "numeric/errors.h"
#include "inputs/front_page.h"
#include "document/headless_book.h"
#include "inputs/inputs_file.h"
#include "document/pdf_book.h"
#include "tests/qt_test_main.h"
#include "document/safe_file.h"
#include "document/table_book.h"

using namespace deckslab::document;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kA4Width = 595, kA4Height = 842;  // points, as the PDF rounds them
constexpr double kMargin = 20 / 25.4 * 72;         // 20 mm in points

// Standard output of a poppler tool; nothing when it fails.
std::optional<QByteArray> runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    qWarning() << program << arguments << "failed:" << process.readAllStandardError();
    return std::nullopt;
  }
  return process.readAllStandardOutput();
}

QString sheetOf(const QVariantMap& fields) {
  deckslab::FieldTexts texts;
  for (auto it = fields.begin(); it != fields.end(); ++it)
    texts[*deckslab::fieldNamed(it.key().toStdString())] = it.value().toString().toStdString();
  deckslab::TextReportSink sheet;
  deckslab::runCalculation(texts, '.', sheet, deckslab::sheetLoadFactors());
  return QString::fromStdString(sheet.text);
}

QString goldenSheet() {
  QFile file(DECKSLAB_SOURCE_DIR "/tests/calc/golden/report_is100.txt");
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// A word of the text layer: its box in points, on a page counted from 1.
struct Word {
  int page;
  QRectF box;
  QString text;
};

QList<Word> wordsOf(const QString& pdf) {
  const QString html = QString::fromUtf8(runTool("pdftotext", {"-bbox", pdf, "-"}).value_or(""));
  static const QRegularExpression kPage(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  QList<Word> words;
  int page = 0;
  for (const auto& m : kPage.globalMatch(html)) {
    if (m.captured(0) == "<page ") {
      ++page;
      continue;
    }
    const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
    QString text = m.captured(5);
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    words.append({page, QRectF(topLeft, bottomRight), text});
  }
  return words;
}

// The words in rows of text, each row the words of one base line, in order.
QList<QList<Word>> rowsOf(const QList<Word>& words) {
  QList<QList<Word>> rows;
  for (const Word& word : words) {
    const bool sameRow = !rows.isEmpty() && rows.last().first().page == word.page &&
                         qAbs(rows.last().first().box.bottom() - word.box.bottom()) < 1;
    if (!sameRow) rows.append(QList<Word>{});
    rows.last().append(word);
  }
  return rows;
}

QString textOf(const QList<Word>& row) {
  QString text;
  for (const Word& word : row) text += word.text;
  return text;
}

QString withoutBlanks(QString text) { return text.remove(QRegularExpression(R"(\s)")); }

// Pixels of a clearly red colour (the failure colour, anti-aliased) within a
// box of the page image rendered at 72 dpi, one pixel a point.
int redPixels(const QImage& page, const QRectF& box) {
  int count = 0;
  const QRect area = box.toAlignedRect() & page.rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = page.pixelColor(x, y);
      count += c.red() > c.green() + 80 && c.red() > c.blue() + 80;
    }
  return count;
}

}  // namespace

class BookTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }

  void sheetBook_data();
  void sheetBook();
  void longLinesWrapWithinTheMargins();
  void unwritableTargetIsAnErrorWithTheReason();
  void failedWriteLeavesTheEarlierFile();
  void linesOfPrintedText_data();
  void linesOfPrintedText();
  void pageBreaks_data();
  void pageBreaks();
  void headingsGoOnWithWhatTheyHead_data();
  void headingsGoOnWithWhatTheyHead();
  void tableBook_data();
  void tableBook();

 private:
  QString path(const QString& name) const { return dir_->filePath(name); }
  std::unique_ptr<QTemporaryDir> dir_;  // a fresh one for each test
};

void BookTest::sheetBook_data() {
  QTest::addColumn<QString>("sheet");
  QTest::addColumn<int>("failures");  // lines marked failed, counted by hand from the sheet
  QTest::newRow("passing sheet") << goldenSheet() << 0;
  QTest::newRow("failing sheet, both stages") << sheetOf({{"Is", "100"}, {"L", "6"}}) << 6;
}

void BookTest::sheetBook() {
  QFETCH(QString, sheet);
  QFETCH(int, failures);
  QVERIFY(!sheet.isEmpty());
  const QStringList lines = linesOf(sheet.toStdString());
  QCOMPARE(lines.size(), 94);
  const QString pdf = path("book.pdf");
  writePdfBook(pdf, lines, QDateTime(QDate(2026, 3, 9), QTime(14, 5)));

  // Two A4 pages: 94 lines of 10.5 pt under a heading and the diagram.
  const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}).value_or(""));
  QVERIFY2(info.contains(QRegularExpression(R"(\nPages:\s+2\n)")), qPrintable(info));
  QVERIFY2(info.contains(QRegularExpression(R"(\nPage size:\s+595 x 842 pts \(A4\)\n)")), qPrintable(info));

  // Every font embedded: the "emb" column of each font row says yes.
  const QStringList fonts = QString::fromUtf8(runTool("pdffonts", {pdf}).value_or("")).split('\n', Qt::SkipEmptyParts).mid(2);
  QVERIFY(!fonts.isEmpty());
  for (const QString& font : fonts) {
    const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
    QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == "yes", qPrintable(font));
  }

  // The text layer, row by row: the heading and its date, then every
  // non-empty line of the sheet in order, each page closed by its footer.
  const QList<Word> words = wordsOf(pdf);
  QList<QList<Word>> rows = rowsOf(words);
  QStringList expected{u"组合楼板计算书"_s, u"编制时间：2026-03-0914:05"_s};
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty()) expected << withoutBlanks(line);
  QStringList footers, body;
  for (const auto& row : rows) {
    const QString text = textOf(row);
    (text.startsWith(u"第") && text.endsWith(u"页") ? footers : body) << text;
  }
  QCOMPARE(body, expected);
  QCOMPARE(footers, (QStringList{u"第1页共2页"_s, u"第2页共2页"_s}));

  // Nothing beyond the 20 mm margins.
  for (const Word& word : words)
    QVERIFY2(QRectF(kMargin - 1, kMargin - 1, kA4Width - 2 * kMargin + 2, kA4Height - 2 * kMargin + 2).contains(word.box),
             qPrintable(word.text));

  // Red exactly the rows of failed checks.
  QVERIFY(runTool("pdftoppm", {"-r", "72", "-png", pdf, path("page")}));
  const QImage pages[] = {QImage(path("page-1.png")), QImage(path("page-2.png"))};
  int redRows = 0;
  for (const auto& row : rows) {
    QRectF box;
    for (const Word& word : row) box |= word.box;
    const bool red = redPixels(pages[row.first().page - 1], box) > 0;
    QCOMPARE(red, textOf(row).endsWith(u"★★★"));
    redRows += red;
  }
  QCOMPARE(redRows, failures);
}

void BookTest::longLinesWrapWithinTheMargins() {
  // Wider than the page three times over: a run of digits without a break
  // opportunity and a sentence of Chinese characters.
  const QString digits = QString("0123456789").repeated(30);
  const QString chinese = u"压型钢板组合楼板计算"_s.repeated(12) + u"★★★"_s;
  const QString pdf = path("book.pdf");
  writePdfBook(pdf, {digits, chinese}, QDateTime::currentDateTime());

  const QList<Word> words = wordsOf(pdf);
  QString text;
  for (const Word& word : words) {
    QVERIFY2(word.box.left() >= kMargin - 1 && word.box.right() <= kA4Width - kMargin + 1, qPrintable(word.text));
    text += word.text;
  }
  QVERIFY(text.contains(digits + chinese));
  QVERIFY(rowsOf(words).size() >= 2 + 3 + 3 + 1);  // heading, date, each line wrapped at least twice, footer
}

void BookTest::unwritableTargetIsAnErrorWithTheReason() {
  const QString target = path("no-such-folder/book.pdf");
  try {
    writePdfBook(target, {"line"});
    QFAIL("no error");
  } catch (const deckslab::Error& e) {
    QCOMPARE(e.kind(), deckslab::ErrorKind::Output);
    QCOMPARE(QString::fromStdString(e.message()), u"无法写入文件“"_s + target + u"”：No such file or directory"_s);
  }
  QVERIFY(!QFile::exists(target));
}

void BookTest::failedWriteLeavesTheEarlierFile() {
  const QString target = path("book.txt");
  writeFileSafely(target, [](QIODevice& file) { file.write("earlier\n"); });
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, writeFileSafely(target, [](QIODevice& file) {
                             file.write("half of the new");
                             throw std::runtime_error("stopped half-way");
                           }));
  QFile file(target);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), "earlier\n");
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"book.txt"});  // no temporary file left behind
}

void BookTest::linesOfPrintedText_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("nothing") << QByteArray("") << QStringList{};
  QTest::newRow("one empty line") << QByteArray("\n") << QStringList{""};
  QTest::newRow("lines ended") << QByteArray("a\n\nb\n") << QStringList{"a", "", "b"};
  QTest::newRow("last line without its end") << QByteArray("a\nb") << QStringList{"a", "b"};
  QTest::newRow("UTF-8") << QByteArray("s1>fc, 不满足规范要求★★★\n") << QStringList{u"s1>fc, 不满足规范要求★★★"_s};
  // The file is read in pieces of 64 KiB: a line, and a character, across
  // the seam between two.
  QTest::newRow("across pieces") << QByteArray(65535, 'x') + "不\nb" << QStringList{QString(65535, u'x') + u"不"_s, u"b"_s};
}

void BookTest::linesOfPrintedText() {
  QFETCH(QByteArray, text);
  QFETCH(QStringList, lines);
  QCOMPARE(linesOf(text.toStdString()), lines);

  // The same lines from a file, in which only the first bytes are the text.
  QTemporaryFile file;
  QVERIFY(file.open());
  QCOMPARE(file.write(text + "not the text\n"), text.size() + 13);
  QVERIFY(file.flush());
  QStringList fromFile;
  const BookLines fileLines = bookLinesOfFile(file.handle(), static_cast<std::size_t>(text.size()));
  for (int pass = 0; pass < 2; ++pass) {  // the book reads them twice
    fromFile.clear();
    fileLines([&fromFile](const QString& line) { fromFile.append(line); });
    QCOMPARE(fromFile, lines);
  }
}

// Rows as "height[k][r]": k keeps the row with the next (a heading), r
// repeats the grid heading of height 20 above the row when it opens a page.
void BookTest::pageBreaks_data() {
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QList<qsizetype>>("breaks");  // on a body 100 high
  QTest::newRow("full page: the next row opens a page") << QStringList{"40", "40", "40"} << QList<qsizetype>{2};
  QTest::newRow("heading that would end a page goes on with its row")
      << QStringList{"40", "40", "10k", "30"} << QList<qsizetype>{2};
  QTest::newRow("heading and its space go on together") << QStringList{"50", "20k", "10k", "30"}
                                                        << QList<qsizetype>{1};
  QTest::newRow("heading group higher than a page is split as plain rows")
      << QStringList{"10", "60k", "50"} << QList<qsizetype>{2};
  QTest::newRow("heading that fits ends the book on its page") << QStringList{"90", "5k"} << QList<qsizetype>{};
  QTest::newRow("repeated grid heading takes its room on each page")
      << QStringList{"20k", "30r", "30r", "30r", "30r", "30r"} << QList<qsizetype>{3, 5};
}

void BookTest::pageBreaks() {
  QFETCH(QStringList, rows);
  QFETCH(QList<qsizetype>, breaks);
  const auto heading = std::make_shared<const pages::Row>(pages::Row{20, {}});
  pages::PageBreaker breaker(100);
  for (QString code : rows) {
    pages::Row row{0, {}};
    row.keepWithNext = code.contains('k');
    if (code.contains('r')) row.repeatedHeading = heading;
    row.height = code.remove('k').remove('r').toDouble();
    breaker.add(row);
  }
  breaker.finish();
  QCOMPARE(QList<qsizetype>(breaker.breaks().begin(), breaker.breaks().end()), breaks);
  QCOMPARE(breaker.pageCount(), breaks.size() + 1);
}

void BookTest::headingsGoOnWithWhatTheyHead_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QVariantMap>("fields");
  // The sample table's YX75 t=0.8 with the other fields at their defaults:
  // its first page fills up to just above 计算书.
  QTest::newRow("sample model, default fields")
      << u"开口型YX75-200-600 t=0.8"_s
      << QVariantMap{{"B1", "56"}, {"B2", "15"},   {"B3", "58"},  {"hs", "75"},   {"hc", "80"},
                     {"TK", "0.8"}, {"L", "2.4"},   {"Is", "119.23"}, {"SDL", "1.5"}, {"CONS", "1.5"},
                     {"LIVE", "2.5"}, {"fa", "215"}, {"fc", "11.9"}, {"Ec", "28000"}};
  QTest::newRow("failing sheet, both stages") << QString() << QVariantMap{{"Is", "100"}, {"L", "6"}};
}

// No page of a sheet's book ends with a heading of its first page or the
// sheet's own heading 计算书: each goes to the next page with what it heads.
void BookTest::headingsGoOnWithWhatTheyHead() {
  QFETCH(QString, model);
  QFETCH(QVariantMap, fields);
  QString inputs = u"load_factors=1.2,1.4\n"_s;
  if (!model.isEmpty()) inputs += u"model="_s + model + u'\n';
  for (auto it = fields.begin(); it != fields.end(); ++it) inputs += it.key() + u'=' + it.value().toString() + u'\n';
  const QString pdf = path("book.pdf");
  deckslab::files::writeFileAtomically(pdf.toStdString(), [&](const deckslab::files::FileSink& file) {
    writeHeadlessPdfBook(file, bookLinesOf(sheetOf(fields).toStdString()), inputs.toStdString());
  });

  QSet<QString> headings{QString::fromUtf8(deckslab::inputs::kSheetHeading.data())};
  const auto front = deckslab::inputs::makeFrontPage(deckslab::inputs::parseInputsFile(inputs.toStdString(), "i"), '.');
  for (const auto& section : deckslab::inputs::frontPageSections(front, "2026-03-09"))
    headings.insert(withoutBlanks(QString::fromStdString(section.heading)));
  QVERIFY(headings.size() >= 4);

  // The lowest line of each page's body; the text layer's order is its
  // reading of the columns, so lowest by place.
  QMap<int, QList<Word>> lastLine;
  for (const QList<Word>& row : rowsOf(wordsOf(pdf))) {
    const QString text = textOf(row);
    if (text.startsWith(u"第") && text.endsWith(u"页")) continue;
    if (text.startsWith(u"计算：校核：")) continue;  // the signatures at the foot of the last page
    const int page = row.first().page;
    if (!lastLine.contains(page) || lastLine[page].first().box.bottom() < row.first().box.bottom())
      lastLine[page] = row;
  }
  QVERIFY(lastLine.size() >= 2);
  for (auto it = lastLine.begin(); it != lastLine.end(); ++it)
    QVERIFY2(!headings.contains(textOf(it.value())),
             qPrintable(u"page %1 ends with %2"_s.arg(it.key()).arg(textOf(it.value()))));
}

// A hand-made load table: `rows` rows of a model and hc, `columns` spans.
TableBook loadTableBook(int rows, int columns, const QByteArray& svg) {
  deckslab::design::TableMatrix m;
  m.kind = deckslab::design::TableKind::Load;
  m.rowTitles = {"型号", "板厚hc(mm)"};
  m.columnTitle = "跨度L(m)";
  m.cellTitle = "最大活荷载(kN/m2)";
  for (int c = 0; c < columns; ++c) m.columns.push_back(QString::number(2 + 0.25 * c, 'f', 2).toStdString());
  for (int r = 0; r < rows; ++r) {
    deckslab::design::TableMatrix::Row row;
    row.headings = {QStringLiteral("YX%1-600").arg(r + 1, 3, 10, QChar('0')).toStdString(), "120"};
    for (int c = 0; c < columns; ++c) row.cells.push_back({"12.50", {"deflection"}});
    m.rows.push_back(row);
  }
  return {m, {u"混凝土弹性模量Ec(MPa) = 28000"_s}, svg, svg.isEmpty() ? u"共 %1 行，曲线太多"_s.arg(rows) : QString()};
}

void BookTest::tableBook_data() {
  // A chart all red: the book's only red.
  const QByteArray chart = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><rect width="400" height="300" fill="#ff0000"/></svg>)";
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("columns");
  QTest::addColumn<QByteArray>("svg");
  QTest::addColumn<QString>("pageSize");  // as pdfinfo writes it
  QTest::newRow("few columns, portrait, with its chart") << 12 << 4 << chart << u"595 x 842"_s;
  QTest::newRow("many rows run onto pages, no chart") << 150 << 4 << QByteArray() << u"595 x 842"_s;
  QTest::newRow("wide grid turns landscape") << 60 << 16 << QByteArray() << u"842 x 595"_s;
}

// Every page the grid runs onto opens it with the heading row; no column
// passes the margin; the chart is there or one line says why not.
void BookTest::tableBook() {
  QFETCH(int, rows);
  QFETCH(int, columns);
  QFETCH(QByteArray, svg);
  QFETCH(QString, pageSize);
  const TableBook book = loadTableBook(rows, columns, svg);
  const QString pdf = path("table.pdf");
  writePdfTableBook(pdf, book, QDateTime(QDate(2026, 3, 9), QTime(14, 5)));

  const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}).value_or(""));
  QVERIFY2(info.contains(QRegularExpression(uR"(\nPage size:\s+%1 pts)"_s.arg(pageSize))), qPrintable(info));
  const double pageWidth = pageSize.section(' ', 0, 0).toDouble();

  const QList<Word> words = wordsOf(pdf);
  QMap<int, qreal> headingTop, firstModelTop;  // per page
  QSet<QString> models;
  for (const Word& word : words) {
    QVERIFY2(word.box.left() >= kMargin - 1 && word.box.right() <= pageWidth - kMargin + 1, qPrintable(word.text));
    if (word.text == u"型号" && !headingTop.contains(word.page)) headingTop[word.page] = word.box.top();
    if (word.text.startsWith(u"YX")) {
      models.insert(word.text);
      if (!firstModelTop.contains(word.page)) firstModelTop[word.page] = word.box.top();
    }
  }
  QCOMPARE(models.size(), rows);
  QVERIFY(firstModelTop.size() > (rows > 100 ? 1 : 0));
  for (auto it = firstModelTop.begin(); it != firstModelTop.end(); ++it) {
    QVERIFY2(headingTop.contains(it.key()), qPrintable(u"page %1 has no heading row"_s.arg(it.key())));
    QVERIFY(headingTop[it.key()] < it.value());
    const QString lastColumn = QString::fromStdString(book.matrix.columns.back());
    QVERIFY2(std::any_of(words.begin(), words.end(),
                         [&](const Word& w) { return w.page == it.key() && w.text == lastColumn; }),
             qPrintable(u"page %1 lacks column %2"_s.arg(it.key()).arg(lastColumn)));
  }
  QString text;
  for (const Word& word : words) text += word.text;
  QVERIFY(runTool("pdftoppm", {"-r", "72", "-png", pdf, path("page")}));
  int red = 0;
  for (const QFileInfo& page : QDir(dir_->path()).entryInfoList({"page-*.png"})) {
    const QImage image(page.filePath());
    red += redPixels(image, image.rect());
  }
  QCOMPARE(red > 10000, !svg.isEmpty());
  QCOMPARE(text.contains(u"未附曲线图：共%1行，曲线太多"_s.arg(rows)), svg.isEmpty());
}

DECKSLAB_QT_TEST_MAIN(BookTest, QGuiApplication)
#include "book_test.moc"

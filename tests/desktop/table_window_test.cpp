// The table window as an engineer uses it: the grid against the command
// line's CSV rows for the sample table, the lists recomputing, the ways out,
// and a long table cancelled or replaced while the window stays responsive.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <sstream>

#include "tests/desktop/error_recorder.h"
#include "tests/desktop/file_dialog_stand_in.h"
#include "tests/qt_test_main.h"
#include "cli/report_command.h"
#include "design/table_format.h"
#include "desktop/table_window.h"
#include "desktop/window_font.h"

using namespace deckslab;
using namespace deckslab::desktop;
using namespace Qt::Literals::StringLiterals;

namespace {

// The sample table in the source tree; both the window's slabs and the command line's CSV are read
// from this one file, so the two can be compared cell by cell.
const std::string kSample = std::string(DECKSLAB_SOURCE_DIR) + "/examples/SECTION.TXT";

// Loads the sample and turns each of its listed models into a design slab, in the order the file
// gives them. The tests rely on this giving 17 slabs.
std::vector<design::DesignSlab> sampleSlabs() {
  const auto sample = design::loadModelTable(kSample);
  return design::slabsOfModelList(sample.table, sample.models, FieldTexts(), {}, '.');
}

// The sample's models `copies` times over. The searches skip what the
// interval filter proves passing, so a table of the sample alone ends before
// its progress shows; many copies make one long enough to be cancelled.
std::vector<design::DesignSlab> manySampleSlabs(int copies) {
  // Each copy appends the whole sample in its order. For example, 200 copies give 17 × 200 = 3,400
  // slabs.
  const std::vector<design::DesignSlab> sample = sampleSlabs();
  std::vector<design::DesignSlab> slabs;
  for (int i = 0; i < copies; ++i) slabs.insert(slabs.end(), sample.begin(), sample.end());
  return slabs;
}

// deckslab-report's CSV for the sample with `options`.
QString commandCsv(const std::vector<std::string>& options) {
  // Runs the command in process rather than as a child program. A non-zero exit returns "failed: "
  // followed by its error stream, so a QCOMPARE against it prints the command's complaint instead
  // of an empty text.
  std::vector<std::string> args{"--table=" + kSample, "--format=csv"};
  args.insert(args.end(), options.begin(), options.end());
  std::ostringstream out, err;
  if (runReportCommand(args, out, err) != 0) return QString::fromStdString("failed: " + err.str());
  return QString::fromStdString(out.str());
}

QList<QStringList> csvRecords(const QString& csv) {
  QList<QStringList> records;
  // Splits on every comma and handles no quoting, so it fits only rows whose cells hold no comma.
  // Blank lines, including the one after the final newline, are dropped.
  for (const QString& line : csv.split(u'\n', Qt::SkipEmptyParts)) records << line.split(u',');
  return records;
}

}  // namespace

class TableWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The font the program gives the whole application at start.
  void initTestCase() { QApplication::setFont(windowFont()); }
  void init();
  void cleanup();
  void spanGridShowsTheCommandLinesRows();
  void columnsLookAsSizedToContents_data();
  void columnsLookAsSizedToContents();
  void exportsAndCopies();
  void chartFollowsTheSelection();
  void cancelStopsALongTable();
  void newRequestReplacesTheRunningOne();
  void listItemThatIsNotANumberIsABox();
  void cancelShowsTheGridsLists();
  void opensBesideTheMainWindow_data();
  void opensBesideTheMainWindow();

 private:
  // The window computes its table asynchronously, so callers wait on table(), computing() or
  // tableShown rather than reading the grid at once.
  std::unique_ptr<TableWindow> open(design::TableKind kind, std::vector<design::DesignSlab> slabs) {
    auto window = std::make_unique<TableWindow>(design::defaultTableRequest(kind, std::move(slabs), true, '.', sheetLoadFactors()));
    window->show();
    return window;
  }
  // setText() alone does not emit editingFinished. Emitting it here is what makes the window parse
  // the list and recompute, as a user leaving the field would.
  static void type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->editingFinished();
  }

  QStringList errors_;
  QString chosenPath_;
  std::unique_ptr<QTemporaryDir> dir_;
  // Optional so that each test builds its own in init() and drops it in cleanup(). Errors recorded
  // in one test therefore never reach another test's errors_.
  std::optional<ErrorRecorder> recorder_;
  std::optional<FileDialogStandIn> saveDialog_;
};

void TableWindowTest::init() {
  errors_.clear();
  // A new folder per test, so a table.csv written by one test cannot satisfy another test's
  // open().
  dir_ = std::make_unique<QTemporaryDir>();
  chosenPath_ = dir_->filePath(u"table.csv"_s);
  recorder_.emplace(errors_);
  saveDialog_.emplace(FileDialogKind::Save, chosenPath_);
}

void TableWindowTest::cleanup() {
  saveDialog_.reset();
  recorder_.reset();
}

void TableWindowTest::spanGridShowsTheCommandLinesRows() {
  auto window = open(design::TableKind::Span, sampleSlabs());
  type(window->thicknesses, u"80, 100 120"_s);
  // "80, 100 120" mixes commas and spaces and must still give three thicknesses. The wait ends
  // only once the recomputed table holds all three.
  QTRY_VERIFY_WITH_TIMEOUT(window->table() && window->table()->request.thicknesses.size() == 3, 30000);

  const QList<QStringList> records = csvRecords(commandCsv({"--span-table", "--thicknesses=80,100,120"}));
  QAbstractItemModel* model = window->matrixView->model();
  QCOMPARE(model->rowCount(), 17);
  QCOMPARE(model->columnCount(), 4);
  // The CSV has one header line, then one record per model per thickness: 1 + 17 × 3 = 52.
  QCOMPARE(records.size(), 1 + 17 * 3);
  for (int r = 0; r < 17; ++r)
    for (int c = 0; c < 3; ++c) {
      // Records run model by model, thickness within model, so grid cell (r, 1 + c) is record 1 +
      // r × 3 + c. For example, r = 2 and c = 1 give record 8.
      const QStringList& record = records[1 + r * 3 + c];
      const QModelIndex cell = model->index(r, 1 + c);
      QCOMPARE(model->index(r, 0).data().toString(), record[0]);
      QCOMPARE(model->headerData(1 + c, Qt::Horizontal).toString(), record[1]);
      // An empty value in the CSV shows as a dash in the grid.
      QCOMPARE(cell.data().toString(), record[2].isEmpty() ? u"—"_s : record[2]);
      // The fourth CSV field lists check keys separated by ';'. The first key sets the cell's
      // colour, and every key's name, joined by '、', makes the tooltip.
      const QString firstKey = record[3].section(u';', 0, 0);
      QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(),
               QColor(QString::fromUtf8(design::governingColour(firstKey.toStdString()).data())));
      QStringList names;
      for (const QString& key : record[3].split(u';'))
        names << QString::fromUtf8(design::checkName(key.toStdString()).data());
      QCOMPARE(cell.data(Qt::ToolTipRole).toString(), u"控制验算："_s + names.join(u"、"_s));
    }
  // The header states what the table holds fixed.
  QVERIFY2(window->header->text().contains(u"混凝土弹性模量Ec(MPa) = 28000"_s), qPrintable(window->header->text()));
  QVERIFY(window->header->text().contains(u"跨度网格：步长 0.05 m，上限 12 m"_s));
  QVERIFY(window->legend->text().contains(u"压型钢板应力"_s));
  QCOMPARE(errors_, QStringList{});
}

void TableWindowTest::columnsLookAsSizedToContents_data() {
  QTest::addColumn<design::TableKind>("kind");
  QTest::newRow("span table") << design::TableKind::Span;
  QTest::newRow("load table") << design::TableKind::Load;
}

// The grid sizes its columns once per table; it must look as Qt's own
// ResizeToContents would have it, pixel for pixel.
void TableWindowTest::columnsLookAsSizedToContents() {
  QFETCH(design::TableKind, kind);
  auto window = open(kind, sampleSlabs());
  QSignalSpy shown(window.get(), &TableWindow::tableShown);
  QVERIFY(shown.wait(30000));
  QTableView* view = window->matrixView;
  QHeaderView* columns = view->horizontalHeader();
  // Lets pending layout and resize events run, so the widths and image taken next are the ones the
  // user would see.
  QCoreApplication::processEvents();
  QList<int> widths;
  for (int c = 0; c < columns->count(); ++c) widths << columns->sectionSize(c);
  const QImage fitted = view->grab().toImage();

  // Qt's own sizing asks every cell for its size. Both the widths and the painted pixels must
  // match what the window's fit produced.
  columns->resizeSections(QHeaderView::ResizeToContents);
  QList<int> byQt;
  for (int c = 0; c < columns->count(); ++c) byQt << columns->sectionSize(c);
  QCOMPARE(widths, byQt);
  QCOMPARE(view->grab().toImage(), fitted);
  QCOMPARE(errors_, QStringList{});
}

void TableWindowTest::exportsAndCopies() {
  std::vector<design::DesignSlab> slabs = sampleSlabs();
  // Four models and two spans keep the CSV at 1 + 4 × 2 = 9 lines.
  slabs.resize(4);
  auto window = open(design::TableKind::Load, slabs);
  type(window->spans, u"2, 3.25"_s);
  QTRY_VERIFY_WITH_TIMEOUT(window->table() && window->table()->request.spans.size() == 2, 30000);

  window->exportCsvButton->click();
  QFile file(chosenPath_);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString expected = commandCsv({"--load-table", "--spans=2,3.25"});
  // The command lists every model of the sample; the window was given four.
  QCOMPARE(QString::fromUtf8(file.readAll()),
           expected.section(u'\n', 0, 4 * 2) + u'\n');

  window->copyButton->click();
  const QStringList lines = QApplication::clipboard()->text().split(u'\n');
  QCOMPARE(lines[0], u"型号\t板厚hc(mm) \\ 跨度L(m)\t2\t3.25"_s);
  // A data row holds the model, the thickness and one value per span: four cells. Its third cell
  // must equal grid column 2 of the first row.
  QCOMPARE(lines[1].split(u'\t').size(), 4);
  QCOMPARE(lines[1].split(u'\t')[2], window->matrixView->model()->index(0, 2).data().toString());

  // The save dialog now answers with a .pdf path, and the export must write that file.
  chosenPath_ = dir_->filePath(u"table.pdf"_s);
  window->exportPdfButton->click();
  QFile pdf(chosenPath_);
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  QVERIFY(pdf.readAll().startsWith("%PDF-"));
  QVERIFY(window->chartSvg().contains(u"class=\"series\""_s));  // the book waited for its chart
  QCOMPARE(errors_, QStringList{});
}

void TableWindowTest::chartFollowsTheSelection() {
  std::vector<design::DesignSlab> slabs = sampleSlabs();
  slabs.resize(3);
  auto window = open(design::TableKind::Span, slabs);
  QSignalSpy charts(window.get(), &TableWindow::chartShown);
  QTRY_COMPARE_WITH_TIMEOUT(charts.size(), 1, 30000);
  // With no selection the chart draws one series per model, three here. Selecting row 1 leaves
  // only that model's series, labelled with the name in column 0.
  QCOMPARE(window->chartSvg().count(u"class=\"series\""_s), 3);

  window->matrixView->selectRow(1);
  QTRY_COMPARE_WITH_TIMEOUT(charts.size(), 2, 30000);
  QCOMPARE(window->chartSvg().count(u"class=\"series\""_s), 1);
  const QString model = window->matrixView->model()->index(1, 0).data().toString();
  QVERIFY(window->chartSvg().contains(u"data-label=\""_s + model + u'"'));
}

// The sample's load table, two hundred times over, on a fine live-load grid takes
// seconds: long enough to show the progress and to be cancelled.
void TableWindowTest::cancelStopsALongTable() {
  auto window = open(design::TableKind::Load, sampleSlabs());
  // The sample's own table is cancelled and allowed to finish stopping first, so the slow request
  // below is not raced by it.
  window->cancel();
  QTRY_VERIFY_WITH_TIMEOUT(!window->computing(), 30000);
  // 3,400 slabs, four thicknesses and a live-load step of {1, 3}: slow enough for the progress bar
  // to appear within ten seconds.
  design::TableRequest slow = design::defaultTableRequest(design::TableKind::Load, manySampleSlabs(200), true, '.', sheetLoadFactors());
  slow.step = {1, 3};
  slow.thicknesses = {"80", "100", "120", "150"};
  window->reset(slow);
  QTRY_VERIFY_WITH_TIMEOUT(window->progress->isVisible(), 10000);
  QVERIFY(window->computing());
  QVERIFY(window->cancelButton->isVisible());
  window->cancelButton->click();
  // Cancelling must take effect within two seconds and hide the progress bar. No table remains,
  // because the first request was cancelled as well.
  QTRY_VERIFY_WITH_TIMEOUT(!window->computing(), 2000);
  QVERIFY(!window->progress->isVisible());
  QVERIFY(!window->table());
  QCOMPARE(errors_, QStringList{});
}

// An hc list "80,abc" computes nothing: a box names the list and the item,
// and the grid stays the one computed before.
void TableWindowTest::listItemThatIsNotANumberIsABox() {
  auto window = open(design::TableKind::Span, sampleSlabs());
  QTRY_VERIFY_WITH_TIMEOUT(window->table() && !window->computing(), 30000);
  const int columns = window->matrixView->model()->columnCount();
  type(window->thicknesses, u"80,abc"_s);
  // The box is raised as the field is left, so the error is checked without waiting. It names the
  // list and item 2.
  QCOMPARE(errors_, QStringList{u"板厚hc(mm) 列表的第 2 项 'abc' 不是数值."_s});
  QVERIFY(!window->computing());
  QCOMPARE(window->table()->request.thicknesses, std::vector<std::string>{"80"});
  QCOMPARE(window->matrixView->model()->columnCount(), columns);
}

void TableWindowTest::newRequestReplacesTheRunningOne() {
  design::TableRequest slow = design::defaultTableRequest(design::TableKind::Load, sampleSlabs(), true, '.', sheetLoadFactors());
  slow.step = {1, 3};
  slow.thicknesses = {"80", "100", "120", "150"};
  // The window is never shown here, and two edits follow at once. Only one tableShown may arrive,
  // and it must carry both the new thickness and the new span.
  auto window = std::make_unique<TableWindow>(slow);
  QSignalSpy tables(window.get(), &TableWindow::tableShown);
  type(window->thicknesses, u"90"_s);
  type(window->spans, u"2.5"_s);
  QTRY_COMPARE_WITH_TIMEOUT(tables.size(), 1, 30000);
  QCOMPARE(window->table()->request.thicknesses, std::vector<std::string>{"90"});
  QCOMPARE(window->table()->request.spans, std::vector<std::string>{"2.5"});
  QCOMPARE(window->table()->matrix.rows.size(), std::size_t{17});
}

// 取消 during a recomputation keeps the grid of the lists before; the lists
// go back to those, so that they never name columns the grid lacks.
void TableWindowTest::cancelShowsTheGridsLists() {
  // 30 copies give 510 slabs. The first grid uses thickness 90 and the 21 spans below.
  design::TableRequest slow = design::defaultTableRequest(design::TableKind::Load, manySampleSlabs(30), true, '.', sheetLoadFactors());
  slow.step = {1, 3};
  auto window = std::make_unique<TableWindow>(slow);
  window->show();
  QSignalSpy tables(window.get(), &TableWindow::tableShown);
  type(window->thicknesses, u"90"_s);
  // Spans enough that the second grid outlasts the half second before 取消
  // shows, however fast the machine.
  const QString spans = u"2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.4, 3.6, 3.8, 4.0, 4.2, 4.4, 4.6, 4.8, 5.0, 5.2, 5.4, 5.6, 5.8, 6.0"_s;
  type(window->spans, spans);
  QTRY_COMPARE_WITH_TIMEOUT(tables.size(), 1, 30000);

  // Twelve thicknesses make a recomputation long enough for 取消 to become visible.
  type(window->thicknesses, u"80, 90, 100, 110, 120, 130, 140, 150, 160, 180, 200, 250"_s);
  QTRY_VERIFY_WITH_TIMEOUT(window->cancelButton->isVisible(), 10000);
  window->cancelButton->click();
  // The lists go back to the shown grid's values at the click itself, checked before the
  // computation has stopped, and no second tableShown follows.
  QCOMPARE(window->thicknesses->text(), u"90"_s);
  QCOMPARE(window->spans->text(), spans);
  QTRY_VERIFY_WITH_TIMEOUT(!window->computing(), 5000);
  QCOMPARE(window->table()->request.thicknesses, std::vector<std::string>{"90"});
  QCOMPARE(tables.size(), 1);
  QCOMPARE(errors_, QStringList{});
}

void TableWindowTest::opensBesideTheMainWindow_data() {
  QTest::addColumn<QRect>("main");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("minimumWidth");
  // The expected rectangles imply a gap of 8 pixels. For room on the right, 1050 + 8 = 1058. For
  // the left, 1000 − 8 − 800 = 192. When narrowed, 1920 − 1358 = 562, which beats the left side's
  // 292. With a minimum of 700, the window is put at 1920 − 700 = 1220, over the main window. When
  // too tall, the height is cut to 1040 from y 0.
  QTest::addColumn<QRect>("expected");  // on a screen of 1920 x 1040 at 0, 0
  QTest::newRow("room on the right") << QRect(0, 0, 1050, 620) << QSize(800, 600) << 500
                                     << QRect(1058, 0, 800, 600);
  QTest::newRow("room only on the left") << QRect(1000, 100, 1050, 620) << QSize(800, 600) << 500
                                         << QRect(192, 100, 800, 600);
  QTest::newRow("no side wide enough: narrowed into the roomier one")
      << QRect(300, 0, 1050, 620) << QSize(1180, 720) << 500 << QRect(1358, 0, 562, 720);
  QTest::newRow("narrowest still too wide: against the screen's edge")
      << QRect(300, 0, 1050, 620) << QSize(1180, 720) << 700 << QRect(1220, 0, 700, 720);
  QTest::newRow("taller than the screen: its height, from the top")
      << QRect(0, 500, 1050, 620) << QSize(800, 1200) << 500 << QRect(1058, 0, 800, 1040);
}

void TableWindowTest::opensBesideTheMainWindow() {
  QFETCH(QRect, main);
  QFETCH(QSize, size);
  QFETCH(int, minimumWidth);
  QFETCH(QRect, expected);
  // besideGeometry is computed from plain rectangles with a fixed screen, so no window is shown
  // and the result does not depend on the test machine's display.
  QCOMPARE(besideGeometry(main, size, minimumWidth, QRect(0, 0, 1920, 1040)), expected);
}

DECKSLAB_QT_TEST_MAIN(TableWindowTest, QApplication)

#include "table_window_test.moc"

// From the report area's 最大跨度表 or 最大活荷载表 to the filled grid of the
// table window, with the window shown and the grid painted: the sample table's 17 models, and
// 1,000 models made from them. The grid is computed off the user-interface
// thread; the time ends when it has been filled.
//
//   build/tests/desktop/desktop_table_window_benchmark [-iterations N]

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "desktop/menu_mnemonics.h"
#include "tests/qt_test_main.h"
#include "tests/desktop/table_benchmark.h"
#include "desktop/table_window.h"

using namespace Qt::Literals::StringLiterals;

class TableWindowBenchmark : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void fill_data();
  void fill();

 private:
  QStringList errors_;
  TableBenchmarkSetup setup_{errors_};
};

void TableWindowBenchmark::initTestCase() { QVERIFY(setup_.entered()); }

void TableWindowBenchmark::fill_data() {
  QTest::addColumn<int>("models");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("sizedByQt");
  QTest::newRow("sample, span table") << 17 << u"最大跨度表"_s << false;
  QTest::newRow("sample, load table") << 17 << u"最大活荷载表"_s << false;
  QTest::newRow("1000 models, span table") << 1000 << u"最大跨度表"_s << false;
  QTest::newRow("1000 models, load table") << 1000 << u"最大活荷载表"_s << false;
  // The grid's columns as they were sized before: Qt asking the delegate for
  // every cell (the window's own fit then runs as well, and is undone).
  QTest::newRow("1000 models, load table, ResizeToContents") << 1000 << u"最大活荷载表"_s << true;
}

// The sample's decks in turn, renamed, so that 1,000 models are the 17 again
// and again.
QByteArray profileTable(int models) {
  QFile sample(QStringLiteral(DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT"));
  if (!sample.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = sample.readAll().split('\n');
  lines.removeFirst();
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  QByteArray table;
  for (int model = 0; model <= models; ++model) {
    QList<QByteArray> cells = lines[model % lines.size()].trimmed().split(',');
    cells[0] = QByteArray::number(model);
    cells[1] = "deck " + QByteArray::number(model);
    table += cells.join(',') + "\r\n";
  }
  return table;
}

void TableWindowBenchmark::fill() {
  QFETCH(int, models);
  QFETCH(QString, entry);
  QFETCH(bool, sizedByQt);
  setup_.writeTable(profileTable(models));

  const auto shown = setup_.showWindow();
  QVERIFY(shown);
  TForm203& window = shown->form;
  std::unique_ptr<QMenu> menu(window.createReportMenu());
  QAction* action = nullptr;
  for (QAction* a : menu->actions())
    if (deckslab::desktop::withoutMnemonic(a->text()) == entry) action = a;
  QVERIFY(action);

  QBENCHMARK_ONCE {
    action->trigger();
    auto* tables = window.findChild<deckslab::desktop::TableWindow*>();
    QVERIFY(tables);
    if (sizedByQt) tables->matrixView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QSignalSpy filled(tables, &deckslab::desktop::TableWindow::tableShown);
    QVERIFY(filled.wait(600000));
    // Until the grid is laid out and painted: a mode that sizes its columns
    // later, on a timer, pays for it here.
    QCoreApplication::processEvents();
    tables->matrixView->viewport()->repaint();
  }
  QCOMPARE(window.findChild<deckslab::desktop::TableWindow*>()->table()->request.slabs.size(), std::size_t(models));
  QCOMPARE(errors_, QStringList{});
}

DECKSLAB_QT_TEST_MAIN(TableWindowBenchmark, QApplication)
#include "table_window_benchmark.moc"

// The load button on a profile table of 100,000 lines, with the window shown:
// read, split, convert, the names appended to and cleared from the report
// area, the list filled, the first entry chosen and the selection run.
//
//   build/tests/desktop/desktop_table_load_benchmark [-iterations N]

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "tests/qt_test_main.h"
#include "tests/desktop/table_benchmark.h"

class TableLoadBenchmark : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void load_data();
  void load();

 private:
  QStringList errors_;
  TableBenchmarkSetup setup_{errors_};
};

void TableLoadBenchmark::initTestCase() { QVERIFY(setup_.entered()); }

void TableLoadBenchmark::load_data() {
  QTest::addColumn<int>("lines");
  QTest::addColumn<bool>("badLastLine");
  QTest::newRow("100000 lines") << 100000 << false;
  // A failed load shows every name it read in the report area.
  QTest::newRow("100000 lines, the last one bad") << 100000 << true;
}

void TableLoadBenchmark::load() {
  QFETCH(int, lines);
  QFETCH(bool, badLastLine);
  QByteArray table;
  for (int line = 0; line < lines; ++line)
    table += QByteArray::number(line) + ",YX75-200-600 t=1.2 no. " + QByteArray::number(line) +
             (badLastLine && line == lines - 1 ? ",1.2,bad,75,56,15,58\r\n" : ",1.2,178.84,75,56,15,58\r\n");
  setup_.writeTable(table);

  const auto shown = setup_.showWindow();
  QVERIFY(shown);
  TForm203& window = shown->form;
  window.Memo1->setPlainText("a report to be cleared");

  errors_.clear();
  QBENCHMARK_ONCE { window.Button2->click(); }

  if (badLastLine) {
    QCOMPARE(window.ComboBox1->count(), 0);
    QCOMPARE(window.Memo1->blockCount(), lines + 1);
    QCOMPARE(errors_, QStringList{"'bad' is not a valid floating point value."});
  } else {
    QCOMPARE(window.ComboBox1->count(), lines - 1);
    QCOMPARE(window.Memo1->toPlainText(), "");
    QCOMPARE(errors_, QStringList{});
  }
}

DECKSLAB_QT_TEST_MAIN(TableLoadBenchmark, QApplication)

#include "table_load_benchmark.moc"

#pragma once
// What the window's table benchmarks share: a working folder of their own,
// where each case writes the SECTION.TXT the window reads; error boxes
// recorded rather than shown; and, for each case, a new main window on a
// table of its own, shown as the user sees it.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <memory>

#include "tests/desktop/error_recorder.h"
#include "desktop/form203.h"
#include "profiles/section_table.h"
#include "tests/desktop/work_folder.h"

class TableBenchmarkSetup {
 public:
  // The recorded error texts go to `errors`.
  explicit TableBenchmarkSetup(QStringList& errors) : recorder_(errors) {}

  // False when the working folder could not be made or entered.
  bool entered() const { return folder_.entered(); }

  // Writes `table` as the working folder's SECTION.TXT.
  static void writeTable(const QByteArray& table) {
    QFile file("SECTION.TXT");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(table), table.size());
  }

  // The main window and the table it fills.
  struct Window {
    deckslab::SectionTable sections;
    TForm203 form{sections, '.'};
  };

  // A new main window, shown; null when it was never exposed.
  static std::unique_ptr<Window> showWindow() {
    auto window = std::make_unique<Window>();
    window->form.show();
    if (!QTest::qWaitForWindowExposed(&window->form)) return nullptr;
    return window;
  }

 private:
  WorkFolder folder_;
  ErrorRecorder recorder_;
};

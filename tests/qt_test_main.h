#pragma once
// The one main of the Qt test programs. Headless unless a display platform is
// asked for: QT_QPA_PLATFORM=offscreen only when the variable is unset, so a
// run by hand behaves as under ctest and can still be watched on a display.
// The locale is fixed whatever the machine's settings, and the application
// starts as Qt Test's own main starts it.
//
//   DECKSLAB_QT_TEST_MAIN(Form203Test, QApplication)

#include <QTest>
#include <QtGlobal>

namespace deckslab::test {

template <class Test, class Application>
int runQtTest(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C.UTF-8");
  Application application(argc, argv);
  application.setAttribute(Qt::AA_Use96Dpi, true);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace deckslab::test

#define DECKSLAB_QT_TEST_MAIN(Test, Application) \
  int main(int argc, char* argv[]) { return deckslab::test::runQtTest<Test, Application>(argc, argv); }

// deckslab: the window program. No command line: the window's fields,
// SECTION.TXT in the working directory and the one setting of
// load_factor_setting.h are its only inputs.

#include <QApplication>

#include "form203.h"
#include "regional_settings.h"
#include "section_table.h"
#include "window_font.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The name ties the window to deckslab.desktop. The title "组合楼板(Korvax)"
  // is the caption of the error boxes (error_display.h); it is not set as
  // the display name, which the X11 platform would append to the window's
  // own caption.
  QApplication::setApplicationName(QStringLiteral("deckslab"));
  QGuiApplication::setDesktopFileName(QStringLiteral("deckslab"));
  QApplication::setFont(deckslab::app::windowFont());

  static deckslab::SectionTable profileTable;  // lives until the program exits
  TForm203 Form203(profileTable, deckslab::app::regionalDecimalSeparator());
  Form203.show();
  return application.exec();
}

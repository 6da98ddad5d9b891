// deckslab: the window program. Its inputs are the window's fields,
// SECTION.TXT in the working directory and the one setting of
// load_factor_setting.h. One switch, --user-folder, which the desktop menu
// entry gives, starts it in the user's data folder instead (user_folder.h).

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>

#include "form203.h"
#include "regional_settings.h"
#include "section_table.h"
#include "standard_translations.h"
#include "user_folder.h"
#include "window_font.h"

namespace {

// Handles the command line before the window exists, since the window's
// creation already loads the table from the working directory. --help and a
// malformed command line end the program here.
void followCommandLine(const QApplication& application) {
  const QCommandLineOption userFolder(
      QStringLiteral("user-folder"),
      QStringLiteral("Work in %1, which receives a copy of the sample SECTION.TXT the first time. "
                     "The desktop menu entry starts the program this way.")
          .arg(deckslab::app::userDataFolder()));
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Design check of a composite floor slab on profiled steel decking. "
                     "Reads the profile table SECTION.TXT from the working directory."));
  parser.addHelpOption();
  parser.addOption(userFolder);
  parser.process(application);
  if (parser.isSet(userFolder))
    deckslab::app::enterUserFolder(deckslab::app::userDataFolder(), deckslab::app::installedSampleTable());
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The name ties the window to deckslab.desktop. The title "组合楼板(Korvax)"
  // is the caption of the error boxes (error_display.h); it is not set as
  // the display name, which the X11 platform would append to the window's
  // own caption.
  QApplication::setApplicationName(QStringLiteral("deckslab"));
  QGuiApplication::setDesktopFileName(QStringLiteral("deckslab"));
  QApplication::setFont(deckslab::app::windowFont());
  deckslab::app::installQtTranslations(QLocale());
  followCommandLine(application);

  static deckslab::SectionTable profileTable;  // lives until the program exits
  TForm203 Form203(profileTable, deckslab::app::regionalDecimalSeparator());
  Form203.show();
  return application.exec();
}

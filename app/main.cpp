// deckslab: the window program. Its inputs are the window's fields,
// SECTION.TXT in the working directory and the one setting of
// load_factor_setting.h. One switch, --user-folder, which the desktop menu
// entry gives, starts it in the user's data folder instead (user_folder.h).

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>

#include <string_view>

#include "error_display.h"
#include "form203.h"
#include "regional_settings.h"
#include "section_table.h"
#include "standard_translations.h"
#include "user_folder.h"
#include "window_font.h"

namespace {

// --help and --version print and exit before anything needs a display: a
// QApplication without one aborts, and these must answer anywhere.
bool asksOnlyForText(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    for (const std::string_view option : {"--help", "-h", "-?", "--help-all", "--version", "-v"})
      if (argument == option) return true;
  }
  return false;
}

void nameApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("deckslab"));
  QCoreApplication::setApplicationVersion(QStringLiteral(DECKSLAB_VERSION));
}

// Handles the command line before the window exists, since the window's
// creation already loads the table from the working directory. --help,
// --version and a malformed command line end the program here. A data folder
// that cannot be made is shown in the error box.
void followCommandLine(const QCoreApplication& application) {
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
  parser.addVersionOption();
  parser.addOption(userFolder);
  parser.process(application);
  if (!parser.isSet(userFolder)) return;
  const QString problem =
      deckslab::app::enterUserFolder(deckslab::app::userDataFolder(), deckslab::app::installedSampleTable());
  if (!problem.isEmpty()) deckslab::app::showError(problem.toStdString());
}

}  // namespace

int main(int argc, char* argv[]) {
  if (asksOnlyForText(argc, argv)) {
    QCoreApplication application(argc, argv);
    nameApplication();
    followCommandLine(application);  // prints and exits
  }
  QApplication application(argc, argv);
  // The name ties the window to deckslab.desktop. The title "组合楼板(Korvax)"
  // is the caption of the error boxes (error_display.h); it is not set as
  // the display name, which the X11 platform would append to the window's
  // own caption.
  nameApplication();
  QGuiApplication::setDesktopFileName(QStringLiteral("deckslab"));
  QApplication::setFont(deckslab::app::windowFont());
  deckslab::app::installQtTranslations(QLocale());
  followCommandLine(application);

  static deckslab::SectionTable profileTable;  // lives until the program exits
  TForm203 Form203(profileTable, deckslab::app::regionalDecimalSeparator());
  Form203.show();
  return application.exec();
}

// deckslab: the window program. Its inputs are the window's fields,
// SECTION.TXT in the working directory and the choices kept in the
// settings file (settings_file.h). One switch, --user-folder, which the desktop menu
// entry gives, starts it in the user's data folder instead (user_folder.h).

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "desktop/error_display.h"
#include "desktop/form203.h"
#include "desktop/regional_settings.h"
#include "profiles/section_table.h"
#include "desktop/standard_translations.h"
#include "desktop/user_folder.h"
#include "desktop/window_font.h"

namespace {

// Qt's own options, which QGuiApplication and QApplication take out of the
// arguments when they start (the platform, the style, X11's -display ...).
// The command line is read before that, so they are known here too, hidden
// from the help; those listed with a value take one.
constexpr const char* kQtOptionsWithValue[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                               "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                               "display",         "geometry",           "title",         "name",
                                               "style",           "stylesheet",         "qmljsdebugger", "visual"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void nameApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("deckslab"));
  QCoreApplication::setApplicationVersion(QStringLiteral(DECKSLAB_VERSION));
}

// Writes `text` to standard output or error and makes sure it arrived, as
// the command line tools do at exit: a full disk must not look like success.
bool writeAll(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) ==
                       static_cast<std::size_t>(bytes.size());
  return std::fflush(stream) == 0 && written && std::fclose(stream) == 0;
}

// What the command line asks for: the window (in the user's folder or not),
// or an exit status once a text is printed.
struct CommandLine {
  bool userFolder = false;
  std::optional<int> exitStatus;
};

// Reads the command line before any application exists: a QApplication
// without a display aborts, and --help, --version and a malformed command
// line must answer anywhere. Exit status 0 for the texts, 1 when standard
// output cannot take them, 2 (with the usage text on standard error) for an
// option that is not known.
CommandLine readCommandLine(int argc, char* argv[]) {
  nameApplication();  // the user's folder is named after the program
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const QCommandLineOption userFolder(
      QStringLiteral("user-folder"),
      QStringLiteral("Work in %1, which receives a copy of the sample SECTION.TXT the first time. "
                     "The desktop menu entry starts the program this way.")
          .arg(deckslab::desktop::userDataFolder()));
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // -platform, as Qt reads it
  parser.setApplicationDescription(
      QStringLiteral("Design check of a composite floor slab on profiled steel decking. "
                     "Reads the profile table SECTION.TXT from the working directory."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.addOption(userFolder);
  for (const char* name : kQtOptionsWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), {}, QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  const bool parsed = parser.parse(arguments);
  const bool helpAsked = parsed && (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")));
  if (parsed && !helpAsked && !parser.isSet(version)) return {parser.isSet(userFolder), std::nullopt};

  // A text to print: an application without a window names the program.
  QCoreApplication textOnly(argc, argv);
  if (!parsed) {
    writeAll(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + parser.errorText() +
                         QLatin1Char('\n') + parser.helpText());
    return {false, 2};
  }
  const QString text = helpAsked ? parser.helpText()
                                 : QCoreApplication::applicationName() + QLatin1Char(' ') +
                                       QCoreApplication::applicationVersion() + QLatin1Char('\n');
  if (writeAll(stdout, text)) return {false, 0};
  const int error = errno;
  std::fprintf(stderr, "deckslab: cannot write standard output: %s\n", std::strerror(error));
  return {false, 1};
}

}  // namespace

int main(int argc, char* argv[]) {
  const CommandLine commandLine = readCommandLine(argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  QApplication application(argc, argv);
  // The name ties the window to deckslab.desktop. The title "组合楼板(Korvax)"
  // is the caption of the error boxes (error_display.h); it is not set as
  // the display name, which the X11 platform would append to the window's
  // own caption.
  nameApplication();
  QGuiApplication::setDesktopFileName(QStringLiteral("deckslab"));
  QApplication::setFont(deckslab::desktop::windowFont());
  deckslab::desktop::installQtTranslations(QLocale());
  // The window's creation already loads the table from the working
  // directory, so the folder is entered first. One that cannot be made is
  // shown in the error box.
  if (commandLine.userFolder) {
    const QString problem =
        deckslab::desktop::enterUserFolder(deckslab::desktop::userDataFolder(), deckslab::desktop::installedSampleTable());
    if (!problem.isEmpty()) deckslab::desktop::showError(problem.toStdString());
  }

  static deckslab::SectionTable profileTable;  // lives until the program exits
  TForm203 Form203(profileTable, deckslab::desktop::regionalDecimalSeparator());
  Form203.show();
  return application.exec();
}

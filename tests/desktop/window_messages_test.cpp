// What the window says when something goes wrong around it: long messages
// wrap in the error box, the settings file gives the bytes it holds and
// says when it cannot be read or kept, and --help and --version
// answer without a display.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QScopeGuard>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "desktop/error_display.h"
#include "tests/desktop/error_recorder.h"
#include "desktop/settings_file.h"
#include "tests/qt_test_main.h"

using namespace deckslab::desktop;
using namespace Qt::Literals::StringLiterals;

class WindowMessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void longMessageWrapsWhole();
  void boxFitsTheScreenAndItsTitle_data();
  void boxFitsTheScreenAndItsTitle();
  void settingsFileGivesItsBytes_data();
  void settingsFileGivesItsBytes();
  void settingsFileKeepsWhatIsWritten();
  void helpAndVersionNeedNoDisplay_data();
  void helpAndVersionNeedNoDisplay();

 private:
  QString settingsFile() const { return configDir_->filePath(u"deckslab/deckslab.ini"_s); }

  std::unique_ptr<QTemporaryDir> configDir_;
  QStringList errors_;
  std::optional<ErrorRecorder> recorder_;
};

void WindowMessagesTest::init() {
  configDir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(configDir_->isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir_->path());
  errors_.clear();
  recorder_.emplace(errors_);
}

void WindowMessagesTest::cleanup() {
  recorder_.reset();
  configDir_.reset();
}

void WindowMessagesTest::longMessageWrapsWhole() {
  // A field text of 300 digits, quoted whole, in a box at most 400 px wide.
  const QString message = "'" + QString(300, u'1') + "' is not a valid floating point value.";
  const QString shown = wrappableText(message);
  QCOMPARE(QString(shown).remove(QChar(0x200B)), message);
  QTextLayout layout(shown);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(400);
  layout.endLayout();
  QVERIFY(layout.lineCount() > 1);
  for (int i = 0; i < layout.lineCount(); ++i) QVERIFY2(layout.lineAt(i).naturalTextWidth() <= 400, qPrintable(QString::number(i)));
}

void WindowMessagesTest::boxFitsTheScreenAndItsTitle_data() {
  QTest::addColumn<bool>("error");  // the error box, else the information box
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("scrolls");
  QStringList notices;
  for (int i = 1; i <= 120; ++i) notices << u"提示：第 %1 条输入提示，须核对。"_s.arg(i);
  QTest::newRow("error of one line") << true << QString::fromUtf16(kApplicationTitle) << u"Stopped."_s << false;
  QTest::newRow("120 notices") << false << u"输入提示"_s << notices.join(u'\n') << true;
  QTest::newRow("long title, short text")
      << false << u"打开输入：输入文件的荷载分项系数不是本窗口可选的分项系数，计算仍按当前选择"_s << u"见说明。"_s << false;
}

// However long its text, a box stays within the screen with OK in reach, its
// text whole in a label that scrolls; however short, the title shows whole.
void WindowMessagesTest::boxFitsTheScreenAndItsTitle() {
  QFETCH(bool, error);
  QFETCH(QString, title);
  QFETCH(QString, text);
  QFETCH(bool, scrolls);
  setErrorDisplay({});
  setInformationDisplay({});
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(box);
    seen = true;
    const auto close = qScopeGuard([box] { box->reject(); });  // also when a check fails
    const QRect screen = box->screen()->availableGeometry();
    QVERIFY2(box->frameGeometry().height() <= screen.height(), qPrintable(QString::number(box->frameGeometry().height())));
    QVERIFY(box->frameGeometry().width() <= screen.width());
    QCOMPARE(box->windowTitle(), title);
    QVERIFY(box->width() >= box->fontMetrics().horizontalAdvance(title));
    auto* label = box->findChild<QLabel*>(u"MessageText"_s);
    QVERIFY(label);
    QCOMPARE(label->text().remove(QChar(0x200B)), text);
    auto* scroller = box->findChild<QScrollArea*>(u"MessageScroller"_s);
    QCOMPARE(scroller->verticalScrollBar()->maximum() > 0, scrolls);
    QVERIFY(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  });
  if (error)
    showError(text.toStdString());
  else
    showInformation(title, text);
  QVERIFY(seen);
}

void WindowMessagesTest::settingsFileGivesItsBytes_data() {
  QTest::addColumn<QByteArray>("file");   // the settings file's content; null: no file
  QTest::addColumn<QString>("value");     // what it holds for loadFactors/gb55001; null: nothing
  QTest::addColumn<QString>("problem");   // why it cannot be read, "%1" the file; empty: it can
  QTest::newRow("no file") << QByteArray() << QString() << QString();
  QTest::newRow("true") << QByteArray("[loadFactors]\ngb55001=true\n") << u"true"_s << QString();
  QTest::newRow("blanks around") << QByteArray("[loadFactors]\n  gb55001 = false \r\n") << u"false"_s << QString();
  QTest::newRow("another key only") << QByteArray("[window]\nx=1\n") << QString() << QString();
  QTest::newRow("another section") << QByteArray("[report]\ngb55001=true\n") << QString() << QString();
  // Values QSettings itself would read as true come as the file has them,
  // for the logic to refuse.
  QTest::newRow("quoted") << QByteArray("[loadFactors]\ngb55001=\"true\"\n") << u"\"true\""_s << QString();
  QTest::newRow("variant") << QByteArray("[loadFactors]\ngb55001=@Variant(\\0\\0\\0\\x1\\x1)\n")
                           << u"@Variant(\\0\\0\\0\\x1\\x1)"_s << QString();
  QTest::newRow("escape") << QByteArray("[loadFactors]\ngb55001=\x1b]0;x\x07\n") << u"\x1b]0;x\x07"_s << QString();
  // A FIFO would make the read wait for a writer; a value of megabytes took
  // QSettings minutes. Neither reaches it.
  QTest::newRow("fifo") << QByteArray("(fifo)") << QString()
                        << u"无法读取设置文件“%1”：这是管道（FIFO），不是普通文件"_s;
  QTest::newRow("too large") << QByteArray("[loadFactors]\ngb55001=") + QByteArray(1 << 20, 'x') << QString()
                             << u"无法读取设置文件“%1”：文件有 1048598 字节，设置文件不会超过 65536 字节"_s;
  // A folder in the file's place: unreadable even for root.
  QTest::newRow("unreadable") << QByteArray("(folder)") << QString() << u"无法读取设置文件“%1”"_s;
}

void WindowMessagesTest::settingsFileGivesItsBytes() {
  QFETCH(QByteArray, file);
  QFETCH(QString, value);
  QFETCH(QString, problem);
  if (file == "(folder)") {
    QVERIFY(QDir().mkpath(settingsFile()));
  } else if (file == "(fifo)") {
    QVERIFY(QDir().mkpath(configDir_->filePath(u"deckslab"_s)));
    QCOMPARE(mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
    alarm(60);  // a read that waits on the FIFO fails here rather than hanging the suite
  } else if (!file.isNull()) {
    QVERIFY(QDir().mkpath(configDir_->filePath(u"deckslab"_s)));
    QFile settings(settingsFile());
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(file);
  }
  const SettingsFile store;
  QCOMPARE(QString::fromStdString(store.place()), u"设置文件“%1”"_s.arg(settingsFile()));
  QString read, error;
  try {
    const std::optional<std::string> held = store.read("loadFactors/gb55001");
    if (held) read = QString::fromStdString(*held);
  } catch (const deckslab::window::SettingsStoreError& e) {
    error = QString::fromStdString(e.what());
  }
  alarm(0);
  QCOMPARE(read, value);
  QCOMPARE(error, problem.isEmpty() ? QString() : problem.arg(settingsFile()));
}

// What is written reads back, as QSettings writes it; nothing is written
// where the settings folder cannot be.
void WindowMessagesTest::settingsFileKeepsWhatIsWritten() {
  SettingsFile store;
  store.write("loadFactors/gb55001", "true");
  store.write("report/supplementary", "false");
  QFile written(settingsFile());
  QVERIFY(written.open(QIODevice::ReadOnly));
  const QByteArray text = written.readAll();
  QVERIFY2(text.contains("[loadFactors]\ngb55001=true\n"), text.constData());
  QVERIFY2(text.contains("[report]\nsupplementary=false\n"), text.constData());
  QCOMPARE(store.read("report/supplementary"), std::optional<std::string>("false"));

  // A file where the settings folder belongs: nothing can be saved there,
  // not even by root.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir_->filePath(u"blocked"_s));
  QFile blocker(configDir_->filePath(u"blocked/deckslab"_s));
  QVERIFY(QDir().mkpath(configDir_->filePath(u"blocked"_s)));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  try {
    store.write("loadFactors/gb55001", "true");
    QFAIL("the choice was saved");
  } catch (const deckslab::window::SettingsStoreError& e) {
    QCOMPARE(QString::fromStdString(e.what()),
             u"无法保存设置到“%1”"_s.arg(configDir_->filePath(u"blocked/deckslab/deckslab.ini"_s)));
  }
}

void WindowMessagesTest::helpAndVersionNeedNoDisplay_data() {
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("output");  // where the output goes: "" for a pipe, or a file
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("firstLine");  // of standard output, or of standard error for an error
  QTest::addColumn<QString>("secondLine");
  const QString usage = u"Usage: " DECKSLAB_WINDOW_PROGRAM " [options]"_s;
  QTest::newRow("--help") << QStringList{u"--help"_s} << QString() << 0 << usage << QString();
  QTest::newRow("--version") << QStringList{u"--version"_s} << QString() << 0 << u"deckslab " DECKSLAB_VERSION ""_s
                             << QString();
  QTest::newRow("a Qt option before --version")
      << QStringList{u"-style"_s, u"fusion"_s, u"-reverse"_s, u"--version"_s} << QString() << 0
      << u"deckslab " DECKSLAB_VERSION ""_s << QString();
  QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << QString() << 2
                                  << u"deckslab: Unknown option 'frobnicate'."_s << usage;
  QTest::newRow("--version to a full disk") << QStringList{u"--version"_s} << u"/dev/full"_s << 1
                                            << u"deckslab: cannot write standard output: No space left on device"_s
                                            << QString();
  QTest::newRow("--help to a full disk") << QStringList{u"--help"_s} << u"/dev/full"_s << 1
                                         << u"deckslab: cannot write standard output: No space left on device"_s
                                         << QString();
}

// The command line is answered before a window could need a display, and
// like deckslab-report's: standard output is checked, a malformed command
// line is exit status 2 with the usage text.
void WindowMessagesTest::helpAndVersionNeedNoDisplay() {
  QFETCH(QStringList, options);
  QFETCH(QString, output);
  QFETCH(int, exitCode);
  QFETCH(QString, firstLine);
  QFETCH(QString, secondLine);
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s}) environment.remove(name);
  program.setProcessEnvironment(environment);
  if (!output.isEmpty()) program.setStandardOutputFile(output);
  program.start(DECKSLAB_WINDOW_PROGRAM, options);
  QVERIFY(program.waitForFinished());
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), exitCode);
  const QString text = QString::fromUtf8(exitCode == 0 ? program.readAllStandardOutput() : program.readAllStandardError());
  QCOMPARE(text.section('\n', 0, 0), firstLine);
  if (!secondLine.isNull()) QCOMPARE(text.section('\n', 1, 1), secondLine);
}

DECKSLAB_QT_TEST_MAIN(WindowMessagesTest, QApplication)
#include "window_messages_test.moc"

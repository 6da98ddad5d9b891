// What the window says when something goes wrong around it: long messages
// wrap in the error box, the one setting accepts only what the program
// writes and says when it cannot be read or kept, and --help and --version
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
#include "desktop/load_factor_setting.h"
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
  void settingTakesOnlyWrittenValues_data();
  void settingTakesOnlyWrittenValues();
  void unsavableSettingHoldsForTheSession();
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
  // A choice saved where it can be ends any choice held for the session only.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir_->filePath(u"fresh"_s));
  chooseCurrentCodeFactors(false);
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

void WindowMessagesTest::settingTakesOnlyWrittenValues_data() {
  QTest::addColumn<QByteArray>("file");  // the settings file's content; null: no file
  QTest::addColumn<bool>("chosen");
  QTest::addColumn<QString>("message");  // what the error display shows once, "%1" the file; empty: nothing
  const QString invalid = u"设置文件“%1”中 loadFactors/gb55001 的值“%2”无效（应为 true 或 false），荷载分项系数取默认的 1.2/1.4."_s;
  QTest::newRow("no file") << QByteArray() << false << QString();
  QTest::newRow("true") << QByteArray("[loadFactors]\ngb55001=true\n") << true << QString();
  QTest::newRow("false") << QByteArray("[loadFactors]\ngb55001=false\n") << false << QString();
  QTest::newRow("another key only") << QByteArray("[window]\nx=1\n") << false << QString();
  QTest::newRow("banana") << QByteArray("[loadFactors]\ngb55001=banana\n") << false << invalid.arg("%1", "banana");
  QTest::newRow("1") << QByteArray("[loadFactors]\ngb55001=1\n") << false << invalid.arg("%1", "1");
  QTest::newRow("TRUE") << QByteArray("[loadFactors]\ngb55001=TRUE\n") << false << invalid.arg("%1", "TRUE");
  // Values QSettings itself would read as true: not what this program writes.
  QTest::newRow("quoted") << QByteArray("[loadFactors]\ngb55001=\"true\"\n") << false << invalid.arg("%1", "\"true\"");
  QTest::newRow("variant") << QByteArray("[loadFactors]\ngb55001=@Variant(\\0\\0\\0\\x1\\x1)\n") << false
                           << invalid.arg("%1", "@Variant(\\0\\0\\0\\x1\\x1)");
  QTest::newRow("escape") << QByteArray("[loadFactors]\ngb55001=\x1b]0;x\x07\n") << false
                          << invalid.arg("%1", "\\x1B]0;x\\x07");
  // A FIFO would make every run wait for a writer; a value of megabytes took
  // QSettings minutes. Neither reaches it.
  QTest::newRow("fifo") << QByteArray("(fifo)") << false
                        << u"无法读取设置文件“%1”：这是管道（FIFO），不是普通文件，荷载分项系数取默认的 1.2/1.4."_s;
  QTest::newRow("too large") << QByteArray("[loadFactors]\ngb55001=") + QByteArray(1 << 20, 'x') << false
                             << u"无法读取设置文件“%1”：文件有 1048598 字节，设置文件不会超过 65536 字节，"
                                u"荷载分项系数取默认的 1.2/1.4."_s;
  // A folder in the file's place: unreadable even for root.
  QTest::newRow("unreadable") << QByteArray("(folder)") << false
                              << u"无法读取设置文件“%1”，荷载分项系数取默认的 1.2/1.4."_s;
}

void WindowMessagesTest::settingTakesOnlyWrittenValues() {
  QFETCH(QByteArray, file);
  QFETCH(bool, chosen);
  QFETCH(QString, message);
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
  QCOMPARE(currentCodeFactorsChosen(), chosen);
  QCOMPARE(currentCodeFactorsChosen(), chosen);  // read before every run, said once
  alarm(0);
  QCOMPARE(errors_, message.isEmpty() ? QStringList{} : QStringList{message.arg(settingsFile())});
}

void WindowMessagesTest::unsavableSettingHoldsForTheSession() {
  // A file where the settings folder belongs: nothing can be saved there,
  // not even by root.
  QFile blocker(configDir_->filePath(u"deckslab"_s));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  chooseCurrentCodeFactors(true);
  QCOMPARE(errors_, QStringList{u"无法保存设置到“%1”：所选的荷载分项系数在本次运行中有效，下次启动时不会保留."_s.arg(settingsFile())});
  QVERIFY(currentCodeFactorsChosen());  // which the window hands to its logic before every run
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

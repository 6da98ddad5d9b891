// The window's way out for the report: the report area's menu entries and
// shortcuts to print, export as PDF and save as text (the dialogs answered by
// recorders), the red lines of failed checks, and where the area shows a
// sheet after a run. The book's own layout is checked in tests/document.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTranslator>

#include <memory>
#include <optional>

#include "document/book.h"
#include "calc/calculation_run.h"
#include "tests/desktop/error_recorder.h"
#include "tests/desktop/file_dialog_stand_in.h"
#include "desktop/file_dialogs.h"
#include "desktop/form203.h"
#include "desktop/menu_mnemonics.h"
#include "tests/qt_test_main.h"
#include "profiles/section_table.h"
#include "desktop/standard_translations.h"
#include "tests/desktop/work_folder.h"

using namespace deckslab::desktop;
using namespace Qt::Literals::StringLiterals;

namespace {

// The sheet a run of these fields writes, one entry a line, straight from
// the calculation: what the report area must hold.
QStringList sheetOf(const QVariantMap& fields) {
  deckslab::FieldTexts texts;
  texts[deckslab::Field::Is] = "100";
  for (auto it = fields.begin(); it != fields.end(); ++it)
    texts[*deckslab::fieldNamed(it.key().toStdString())] = it.value().toString().toStdString();
  deckslab::TextReportSink sheet;
  deckslab::runCalculation(texts, '.', sheet, deckslab::sheetLoadFactors());
  return deckslab::document::linesOf(sheet.text);
}

QByteArray fileContent(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

QString pdfText(const QString& path) {
  QProcess process;
  process.start("pdftotext", {path, "-"});
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class ReportBookTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void reportMenuKeepsTheStandardEntriesAndAddsTheBook();
  void savedTextIsTheReportAreaExactly_data();
  void savedTextIsTheReportAreaExactly();
  void bookEntriesWaitForAReport();
  void everyEntryHasAMnemonicOfItsOwn();
  void mnemonicsAreTheSameInEveryLanguage_data();
  void mnemonicsAreTheSameInEveryLanguage();
  void pdfExportWritesTheBookAndTheFolderIsRemembered();
  void printingLaysOutTheSameBookOnTheChosenPrinter();
  void cancelledDialogsWriteNothing();
  void unwritableTargetShowsTheReason();
  void shortcutsReachTheEntries();
  void failedLinesAreRedAndTheTextIsUnchanged();
  void runShowsTheFirstFailure_data();
  void runShowsTheFirstFailure();

 private:
  void run(const QVariantMap& fields);
  void trigger(const QString& entry);

  std::unique_ptr<WorkFolder> workDir_;
  PrintDialog previousPrintDialog_;
  QStringList errors_;
  std::optional<ErrorRecorder> recorder_;
  QList<FileQuestion> questions_;
  QString answer_;  // the save dialog's answer; empty: cancel
  std::optional<FileDialogStandIn> saveDialog_;
  int printDialogs_ = 0;
  bool printAnswer_ = false;
  QString printFile_;  // where the print dialog sends the printer when it says print
  QPageLayout offeredPage_;
  deckslab::SectionTable table_;
  std::unique_ptr<TForm203> window_;
};

void ReportBookTest::init() {
  workDir_ = std::make_unique<WorkFolder>();
  QVERIFY(workDir_->entered());
  errors_.clear();
  questions_.clear();
  answer_.clear();
  printDialogs_ = 0;
  printAnswer_ = false;
  printFile_ = workDir_->filePath("printed.pdf");
  recorder_.emplace(errors_);
  saveDialog_.emplace(FileDialogKind::Save, answer_, &questions_);
  previousPrintDialog_ = setPrintDialog([this](QPrinter& printer, QWidget*) {
    ++printDialogs_;
    offeredPage_ = printer.pageLayout();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile_);
    return printAnswer_;
  });
  window_ = std::make_unique<TForm203>(table_, '.');  // no SECTION.TXT: the start-up loads fail
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  errors_.clear();
}

void ReportBookTest::cleanup() {
  window_.reset();
  setPrintDialog(previousPrintDialog_);
  saveDialog_.reset();
  recorder_.reset();
  workDir_.reset();
}

void ReportBookTest::run(const QVariantMap& fields) {
  window_->Edit14->setText("100");
  for (auto it = fields.begin(); it != fields.end(); ++it)
    window_->findChild<QLineEdit*>(it.key())->setText(it.value().toString());
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
}

// Picks the entry from the report area's menu, as a user does.
void ReportBookTest::trigger(const QString& entry) {
  const std::unique_ptr<QMenu> menu(window_->createReportMenu());
  for (QAction* action : menu->actions())
    if (withoutMnemonic(action->text()) == entry) return action->trigger();
  QFAIL(qPrintable("no entry " + entry));
}

void ReportBookTest::reportMenuKeepsTheStandardEntriesAndAddsTheBook() {
  QCOMPARE(window_->Memo1->contextMenuPolicy(), Qt::CustomContextMenu);
  const std::unique_ptr<QMenu> standard(window_->Memo1->createStandardContextMenu());
  const std::unique_ptr<QMenu> menu(window_->createReportMenu());
  QStringList expected, texts, shortcuts;
  for (QAction* action : standard->actions()) expected << withoutMnemonic(action->text());
  expected << "" << u"打印…"_s << u"导出PDF…"_s << u"另存为文本…"_s;
  for (QAction* action : menu->actions()) {
    texts << withoutMnemonic(action->text());
    shortcuts << action->shortcut().toString();
  }
  // The book's entries come first after the standard ones; other entries may follow.
  QCOMPARE(texts.mid(0, expected.size()), expected);
  QCOMPARE(shortcuts.mid(expected.size() - 3, 3), (QStringList{"Ctrl+P", "", "Ctrl+S"}));
  QVERIFY(menu->actions().at(standard->actions().size())->isSeparator());
}

void ReportBookTest::savedTextIsTheReportAreaExactly_data() {
  QTest::addColumn<QString>("typed");  // the area's text; null: a run's sheet
  QTest::addColumn<QByteArray>("file");
  QFile golden(DECKSLAB_SOURCE_DIR "/tests/calc/golden/report_is100.txt");
  QVERIFY(golden.open(QIODevice::ReadOnly));
  QTest::newRow("a run's sheet") << QString() << golden.readAll();
  QTest::newRow("edited by the user, a no-break space kept")
      << u"第一行\u00a0 \n\n★★★"_s << QByteArray("第一行\xc2\xa0 \n\n★★★\n");
}

void ReportBookTest::savedTextIsTheReportAreaExactly() {
  QFETCH(QString, typed);
  QFETCH(QByteArray, file);
  if (typed.isNull())
    run({});
  else
    window_->Memo1->setPlainText(typed);
  answer_ = workDir_->filePath("sheet.txt");
  trigger(u"另存为文本…"_s);
  QCOMPARE(errors_, QStringList{});
  QCOMPARE(fileContent(answer_), file);
  QCOMPARE(questions_.size(), 1);
  QCOMPARE(questions_[0].caption, u"另存为文本"_s);
  QVERIFY(questions_[0].place.endsWith(u"/组合楼板计算书.txt"_s));
  // The session's first dialog opens in the user's documents or home
  // folder, not in the working directory (a menu start's hidden data folder).
  if (QTest::currentDataTag() == QByteArrayView("a run's sheet")) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(QFileInfo(questions_[0].place).absolutePath(),
             QFileInfo(documents).isDir() ? documents : QDir::homePath());
  }
}

void ReportBookTest::everyEntryHasAMnemonicOfItsOwn() {
  const std::unique_ptr<QMenu> standard(window_->Memo1->createStandardContextMenu());
  for (int build = 0; build < 2; ++build) {  // built again, the menu keeps its keys
    const std::unique_ptr<QMenu> menu(window_->createReportMenu());
    QStringList keys;
    for (const QAction* action : menu->actions().mid(standard->actions().size())) {
      if (action->isSeparator()) continue;
      const QString text = action->text().section(u'\t', 0, 0);
      const qsizetype at = text.indexOf(u'&');
      QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
      keys << text.mid(at + 1, 1).toUpper();
    }
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
  }
  // The book's entries, by the first free letter: the standard entries hold
  // U R T C P (undo, redo, cut, copy, paste).
  const std::unique_ptr<QMenu> menu(window_->createReportMenu());
  QStringList book;
  for (const QAction* action : menu->actions())
    if (withoutMnemonic(action->text()).contains(u'…') && action->text().contains(u"PDF"_s)) book << action->text();
  QCOMPARE(book, QStringList{u"导出PDF(&D)…"_s});
  QCOMPARE(withoutMnemonic(u"导出PDF(&D)…"_s), u"导出PDF…"_s);
}

void ReportBookTest::mnemonicsAreTheSameInEveryLanguage_data() {
  QTest::addColumn<QString>("language");  // of Qt's catalogue; empty: Qt's English texts
  QTest::newRow("English") << QString();
  for (const char* language : {"zh_CN", "de", "fr", "ja", "ru", "pl"}) QTest::newRow(language) << QString(language);
}

// Whatever language Qt's standard entries are in, each letter chooses the
// same entry, and no letter two.
void ReportBookTest::mnemonicsAreTheSameInEveryLanguage() {
  QFETCH(QString, language);
  std::unique_ptr<QTranslator> translator;
  if (!language.isEmpty()) {
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" + language + ".qm";
    if (!QFile::exists(catalogue)) QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
    translator.reset(installQtTranslations(QLocale(language)));
    QVERIFY(translator);
  }
  const std::unique_ptr<QMenu> menu(window_->createReportMenu());
  QStringList keys, letters;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    const QString text = action->text().section(u'\t', 0, 0);
    const qsizetype at = text.indexOf(u'&');
    const QString key = at < 0 ? u"-"_s : text.mid(at + 1, 1).toUpper();
    if (key != u"-") letters << key;
    // A standard entry by its name; the translated text varies.
    const QString entry = action->objectName().startsWith(u"edit-") || action->objectName() == u"select-all"
                              ? action->objectName() : withoutMnemonic(text);
    keys << entry + u' ' + key;
  }
  QCOMPARE(keys, (QStringList{u"edit-undo U"_s, u"edit-redo R"_s, u"edit-cut T"_s, u"edit-copy C"_s,
                              u"edit-paste P"_s, u"edit-delete -"_s, u"select-all -"_s, u"打印… A"_s,
                              u"导出PDF… D"_s, u"另存为文本… B"_s, u"计算书信息… E"_s, u"打开输入… F"_s,
                              u"保存输入… G"_s, u"输入提示… H"_s, u"最大跨度表 I"_s, u"最大活荷载表 J"_s,
                              u"荷载分项系数按 GB 55001-2021 (1.3/1.5) K"_s, u"补充验算 L"_s, u"补充验算参数… M"_s,
                              u"材料… N"_s, u"支承与配筋… O"_s}));
  QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
}

void ReportBookTest::bookEntriesWaitForAReport() {
  const auto enabled = [this] {
    QStringList states;
    const std::unique_ptr<QMenu> menu(window_->createReportMenu());
    for (QAction* action : menu->actions())
      if (const QString text = withoutMnemonic(action->text());
          text == u"打印…"_s || text == u"导出PDF…"_s || text == u"另存为文本…"_s)
        states << text + (action->isEnabled() ? " on" : " off");
    return states;
  };
  QCOMPARE(enabled(), (QStringList{u"打印… off"_s, u"导出PDF… off"_s, u"另存为文本… off"_s}));
  run({});
  QCOMPARE(enabled(), (QStringList{u"打印… on"_s, u"导出PDF… on"_s, u"另存为文本… on"_s}));
  window_->Memo1->clear();
  QCOMPARE(enabled(), (QStringList{u"打印… off"_s, u"导出PDF… off"_s, u"另存为文本… off"_s}));
  QTest::keyClick(window_->Memo1, Qt::Key_S, Qt::ControlModifier);  // the shortcut is off too
  QCOMPARE(questions_.size(), 0);
}

void ReportBookTest::pdfExportWritesTheBookAndTheFolderIsRemembered() {
  run({});
  const QStringList sheet = sheetOf({});
  QVERIFY(QDir(workDir_->path()).mkdir("books"));
  answer_ = workDir_->filePath("books/sheet.pdf");
  trigger(u"导出PDF…"_s);
  QCOMPARE(errors_, QStringList{});
  QVERIFY(fileContent(answer_).startsWith("%PDF-"));
  const QString text = pdfText(answer_);
  QVERIFY(text.contains(u"组合楼板计算书"_s));
  QVERIFY(text.contains(sheet.first()));
  QVERIFY(text.contains(sheet.last()));

  answer_.clear();
  trigger(u"另存为文本…"_s);  // the next dialog opens in the folder just chosen
  QCOMPARE(questions_.size(), 2);
  QCOMPARE(questions_[0].caption, u"导出PDF"_s);
  QVERIFY(questions_[0].filter.contains("*.pdf"));
  QCOMPARE(questions_[1].place, workDir_->filePath(u"books/组合楼板计算书.txt"_s));
}

void ReportBookTest::printingLaysOutTheSameBookOnTheChosenPrinter() {
  run({{"Edit7", "6"}});
  printAnswer_ = true;
  trigger(u"打印…"_s);
  QCOMPARE(errors_, QStringList{});
  QCOMPARE(printDialogs_, 1);
  // The dialog opens on the book's page: A4 portrait, 20 mm margins.
  QCOMPARE(offeredPage_.pageSize().id(), QPageSize::A4);
  QCOMPARE(offeredPage_.orientation(), QPageLayout::Portrait);
  QCOMPARE(offeredPage_.margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 20));
  const QString text = pdfText(printFile_);
  for (const QString& line : sheetOf({{"L", "6"}}))
    QVERIFY2(text.contains(line.trimmed()), qPrintable(line));
  // The sheet's first page, then the sheet: the same book as the PDF.
  QVERIFY(text.contains(u"验算结论"_s));
  QVERIFY(text.contains(u"第 3 页 共 3 页"_s) || text.contains(u"第3页共3页"_s));
}

void ReportBookTest::cancelledDialogsWriteNothing() {
  run({});
  trigger(u"导出PDF…"_s);
  trigger(u"另存为文本…"_s);
  trigger(u"打印…"_s);
  QCOMPARE(questions_.size(), 2);
  QCOMPARE(printDialogs_, 1);
  QCOMPARE(errors_, QStringList{});
  QCOMPARE(QDir(workDir_->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
}

void ReportBookTest::unwritableTargetShowsTheReason() {
  run({});
  for (const QString& entry : {u"导出PDF…"_s, u"另存为文本…"_s}) {
    errors_.clear();
    answer_ = workDir_->filePath("no-such-folder/sheet");
    trigger(entry);
    QCOMPARE(errors_, QStringList{u"无法写入文件“"_s + answer_ + u"”：No such file or directory."_s});
  }
  QVERIFY(!QDir(workDir_->filePath("no-such-folder")).exists());
  // A folder where saving failed is not offered again; the last good one is.
  answer_ = workDir_->filePath("sheet.txt");
  trigger(u"另存为文本…"_s);
  answer_ = workDir_->filePath("no-such-folder/sheet.txt");
  trigger(u"另存为文本…"_s);
  answer_.clear();
  trigger(u"另存为文本…"_s);
  QCOMPARE(questions_.last().place, workDir_->filePath(u"组合楼板计算书.txt"_s));
}

void ReportBookTest::shortcutsReachTheEntries() {
  run({});
  QApplication::setActiveWindow(window_.get());
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  window_->Edit1->setFocus();  // anywhere in the window
  QTest::keyClick(window_->Edit1, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(questions_.size(), 1);
  QCOMPARE(questions_[0].caption, u"另存为文本"_s);
  QTest::keyClick(window_->Edit1, Qt::Key_P, Qt::ControlModifier);
  QCOMPARE(printDialogs_, 1);
  QCOMPARE(window_->Edit1->text(), "56");  // the keys typed nothing
}

void ReportBookTest::failedLinesAreRedAndTheTextIsUnchanged() {
  run({{"Edit7", "6"}});
  const QStringList sheet = sheetOf({{"L", "6"}});
  QCOMPARE(window_->Memo1->toPlainText(), sheet.join('\n'));
  int red = 0;
  for (QTextBlock block = window_->Memo1->document()->begin(); block.isValid(); block = block.next()) {
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    const bool failed = block.text().endsWith(u"★★★");
    QCOMPARE(formats.size(), failed ? 1 : 0);
    if (!failed) continue;
    ++red;
    QCOMPARE(formats[0].start, 0);
    QCOMPARE(formats[0].length, block.text().size());
    QCOMPARE(formats[0].format.foreground().color(), QColor(0xd0, 0, 0));
  }
  QCOMPARE(red, 6);  // both construction checks and its deflection, capacity, deck stress, deflection

  window_->Memo1->selectAll();
  window_->Memo1->copy();
  QCOMPARE(QApplication::clipboard()->text(), sheet.join('\n'));
  // The rich text offered beside it carries no colour: the red is the
  // area's presentation, not part of its text.
  QVERIFY(!QApplication::clipboard()->mimeData()->html().contains("color"));

  // Edited by hand, a line is red exactly while it ends in the mark.
  QTextCursor cursor(window_->Memo1->document()->findBlockByNumber(30));  // M=4.95 >= fWsc = ... ★★★
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.deletePreviousChar();
  QCOMPARE(cursor.block().layout()->formats().size(), 0);
  cursor.insertText(u"★ checked"_s);
  QCOMPARE(cursor.block().layout()->formats().size(), 0);
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.insertText(u"★★★"_s);
  QCOMPARE(cursor.block().layout()->formats().size(), 0);
  QTextCursor first(window_->Memo1->document()->firstBlock());
  first.movePosition(QTextCursor::EndOfBlock);
  first.insertText(u" ★★★"_s);
  QCOMPARE(first.block().layout()->formats().size(), 1);
  QCOMPARE(first.block().layout()->formats()[0].length, first.block().text().size());
  window_->Memo1->undo();
  QCOMPARE(first.block().layout()->formats().size(), 0);
}

void ReportBookTest::runShowsTheFirstFailure_data() {
  QTest::addColumn<QVariantMap>("fields");
  QTest::addColumn<int>("line");  // 1-based line of the sheet that must show; 0: the top
  QTest::newRow("all checks pass: the top") << QVariantMap{} << 0;
  QTest::newRow("construction stage fails: its top fibre verdict") << QVariantMap{{"Edit7", "6"}} << 31;
  QTest::newRow("second type section: that line") << QVariantMap{{"Edit12", "5"}} << 62;
  QTest::newRow("only the deck stress fails: that line") << QVariantMap{{"Edit10", "10"}} << 85;
  QTest::newRow("run stops half-way: the top of what it wrote") << QVariantMap{{"Edit6", "0"}} << 0;
}

void ReportBookTest::runShowsTheFirstFailure() {
  QFETCH(QVariantMap, fields);
  QFETCH(int, line);
  QPlainTextEdit& area = *window_->Memo1;
  // Start from a long text scrolled to its end, where appending leaves it.
  area.setPlainText(QString("an earlier report\n").repeated(200));
  area.moveCursor(QTextCursor::End);
  QVERIFY(area.verticalScrollBar()->value() > 0);

  run(fields);
  QCOMPARE(errors_.size(), fields.contains("Edit6") ? 1 : 0);
  if (line == 0) {
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    QCOMPARE(area.textCursor().position(), 0);
    return;
  }
  const QTextBlock block = area.document()->findBlockByNumber(line - 1);
  QVERIFY2(block.text().endsWith(u"★★★"), qPrintable(block.text()));
  QCOMPARE(area.textCursor().blockNumber(), line - 1);
  QVERIFY(area.viewport()->rect().contains(area.cursorRect(QTextCursor(block))));
}

DECKSLAB_QT_TEST_MAIN(ReportBookTest, QApplication)

#include "report_book_test.moc"

// The window's record of a slab: the undo rule after a run, opening and
// saving inputs files, the notices entry, and the book's first page with the
// project and the hand-edit mark. Dialogs and boxes are answered by
// recorders; the sample table is the working directory's SECTION.TXT.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>

#include "desktop/error_display.h"
#include "tests/desktop/error_recorder.h"
#include "tests/desktop/file_dialog_stand_in.h"
#include "desktop/form203.h"
#include "desktop/menu_mnemonics.h"
#include "desktop/settings_file.h"
#include "desktop/project_dialog.h"
#include "tests/qt_test_main.h"
#include "profiles/section_table.h"
#include "tests/desktop/work_folder.h"

using namespace deckslab::desktop;
using namespace Qt::Literals::StringLiterals;

const QString kLoadFactorsEntry = u"荷载分项系数按 GB 55001-2021 (1.3/1.5)"_s;

namespace {

QString pdfText(const QString& path) {
  QProcess process;
  process.start("pdftotext", {"-layout", path, "-"});
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

}  // namespace

class InputsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void undoDoesNothingAfterARunUntilTheUserTypes();
  void openedFileSetsTheFieldsExactlyAndChoosesTheModel();
  void savedInputsOpenAsTheSameSheet();
  void anotherFactorPairOpensWithAMessage();
  void unreadableValueIsNamedWhenTheWindowDoesNotShowIt_data();
  void unreadableValueIsNamedWhenTheWindowDoesNotShowIt();
  void faultyFileChangesNothing_data();
  void faultyFileChangesNothing();
  void noticesEntryFollowsTheLastRun();
  void bookHasTheProjectAndMarksHandEdits();
  void projectDialogEditsEveryItem();
  void typedShearBondOutlivesAModelAndAStoppedRun();
  void materialDialogFillsTheFieldsAndTheBookNamesTheGrades();
  void supportsDialogByKeyboardCarriesTheDeckForTheRunAndTheBook();
  void supportsDialogShowsTheModelsHoggingModulusAndKeepsBadTextsForTheRun();
  void supportsDialogCarriesTheContinuousSlabForTheRun();

 private:
  void trigger(const QString& entry);
  bool entryChecked(const QString& entry);
  // Opens the menu's `entry`, hands its dialog to `edit`, then presses 确定
  // (or `answer`).
  void editInDialog(const QString& entry, const QString& dialogName, const std::function<void(QDialog&)>& edit,
                    QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok);
  // The same for 补充验算参数… and 材料….
  void editBlockInputs(const std::function<void(QDialog&)>& edit);
  void editMaterials(const std::function<void(QDialog&)>& edit);
  void editSupports(const std::function<void(QDialog&)>& edit,
                    QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok) {
    editInDialog(u"支承与配筋…"_s, u"SupportsDialog"_s, edit, answer);
  }
  QString field(const char* name) const { return window_->findChild<QLineEdit*>(name)->text(); }

  std::unique_ptr<WorkFolder> workDir_;
  InformationDisplay previousInformation_;
  ProjectEditor previousEditor_;
  QStringList errors_, messages_;
  std::optional<ErrorRecorder> recorder_;
  QString saveAnswer_, openAnswer_;
  std::optional<FileDialogStandIn> saveDialog_, openDialog_;
  deckslab::SectionTable table_;
  std::unique_ptr<TForm203> window_;
};

void InputsWindowTest::init() {
  workDir_ = std::make_unique<WorkFolder>();
  QVERIFY(workDir_->entered());
  QVERIFY(QFile::copy(DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT", workDir_->filePath("SECTION.TXT")));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, workDir_->filePath("config"));
  errors_.clear();
  messages_.clear();
  saveAnswer_.clear();
  openAnswer_.clear();
  recorder_.emplace(errors_);
  previousInformation_ = setInformationDisplay([this](const QString& title, const QString& text) {
    messages_.append(title + ": " + text);
  });
  saveDialog_.emplace(FileDialogKind::Save, saveAnswer_);
  openDialog_.emplace(FileDialogKind::Open, openAnswer_);
  previousEditor_ = setProjectEditor({});
  window_ = std::make_unique<TForm203>(table_, '.');
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QCOMPARE(errors_, QStringList{});
}

void InputsWindowTest::cleanup() {
  window_.reset();
  setProjectEditor(previousEditor_);
  openDialog_.reset();
  saveDialog_.reset();
  setInformationDisplay(previousInformation_);
  recorder_.reset();
  workDir_.reset();
}

// Whether the report area's menu shows the entry checked.
bool InputsWindowTest::entryChecked(const QString& entry) {
  const std::unique_ptr<QMenu> menu(window_->createReportMenu());
  for (QAction* action : menu->actions())
    if (withoutMnemonic(action->text()) == entry) return action->isChecked();
  return false;
}

// Picks the entry from the report area's menu, as a user does.
void InputsWindowTest::trigger(const QString& entry) {
  const std::unique_ptr<QMenu> menu(window_->createReportMenu());
  for (QAction* action : menu->actions())
    if (withoutMnemonic(action->text()) == entry) return action->trigger();
  QFAIL(qPrintable("no entry " + entry));
}

void InputsWindowTest::undoDoesNothingAfterARunUntilTheUserTypes() {
  QPlainTextEdit& area = *window_->Memo1;
  area.setPlainText(u"earlier text"_s);
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  const QString sheet = area.toPlainText();
  QVERIFY(sheet.endsWith(u"v<[v], 使用阶段挠度满足规范要求"_s));
  area.setFocus();
  for (int press = 0; press < 3; ++press) QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(area.toPlainText(), sheet);
  QVERIFY(!area.document()->isUndoAvailable());

  area.moveCursor(QTextCursor::End);
  QTest::keyClicks(&area, u"x"_s);
  QCOMPARE(area.toPlainText(), sheet + u"x"_s);
  for (int press = 0; press < 3; ++press) QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(area.toPlainText(), sheet);  // the typing undone, the sheet whole

  // A failed run's lines stay out of the history too.
  window_->Edit6->setText(u"0"_s);
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{u"Floating point division by zero."_s});
  const QString partial = area.toPlainText();
  QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(area.toPlainText(), partial);
}

void InputsWindowTest::openedFileSetsTheFieldsExactlyAndChoosesTheModel() {
  openAnswer_ = workDir_->filePath("slab.deckslab");
  writeFile(openAnswer_, "# a slab\nmodel=开口型YX51-250-750 t=1.0\nload_factors=1.3,1.5\nB1= 57 \nhc=100\n"
                         "project_name=示例办公楼\n");
  trigger(u"打开输入…"_s);
  QCOMPARE(errors_, QStringList{});
  QCOMPARE(messages_, QStringList{});
  QCOMPARE(window_->ComboBox1->currentText(), u"开口型YX51-250-750 t=1.0"_s);
  QCOMPARE(field("Edit1"), u" 57 "_s);  // not the model's 35: the selection did not run
  QCOMPARE(field("Edit4"), u"75"_s);    // nor here: the start-up model's
  QCOMPARE(field("Edit5"), u"100"_s);
  QVERIFY(entryChecked(kLoadFactorsEntry));
  QCOMPARE(SettingsFile().read("loadFactors/gb55001"), std::optional<std::string>("true"));  // kept for the next start

  // A model the list does not hold: a message naming it, no model chosen,
  // and a saved file that names none.
  writeFile(openAnswer_, "model=YX75-200-600 TK=0.95\nTK=0.95\n");
  trigger(u"打开输入…"_s);
  QCOMPARE(messages_.size(), 1);
  QVERIFY2(messages_[0].contains(u"YX75-200-600 TK=0.95"_s), qPrintable(messages_[0]));
  QCOMPARE(window_->ComboBox1->currentIndex(), -1);
  saveAnswer_ = workDir_->filePath("saved.deckslab");
  trigger(u"保存输入…"_s);
  QFile saved(saveAnswer_);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QVERIFY(!saved.readAll().contains("model="));
}

void InputsWindowTest::savedInputsOpenAsTheSameSheet() {
  window_->Edit7->setText(u" 3.0"_s);
  window_->Edit10->setText(u"3.5"_s);
  trigger(kLoadFactorsEntry);
  trigger(u"补充验算"_s);
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  const QString sheet = window_->Memo1->toPlainText();
  saveAnswer_ = workDir_->filePath("saved.deckslab");
  trigger(u"保存输入…"_s);
  QCOMPARE(errors_, QStringList{});

  window_->Edit7->setText(u"2.4"_s);
  window_->Edit10->setText(u"2.5"_s);
  window_->Edit1->setText(u"99"_s);
  trigger(kLoadFactorsEntry);
  trigger(u"补充验算"_s);
  QVERIFY(!entryChecked(u"补充验算"_s));
  openAnswer_ = saveAnswer_;
  trigger(u"打开输入…"_s);
  QCOMPARE(errors_, QStringList{});
  QVERIFY(entryChecked(u"补充验算"_s));  // the entry and its setting follow the file
  QCOMPARE(SettingsFile().read("report/supplementary"), std::optional<std::string>("true"));
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(window_->Memo1->toPlainText(), sheet);
  QVERIFY(sheet.contains(u"\n(三) 补充验算\n"_s));
  QCOMPARE(field("Edit7"), u" 3.0"_s);
}

void InputsWindowTest::unreadableValueIsNamedWhenTheWindowDoesNotShowIt_data() {
  QTest::addColumn<QByteArray>("file");  // opened before 计算
  QTest::addColumn<QString>("error");
  QTest::newRow("a field: quoted, as it always was")
      << QByteArray("L=2.4m\n") << u"'2.4m' is not a valid floating point value."_s;
  QTest::newRow("m of the block's dialog")
      << QByteArray("supplementary=on\nm=18a4\n") << u"补充验算参数“纵向剪切粘结系数m(N/mm2)”不是数值：'18a4'"_s;
  QTest::newRow("P beyond double")
      << QByteArray("supplementary=on\nP=1e400\n") << u"补充验算参数“集中荷载设计值P(kN)”超出数值范围：'1e400'"_s;
}

// The fourteen fields quote the text, which the engineer sees in its field;
// a value the window does not show (the block's, from its dialog or a file)
// is named, in Chinese.
void InputsWindowTest::unreadableValueIsNamedWhenTheWindowDoesNotShowIt() {
  QFETCH(QByteArray, file);
  QFETCH(QString, error);
  openAnswer_ = workDir_->filePath("bad.deckslab");
  writeFile(openAnswer_, file);
  trigger(u"打开输入…"_s);
  QCOMPARE(errors_, QStringList{});
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{error});
}

void InputsWindowTest::anotherFactorPairOpensWithAMessage() {
  openAnswer_ = workDir_->filePath("odd.deckslab");
  writeFile(openAnswer_, "load_factors=1.35,1.4\nhc=90\n");
  trigger(u"打开输入…"_s);
  QCOMPARE(field("Edit5"), u"90"_s);
  QCOMPARE(messages_.size(), 1);
  QVERIFY2(messages_[0].contains(u"γG=1.35, γQ=1.4"_s), qPrintable(messages_[0]));
  QVERIFY(!entryChecked(kLoadFactorsEntry));
}

void InputsWindowTest::faultyFileChangesNothing_data() {
  QTest::addColumn<QByteArray>("content");  // empty: no such file
  QTest::addColumn<QString>("message");     // after the file's path
  QTest::newRow("unknown key") << QByteArray("hc=100\nspan=3\n") << u"”第 2 行：未知的键“span”"_s;
  QTest::newRow("line without =") << QByteArray("hc=100\nL 3\n") << u"”第 2 行：“L 3”中没有“=”"_s;
  QTest::newRow("repeated key") << QByteArray("hc=100\nhc=90\n") << u"”第 2 行：键 hc 重复给出"_s;
  QTest::newRow("unreadable") << QByteArray() << u": No such file or directory"_s;
  QTest::newRow("escape sequence shown, not obeyed")
      << QByteArray("hc=100\n\x1b]0;x\x07\n") << u"”第 2 行：“\\x1B]0;x\\x07”中没有“=”"_s;
  // A FIFO would block the open, and the window with it.
  QTest::newRow("FIFO") << QByteArray("(fifo)") << u"”：这是管道（FIFO），不是普通文件"_s;
}

void InputsWindowTest::faultyFileChangesNothing() {
  QFETCH(QByteArray, content);
  QFETCH(QString, message);
  openAnswer_ = workDir_->filePath("faulty.deckslab");
  if (content == "(fifo)") {
    QCOMPARE(mkfifo(QFile::encodeName(openAnswer_).constData(), 0600), 0);
    alarm(60);  // an open that waits on the FIFO fails here rather than hanging the suite
  } else if (!content.isEmpty()) {
    writeFile(openAnswer_, content);
  }
  trigger(u"打开输入…"_s);
  alarm(0);
  QCOMPARE(errors_.size(), 1);
  QVERIFY2(errors_[0].contains(openAnswer_ + message), qPrintable(errors_[0]));
  QCOMPARE(field("Edit5"), u"80"_s);
}

void InputsWindowTest::noticesEntryFollowsTheLastRun() {
  const auto noticesEntry = [this] {
    const std::unique_ptr<QMenu> menu(window_->createReportMenu());
    for (QAction* action : menu->actions())
      if (action->text().startsWith(u"输入提示"_s))
        return std::make_pair(withoutMnemonic(action->text()), action->isEnabled());
    return std::make_pair(QString(), false);
  };
  QTest::mouseClick(window_->Button1, Qt::LeftButton);  // the start-up inputs with the sample table
  QCOMPARE(noticesEntry(), std::make_pair(u"输入提示…"_s, false));
  window_->Edit5->setText(u"45"_s);
  window_->Edit11->setText(u"345"_s);
  QCOMPARE(noticesEntry().second, false);  // until the run
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(noticesEntry(), std::make_pair(u"输入提示（2 条）…"_s, true));
  trigger(u"输入提示（2 条）…"_s);
  QCOMPARE(messages_.size(), 1);
  QVERIFY2(messages_[0].startsWith(u"输入提示: 提示：hc=45 mm："_s), qPrintable(messages_[0]));
  QVERIFY2(messages_[0].contains(u"\n提示：fa=345 MPa"_s), qPrintable(messages_[0]));

  // The count stands under the report without opening a menu; a click lists them.
  auto* label = window_->findChild<QLabel*>("NoticesLabel");
  QVERIFY(label && label->isVisible());
  QCOMPARE(label->text(), u"本次计算有 2 条输入提示，须核对（点击查看）"_s);
  QTest::mouseClick(label, Qt::LeftButton);
  QCOMPARE(messages_.size(), 2);
  QCOMPARE(messages_[1], messages_[0]);
  window_->Edit5->setText(u"80"_s);
  window_->Edit11->setText(u"215"_s);
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QVERIFY(!label->isVisible());
}

void InputsWindowTest::bookHasTheProjectAndMarksHandEdits() {
  setProjectEditor([](QWidget*, deckslab::inputs::ProjectInfo& project) {
    project[deckslab::inputs::ProjectItem::Name] = "示例办公楼";
    project[deckslab::inputs::ProjectItem::Approver] = "王五";
    return true;
  });
  trigger(u"计算书信息…"_s);
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  saveAnswer_ = workDir_->filePath("book.pdf");
  trigger(u"导出PDF…"_s);
  QCOMPARE(errors_, QStringList{});
  QString text = pdfText(saveAnswer_);
  QVERIFY2(text.contains(u"工程名称：示例办公楼"_s), qPrintable(text));
  QVERIFY(text.contains(u"审核：王五"_s));
  QVERIFY(text.contains(u"压型钢板型号：开口型YX75-200-600 t=0.8"_s));
  QVERIFY(text.contains(u"截面表文件：SECTION.TXT"_s));
  QVERIFY(text.contains(u"结论：全部满足"_s));
  QVERIFY(!text.contains(u"报告区内容经手工修改"_s));

  window_->Memo1->moveCursor(QTextCursor::End);
  QTest::keyClicks(window_->Memo1, u" ok"_s);
  trigger(u"导出PDF…"_s);
  text = pdfText(saveAnswer_);
  QVERIFY(text.contains(u"报告区内容经手工修改"_s));
  QVERIFY(text.contains(u"结论：全部满足"_s));  // the last run's conclusions

  // A table opens in its own window; the report area keeps its sheet, and
  // its book its first page.
  trigger(u"最大跨度表"_s);
  trigger(u"导出PDF…"_s);
  text = pdfText(saveAnswer_);
  QVERIFY(text.contains(u"工程名称：示例办公楼"_s));
}

void InputsWindowTest::projectDialogEditsEveryItem() {
  deckslab::inputs::ProjectInfo project;
  project[deckslab::inputs::ProjectItem::Number] = "2026-015";
  ProjectDialog dialog(project, window_.get());
  QCOMPARE(dialog.findChild<QLineEdit*>("project_number")->text(), u"2026-015"_s);
  dialog.findChild<QLineEdit*>("checker")->setText(u"李四"_s);
  dialog.findChild<QLineEdit*>("project_number")->clear();
  deckslab::inputs::ProjectInfo expected;
  expected[deckslab::inputs::ProjectItem::Checker] = "李四";
  QVERIFY(dialog.project() == expected);
}

void InputsWindowTest::editInDialog(const QString& entry, const QString& dialogName,
                                    const std::function<void(QDialog&)>& edit, QDialogButtonBox::StandardButton answer) {
  bool seen = false;
  QTimer::singleShot(0, this, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != dialogName) return;
    seen = true;
    edit(*dialog);
    dialog->findChild<QDialogButtonBox*>()->button(answer)->click();
  });
  trigger(entry);
  QVERIFY(seen);
}

void InputsWindowTest::editBlockInputs(const std::function<void(QDialog&)>& edit) {
  editInDialog(u"补充验算参数…"_s, u"SupplementaryDialog"_s, edit);
}

void InputsWindowTest::editMaterials(const std::function<void(QDialog&)>& edit) {
  editInDialog(u"材料…"_s, u"MaterialDialog"_s, edit);
}

// 材料…: C30, S350 and HRB400 chosen in the dialog fill fc 14.3, Ec 30000
// and, for the sample's first model (t = 0.8 mm), fa 300; the fields stay
// editable, and the book of a run after fc was typed over names the grades
// and marks fc. A deck steel grade TK refuses is said and not taken.
void InputsWindowTest::materialDialogFillsTheFieldsAndTheBookNamesTheGrades() {
  editMaterials([](QDialog& dialog) {
    auto* concrete = dialog.findChild<QComboBox*>("concrete");
    QCOMPARE(concrete->itemText(0), u"（不选）"_s);
    QCOMPARE(concrete->itemText(1), u"C20"_s);
    QCOMPARE(concrete->count(), 14);
    QCOMPARE(concrete->currentIndex(), 0);
    concrete->setCurrentText(u"C30"_s);
    dialog.findChild<QComboBox*>("deck_steel")->setCurrentText(u"S350"_s);
    dialog.findChild<QComboBox*>("rebar")->setCurrentText(u"HRB400"_s);
  });
  QCOMPARE(errors_, QStringList{});
  QCOMPARE(field("Edit11"), u"300"_s);
  QCOMPARE(field("Edit12"), u"14.3"_s);
  QCOMPARE(field("Edit13"), u"30000"_s);
  QCOMPARE(window_->Label11->text(), u"钢板屈服强度fa(MPa)"_s);  // the specified caption stays

  window_->Edit12->selectAll();
  QTest::keyClicks(window_->Edit12, u"13"_s);
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{});
  saveAnswer_ = workDir_->filePath("book.pdf");
  trigger(u"导出PDF…"_s);
  const QString text = pdfText(saveAnswer_);
  for (const QString& expected : {u"材料：混凝土强度等级 C30"_s, u"fc=13（已修改）"_s, u"材料：压型钢板钢材牌号 S350"_s,
                                  u"钢板强度设计值"_s, u"材料：钢筋牌号 HRB400"_s})
    QVERIFY2(text.contains(expected), qPrintable(expected + u" in\n"_s + text));

  window_->Edit6->setText(u"1.8"_s);
  editMaterials([](QDialog& dialog) {
    QCOMPARE(dialog.findChild<QComboBox*>("concrete")->currentText(), u"C30"_s);
    dialog.findChild<QComboBox*>("deck_steel")->setCurrentText(u"S550"_s);
  });
  QCOMPARE(errors_.size(), 1);
  QVERIFY2(errors_[0].contains(u"压型钢板钢材牌号 S550 未选用：TK=1.8 mm"_s), qPrintable(errors_[0]));
  QCOMPARE(field("Edit11"), u"300"_s);
  QCOMPARE(field("Edit12"), u"13"_s);  // the same concrete grade again fills nothing
}

// m and k typed in the block's dialog are marked 输入 and survive choosing
// another model; the book of a run stays the run's after a later 计算 stops
// on a field with letters, and says so.
void InputsWindowTest::typedShearBondOutlivesAModelAndAStoppedRun() {
  trigger(u"补充验算"_s);
  editBlockInputs([](QDialog& dialog) {
    QCOMPARE(dialog.findChild<QLabel*>("mSource")->text(), QString());
    QTest::keyClicks(dialog.findChild<QLineEdit*>("m"), u"184"_s);
    QTest::keyClicks(dialog.findChild<QLineEdit*>("k"), u"0.053"_s);
    QCOMPARE(dialog.findChild<QLabel*>("mSource")->text(), u"输入"_s);
  });
  window_->ComboBox1->setCurrentIndex(2);
  QCOMPARE(errors_, QStringList{});
  editBlockInputs([](QDialog& dialog) {
    QCOMPARE(dialog.findChild<QLineEdit*>("m")->text(), u"184"_s);
    QCOMPARE(dialog.findChild<QLineEdit*>("k")->text(), u"0.053"_s);
    QCOMPARE(dialog.findChild<QLabel*>("kSource")->text(), u"输入"_s);
  });

  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{});
  QVERIFY(window_->Memo1->toPlainText().contains(u"满足纵向剪切要求"_s));
  editBlockInputs([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("m")->setText(u"18a4"_s);
  });
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_.size(), 1);
  saveAnswer_ = workDir_->filePath("book.pdf");
  trigger(u"导出PDF…"_s);
  const QString text = pdfText(saveAnswer_);
  QVERIFY2(text.contains(u"当前输入已修改，未重新计算"_s), qPrintable(text));
  QVERIFY(!text.contains(u"计算中止，验算未完成"_s));
}

// 支承与配筋… from the keyboard alone: the first list has the focus, the
// arrow keys choose, Tab moves on, Enter is 确定. The run carries the deck
// as chosen, the book's first page says so, and the dialog opens again on
// the choice; 取消 changes nothing.
void InputsWindowTest::supportsDialogByKeyboardCarriesTheDeckForTheRunAndTheBook() {
  bool seen = false;
  const auto useKeyboard = [&](QDialog* dialog) {
    seen = true;
    QCOMPARE(dialog->windowTitle(), u"支承与配筋"_s);
    QCOMPARE(dialog->findChild<QGroupBox*>("construction")->title(), u"施工阶段支承"_s);
    QCOMPARE(dialog->findChild<QLabel*>("hogging_modulus")->text(), u"按毛截面"_s);  // the sample has no W-ef
    auto* spans = dialog->findChild<QComboBox*>("deck_spans");
    QCOMPARE(dialog->focusWidget(), spans);
    QWidget* focused = spans;
    const auto key = [&](Qt::Key k) {
      QTest::keyClick(focused, k);
      focused = dialog->focusWidget();
    };
    key(Qt::Key_Down);  // 连续两跨
    key(Qt::Key_Tab);
    key(Qt::Key_Down);  // 每跨一道（L/2）
    key(Qt::Key_Tab);
    QTest::keyClicks(focused, u"60"_s);
    key(Qt::Key_Tab);
    QTest::keyClicks(focused, u"0.5"_s);
    key(Qt::Key_Tab);
    key(Qt::Key_Down);  // 混凝土梁
    QCOMPARE(focused, dialog->findChild<QComboBox*>("support"));
    key(Qt::Key_Return);
  };
  QTimer::singleShot(0, this, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != u"SupportsDialog"_s) return;
    useKeyboard(dialog);
    if (dialog->isVisible()) dialog->reject();  // a failed step leaves it open
  });
  trigger(u"支承与配筋…"_s);
  QVERIFY(seen);
  QCOMPARE(errors_, QStringList{});

  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{});
  QVERIFY(window_->Memo1->toPlainText().contains(u"施工阶段支承：压型钢板连续两跨，每跨临时支撑一道"_s));
  saveAnswer_ = workDir_->filePath("book.pdf");
  trigger(u"导出PDF…"_s);
  const QString text = pdfText(saveAnswer_);
  QVERIFY2(text.contains(u"lb=60 mm，内弯角半径 ri=0.5 mm，支承材料 混凝土"_s), qPrintable(text));

  editSupports([](QDialog& dialog) {
    QCOMPARE(dialog.findChild<QComboBox*>("deck_spans")->currentText(), u"连续两跨"_s);
    QCOMPARE(dialog.findChild<QComboBox*>("props")->currentText(), u"每跨一道（L/2）"_s);
    QCOMPARE(dialog.findChild<QLineEdit*>("bearing")->text(), u"60"_s);
    QCOMPARE(dialog.findChild<QComboBox*>("support")->currentText(), u"混凝土梁"_s);
    dialog.findChild<QComboBox*>("props")->setCurrentIndex(0);
  }, QDialogButtonBox::Cancel);
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QVERIFY(window_->Memo1->toPlainText().contains(u"压型钢板连续两跨，每跨临时支撑一道"_s));
}

// A table whose model has the maker's W-ef shows it, marked 型号表. lb
// that is no number is kept as typed; 计算 then stops on it, naming it,
// and leaves the report as it was.
void InputsWindowTest::supportsDialogShowsTheModelsHoggingModulusAndKeepsBadTextsForTheRun() {
  writeFile(workDir_->filePath("SECTION.TXT"),
            "0,first,0.8,119.23,75,56,15,58\n1,wef,0.8,119.23,75,56,15,58,-,-,100,20,12.5\n");
  QTest::mouseClick(window_->Button2, Qt::LeftButton);
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  const QString sheet = window_->Memo1->toPlainText();
  editSupports([](QDialog& dialog) {
    QCOMPARE(dialog.findChild<QLabel*>("hogging_modulus")->text(), u"型号表 W⁻ef=12.5 cm³/m"_s);
    dialog.findChild<QComboBox*>("deck_spans")->setCurrentIndex(2);
    dialog.findChild<QLineEdit*>("bearing")->setText(u"6o"_s);
  });
  QCOMPARE(errors_, QStringList{});
  editSupports([](QDialog& dialog) { QCOMPARE(dialog.findChild<QLineEdit*>("bearing")->text(), u"6o"_s); });
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{u"施工阶段支承参数“支承长度lb(mm)”不是数值：'6o'"_s});
  QCOMPARE(window_->Memo1->toPlainText(), sheet);
}

// The dialog's second group, 使用阶段, as the window logic gives it: the
// slab continuous over three spans with its top bars reaches the run, and
// a diameter that is no number stops 计算 naming it.
void InputsWindowTest::supportsDialogCarriesTheContinuousSlabForTheRun() {
  editSupports([](QDialog& dialog) {
    QCOMPARE(dialog.findChild<QGroupBox*>("use")->title(), u"使用阶段"_s);
    QCOMPARE(dialog.findChild<QLabel*>("top_bar_grades")->text(), u"HRB400（默认），混凝土按 fc 定等级"_s);
    auto* spans = dialog.findChild<QComboBox*>("continuous");
    QCOMPARE(spans->currentText(), u"按简支"_s);
    spans->setCurrentIndex(2);
    dialog.findChild<QLineEdit*>("top_bar_diameter")->setText(u"10"_s);
    dialog.findChild<QLineEdit*>("top_bar_spacing")->setText(u"150"_s);
    dialog.findChild<QLineEdit*>("cover")->setText(u"20"_s);
  });
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{});
  QVERIFY(window_->Memo1->toPlainText().contains(u"连续板支座验算（使用阶段按连续三跨）"_s));
  const QString sheet = window_->Memo1->toPlainText();

  editSupports([](QDialog& dialog) {
    QCOMPARE(dialog.findChild<QComboBox*>("continuous")->currentText(), u"按连续三跨"_s);
    dialog.findChild<QLineEdit*>("top_bar_diameter")->setText(u"1o"_s);
  });
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{u"连续板参数“钢筋直径d(mm)”不是数值：'1o'"_s});
  QCOMPARE(window_->Memo1->toPlainText(), sheet);
}

DECKSLAB_QT_TEST_MAIN(InputsWindowTest, QApplication)

#include "inputs_window_test.moc"

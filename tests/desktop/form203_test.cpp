// The main window, driven as a user drives it: start-up with and without a
// profile table, the calculate button, errors, keys, the model list and the
// logo. Error boxes and the browser are replaced by recorders, and every test
// runs in its own temporary working directory, where SECTION.TXT is looked for.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "desktop/clickable_label.h"
#include "numeric/errors.h"
#include "desktop/error_display.h"
#include "tests/desktop/error_recorder.h"
#include "desktop/form203.h"
#include "desktop/menu_mnemonics.h"
#include "tests/qt_test_main.h"
#include "desktop/regional_settings.h"
#include "cli/report_command.h"
#include "profiles/section_table.h"
#include "desktop/standard_translations.h"
#include "design/table_matrix.h"
#include "desktop/table_window.h"
#include "desktop/url_opener.h"
#include "desktop/window_font.h"
#include "tests/desktop/work_folder.h"

using namespace deckslab::desktop;
using namespace Qt::Literals::StringLiterals;

namespace {

// Four lines; the first is never listed. UTF-8, as a Linux editor writes it.
const QByteArray kTable =
    "0,FIRST LINE,0.8,119.23,75,56,15,58\r\n"
    "1,YX75-200-600 t=1.2,1.2,178.84,75,56,15,58\r\n"
    "2,YX51-250-750,0.9,60.5,51,60,20,90\r\n"
    "3,闭口型YX66-240-720,1.0,95,66,70,18,64\r\n";
const QStringList kModels{"YX75-200-600 t=1.2", "YX51-250-750", u"闭口型YX66-240-720"_s};
// Edit1 Edit2 Edit3 Edit4 Edit6 Edit14 (B1 B2 B3 hs TK Is) for list entries 0, 1, 2.
const QStringList kEntry0Fields{"56", "15", "58", "75", "1.2", "178.84"};
// A table line's columns after the name run TK, Is, hs, B1, B2, B3. So line
// "2,YX51-250-750,0.9,60.5,51,60,20,90" gives B1 60, B2 20, B3 90, hs 51, TK 0.9 and Is 60.5 in
// this field order.
const QStringList kEntry1Fields{"60", "20", "90", "51", "0.9", "60.5"};
// The file's "1.0" for TK shows as "1", so a field holds the number read from the table, not the
// file's text.
const QStringList kEntry2Fields{"70", "18", "64", "66", "1", "95"};
// The six deck fields as the window starts without a usable table: the first five equal
// kDefaultTexts, and Is is "0".
const QStringList kDefaultDeckFields{"56", "15", "58", "75", "1.2", "0"};

// Kept index for index with kDefaultTexts, so entry i of one is the default text of entry i of the
// other; index 13 is Edit14, Is.
const QStringList kAllEdits{"Edit1", "Edit2", "Edit3", "Edit4",  "Edit5",  "Edit6",  "Edit7",
                            "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"};
// Texts with a full stop; the comma test rewrites them, e.g. "1.2" becomes "1,2" and "11.9"
// becomes "11,9".
const QStringList kDefaultTexts{"56", "15", "58", "75", "80", "1.2", "2.4", "1.5", "1.5", "2.5", "215", "11.9", "28000", "0"};

// The text a user sees for each control kind in the layout table. Panels and images match none of
// these casts and give an empty string, which is what their rows expect.
QString displayedText(const QWidget* widget) {
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) return memo->toPlainText();
  if (auto* list = qobject_cast<const QComboBox*>(widget)) return list->currentText();
  return {};
}

// The place of `widget` in its parent's tab order: its rank among the
// parent's children that are a tab stop or contain one, in the order Tab
// visits them; -1 when it holds no tab stop.
int tabRank(const QWidget* window, const QWidget* widget) {
  // Ranks are counted among the siblings of `widget`, so a group box and the edits inside it are
  // ranked separately.
  const QWidget* parent = widget->parentWidget();
  QList<const QWidget*> holders;
  // The focus chain from the window back round to itself is the order in which Tab visits the
  // window's widgets.
  for (const QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    // Widgets that Tab skips, such as labels and panels, take no place.
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    const QWidget* child = w;
    while (child && child->parentWidget() != parent) child = child->parentWidget();
    // Each tab stop has just been lifted to its ancestor that is a direct child of `parent`. A
    // stop outside `parent` climbs to null and is dropped. The contains check counts a group box
    // once, however many edits it holds: GroupBox1's first edit gives it rank 2, after Memo1 and
    // Button1.
    if (child && !holders.contains(child)) holders.append(child);
  }
  // indexOf gives -1 when no tab stop lies in `widget`, as for a label or a panel.
  return holders.indexOf(widget);
}

}  // namespace

// Qt Test runs each private slot as one test, calls init before it and cleanup after it, and first
// calls a slot's _data namesake to build the rows it is run with.
class Form203Test : public QObject {
  Q_OBJECT

 private slots:
  // The font the program gives the whole application at start.
  void initTestCase() { QApplication::setFont(windowFont()); }
  // Run around every test function and every data row, so each row gets a fresh folder, error
  // list, URL list, settings path and window.
  void init();
  void cleanup();

  // Each _data slot names its rows; the matching test reads their columns with QFETCH.
  void controlLayout_data();
  void controlLayout();
  void windowFrameAndControlKinds();
  void groupBoxCaptionOnFrameAroundControls_data();
  void groupBoxCaptionOnFrameAroundControls();
  void decimalSeparatorOfLocale_data();
  void decimalSeparatorOfLocale();
  void commaRegionReadsTheTableAndWritesItsComma();

  void handlerErrorsReachTheDisplay_data();
  void handlerErrorsReachTheDisplay();

  void startUp_data();
  void startUp();
  void calculationShownInReportArea_data();
  void calculationShownInReportArea();
  void failedCalculationLeavesWindowUsable_data();
  void failedCalculationLeavesWindowUsable();
  void enterAndEscapePressNothing_data();
  void enterAndEscapePressNothing();
  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
  void loadButton_data();
  void loadButton();
  void modelListChoice_data();
  void modelListChoice();
  void modelListShowsEightRowsOf16PixelsAndScrolls();
  void openModelListKeyStepsChoose_data();
  void openModelListKeyStepsChoose();
  void openModelListHoverChoosesNothing();
  void fieldTextsShowFromTheirStartAtAnyLength();
  void logoClickOpensMakerPageAndChangesNothing();
  void loadFactorEntryChangesTheNextRunAndSurvivesARestart_data();
  void loadFactorEntryChangesTheNextRunAndSurvivesARestart();
  void reportMenuOpensDesignTables_data();
  void reportMenuOpensDesignTables();
  void shiftF10OpensTheReportMenuWithEveryEntryInReach();
  void chineseStandardTextsUnderChineseLocale();

 private:
  // Helpers for the tests. All of them except writeTable need window_ to be set by createWindow or
  // startWindow first.
  void writeTable(const QByteArray& content);
  TForm203& createWindow(char decimalSeparator = '.');
  TForm203& startWindow(char decimalSeparator = '.');
  QAbstractItemView* openModelList();
  void setFields(const QVariantMap& texts);
  QStringList deckFields() const;
  QStringList reportLines() const;
  QStringList visibleState() const;

  // Each test's temporary working directory. SECTION.TXT and the settings file are written there.
  std::unique_ptr<WorkFolder> workDir_;
  // The URL opener in place before init, put back by cleanup.
  UrlOpener previousOpener_;
  // Every error box text of the current test, in order, as the recorder appends it.
  QStringList errors_;
  // In an optional so init can bind a fresh recorder to errors_ and cleanup can end it, which puts
  // the previous error display back.
  std::optional<ErrorRecorder> recorder_;
  QList<QUrl> openedUrls_;
  // The section table handed to every window this test creates, emptied in init.
  deckslab::SectionTable table_;
  // Replaced by each createWindow; destroying the old window comes first.
  std::unique_ptr<TForm203> window_;
};

void Form203Test::init() {
  // The WorkFolder is entered, so relative paths such as "SECTION.TXT" in loadButton refer to this
  // folder.
  workDir_ = std::make_unique<WorkFolder>();
  // A failure here returns from init at once.
  QVERIFY(workDir_->entered());
  errors_.clear();
  openedUrls_.clear();
  // From here until cleanup, every error box text is appended to errors_ and no modal box shows.
  recorder_.emplace(errors_);
  // Logo clicks and any other opened link are recorded in openedUrls_ instead of reaching a
  // browser.
  previousOpener_ = setUrlOpener([this](const QUrl& url) { openedUrls_.append(url); });
  // Each test starts with an empty table.
  table_ = {};
  // The user's settings live in the test's folder, fresh for every test.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, workDir_->filePath("config"));
}

// The window goes first, while the recorders still stand and its folder still exists. Then the
// opener and error display are restored, and the folder is removed last.
void Form203Test::cleanup() {
  window_.reset();
  setUrlOpener(previousOpener_);
  recorder_.reset();
  workDir_.reset();
}

// The table file sits in the working directory, where the window looks for SECTION.TXT. A failed
// check here returns only from this helper, not from the calling test.
void Form203Test::writeTable(const QByteArray& content) {
  QFile file(QDir(workDir_->path()).filePath("SECTION.TXT"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(content), content.size());
}

// Only constructs the window; the startUp test shows that this already makes one load attempt, and
// the first show makes another.
TForm203& Form203Test::createWindow(char decimalSeparator) {
  window_ = std::make_unique<TForm203>(table_, decimalSeparator);
  return *window_;
}

// A window that is not exposed gives only a warning, so the test goes on and its own checks
// decide.
TForm203& Form203Test::startWindow(char decimalSeparator) {
  createWindow(decimalSeparator).show();
  if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("window not exposed");
  return *window_;
}

// Opens the model list's drop-down and returns its rows once they show.
QAbstractItemView* Form203Test::openModelList() {
  // showPopup returns before the list shows, so qWaitFor polls until the view is visible or its
  // timeout ends. On a timeout it only warns, so callers check visibility themselves.
  window_->ComboBox1->showPopup();
  QAbstractItemView* view = window_->ComboBox1->view();
  if (!QTest::qWaitFor([view] { return view->isVisible(); })) qWarning("model list not shown");
  return view;
}

// Keys are object names of the window's line edits, and values are set as their texts.
void Form203Test::setFields(const QVariantMap& texts) {
  for (auto it = texts.begin(); it != texts.end(); ++it)
    window_->findChild<QLineEdit*>(it.key())->setText(it.value().toString());
}

// Edit1 to Edit4, Edit6 and Edit14, in the order B1, B2, B3, hs, TK, Is, the order of the kEntry
// lists.
QStringList Form203Test::deckFields() const {
  return {window_->Edit1->text(), window_->Edit2->text(), window_->Edit3->text(),
          window_->Edit4->text(), window_->Edit6->text(), window_->Edit14->text()};
}

// Split on newlines, a report ending in a newline gives an empty last element; the failed-run test
// expects "" there.
QStringList Form203Test::reportLines() const { return window_->Memo1->toPlainText().split(u'\n'); }

// Everything a user can see change: field texts, report, list and choice.
QStringList Form203Test::visibleState() const {
  QStringList state;
  for (const QString& name : kAllEdits) state << name + "=" + window_->findChild<QLineEdit*>(name)->text();
  state << "Memo1=" + window_->Memo1->toPlainText();
  for (int i = 0; i < window_->ComboBox1->count(); ++i) state << "entry=" + window_->ComboBox1->itemText(i);
  state << "chosen=" + QString::number(window_->ComboBox1->currentIndex());
  const QRect frame = window_->geometry();
  state << QString("geometry=%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
  return state;
}

// --- the window as designed ---------------------------------------------------

void Form203Test::controlLayout_data() {
  QTest::addColumn<QString>("parent");
  // With an empty size the test compares the control's size with its sizeHint instead.
  QTest::addColumn<QRect>("geometry");  // an empty size: the control sizes itself to its text
  QTest::addColumn<QString>("text");
  // The control's rank among its parent's children in Tab order; -1 for one that holds no tab
  // stop.
  QTest::addColumn<int>("tabRank");

  // The row's data tag is the control's object name; controlLayout reads it back to find the
  // control.
  auto row = [](const char* name, const char* parent, QRect geometry, const QString& text, int tab) {
    QTest::newRow(name) << QString(parent) << geometry << text << tab;
  };
  // Every label sizes itself to its text and holds no tab stop.
  auto label = [&row](const char* name, const char* parent, QPoint at, const QString& text) {
    row(name, parent, QRect(at, QSize(0, 0)), text, -1);
  };
  // Each edit box sits in one column at x 164 and measures 87 by 22; only its top differs.
  auto edit = [&row](const char* name, const char* parent, int top, const char* text, int tab) {
    row(name, parent, QRect(164, top, 87, 22), text, tab);
  };
  // The window's own children; the panels hold no tab stop.
  row("Memo1", "Form203", {543, 17, 482, 504}, "", 0);
  row("Button1", "Form203", {944, 530, 81, 27}, u"计算"_s, 1);
  // The panels and the images inside them hold no tab stop.
  row("Panel1", "Form203", {9, 15, 527, 175}, "", -1);
  row("GroupBox1", "Form203", {9, 254, 259, 235}, u"截面参数"_s, 2);
  row("GroupBox2", "Form203", {276, 198, 259, 182}, u"荷载与材料"_s, 3);
  row("GroupBox3", "Form203", {276, 388, 259, 101}, u"压型钢板数据库"_s, 4);
  row("Panel2", "Form203", {8, 200, 187, 50}, "", -1);
  row("Image1", "Panel1", {0, 0, 526, 172}, "", -1);
  row("Image2", "Panel2", {2, 2, 183, 46}, "", -1);
  // Section parameters.
  edit("Edit1", "GroupBox1", 17, "56", 0);
  edit("Edit2", "GroupBox1", 43, "15", 1);
  edit("Edit3", "GroupBox1", 69, "58", 2);
  edit("Edit4", "GroupBox1", 95, "75", 3);
  edit("Edit5", "GroupBox1", 121, "80", 4);
  edit("Edit6", "GroupBox1", 146, "1.2", 5);
  edit("Edit7", "GroupBox1", 172, "2.4", 6);
  edit("Edit14", "GroupBox1", 198, "0", 7);
  label("Label1", "GroupBox1", {34, 26}, u"压型钢板宽度B1(mm)"_s);
  label("Label2", "GroupBox1", {34, 52}, u"压型钢板宽度B2(mm)"_s);
  label("Label3", "GroupBox1", {34, 78}, u"压型钢板宽度B3(mm)"_s);
  label("Label4", "GroupBox1", {34, 103}, u"压型钢板高度hs(mm)"_s);
  label("Label5", "GroupBox1", {34, 129}, u"混凝土板厚度hc(mm)"_s);
  label("Label6", "GroupBox1", {34, 155}, u"压型钢板厚度TK(mm)"_s);
  label("Label7", "GroupBox1", {86, 181}, u"楼板跨度(m)"_s);
  label("Label14", "GroupBox1", {17, 207}, u"每米压板惯性矩Is(cm4/m)"_s);
  // Loads and materials.
  edit("Edit8", "GroupBox2", 17, "1.5", 0);
  edit("Edit9", "GroupBox2", 43, "1.5", 1);
  edit("Edit10", "GroupBox2", 69, "2.5", 2);
  edit("Edit11", "GroupBox2", 95, "215", 3);
  edit("Edit12", "GroupBox2", 121, "11.9", 4);
  edit("Edit13", "GroupBox2", 146, "28000", 5);
  label("Label8", "GroupBox2", {43, 26}, u"附加恒载SDL(kN/m2)"_s);
  label("Label9", "GroupBox2", {17, 52}, u"施工活荷载CONS(kN/m2)"_s);
  label("Label10", "GroupBox2", {34, 78}, u"使用活载LIVE(kN/m2)"_s);
  label("Label11", "GroupBox2", {34, 103}, u"钢板屈服强度fa(MPa)"_s);
  label("Label12", "GroupBox2", {26, 129}, u"混凝土抗压强度fc(MPa)"_s);
  label("Label13", "GroupBox2", {26, 155}, u"混凝土弹性模量Ec(MPa)"_s);
  // The profile table.
  label("Label16", "GroupBox3", {26, 34}, u"型号"_s);
  // With no table the list has no entries, so its current text is empty.
  row("ComboBox1", "GroupBox3", {64, 32, 185, 22}, "", 0);
  row("Button2", "GroupBox3", {168, 64, 75, 25}, u"载入表格"_s, 1);
}

void Form203Test::controlLayout() {
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(int, tabRank);

  // Without a table file the start-up loads fail; they only add to errors_, which this test does
  // not check.
  TForm203& window = createWindow();  // no table file: the default texts stay
  // The data tag is the object name, set by the row lambda.
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  const QWidget* control = window.findChild<QWidget*>(name);
  QVERIFY2(control, qPrintable(name));
  QCOMPARE(control->parentWidget()->objectName(), parent);
  QCOMPARE(control->pos(), geometry.topLeft());
  // An empty expected rectangle means the control keeps its sizeHint.
  QCOMPARE(control->size(), geometry.isEmpty() ? control->sizeHint() : geometry.size());
  QCOMPARE(displayedText(control), text);
  // The local int tabRank hides the free function, so the call needs the global scope.
  QCOMPARE(::tabRank(&window, control), tabRank);
  // Every control has the 11-pixel Arial font that initTestCase gives the application.
  QCOMPARE(control->font().pixelSize(), 11);
  QCOMPARE(control->font().families().value(0), "Arial");

  // The member of that name is that control.
  const QMap<QString, const QWidget*> members{
      {"Memo1", window.Memo1},       {"Button1", window.Button1},     {"Panel1", window.Panel1},
      {"Image1", window.Image1},     {"GroupBox1", window.GroupBox1}, {"Label1", window.Label1},
      {"Edit1", window.Edit1},       {"Label2", window.Label2},       {"Edit2", window.Edit2},
      {"Label3", window.Label3},     {"Edit3", window.Edit3},         {"Label4", window.Label4},
      {"Edit4", window.Edit4},       {"Label5", window.Label5},       {"Edit5", window.Edit5},
      {"Label6", window.Label6},     {"Edit6", window.Edit6},         {"Label7", window.Label7},
      {"Edit7", window.Edit7},       {"GroupBox2", window.GroupBox2}, {"Label8", window.Label8},
      {"Edit8", window.Edit8},       {"Label9", window.Label9},       {"Edit9", window.Edit9},
      {"Label10", window.Label10},   {"Edit10", window.Edit10},       {"Label11", window.Label11},
      {"Edit11", window.Edit11},     {"Edit12", window.Edit12},       {"Label12", window.Label12},
      {"Label13", window.Label13},   {"Edit13", window.Edit13},       {"Label14", window.Label14},
      {"Edit14", window.Edit14},     {"GroupBox3", window.GroupBox3}, {"Label16", window.Label16},
      {"ComboBox1", window.ComboBox1}, {"Button2", window.Button2},   {"Panel2", window.Panel2},
      {"Image2", window.Image2}};
  // The public member named like the control points to that very child.
  QCOMPARE(members.value(name), control);
}

void Form203Test::windowFrameAndControlKinds() {
  TForm203& window = createWindow();
  QCOMPARE(window.windowTitle(), u"压型钢板组合楼板(KORVAX)"_s);
  // A fixed place and size: the minimum and maximum sizes are equal, so the window cannot be
  // resized.
  QCOMPARE(window.pos(), QPoint(165, 113));
  QCOMPARE(window.minimumSize(), QSize(1050, 585));
  QCOMPARE(window.maximumSize(), QSize(1050, 585));
  const Qt::WindowFlags flags = window.windowFlags();
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(flags & Qt::WindowSystemMenuHint);
  // The frame offers close and the system menu, but neither minimise nor maximise.
  QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  // The window's background has the button colour.
  QCOMPARE(window.palette().color(QPalette::Window), window.palette().color(QPalette::Button));

  QCOMPARE(window.Memo1->isReadOnly(), false);
  QCOMPARE(window.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(window.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(window.ComboBox1->isEditable(), false);
  QCOMPARE(window.ComboBox1->count(), 0);
  // The picture in Image1 is 488 by 160, smaller than the 526 by 172 label, and sits at its top
  // left.
  QCOMPARE(window.Image1->pixmap().size(), QSize(488, 160));
  QCOMPARE(window.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
  QCOMPARE(window.Image2->pixmap().size(), QSize(183, 46));
  QCOMPARE(window.Panel1->frameShadow(), QFrame::Sunken);
  QCOMPARE(window.Panel2->frameShadow(), QFrame::Sunken);
}

void Form203Test::groupBoxCaptionOnFrameAroundControls_data() {
  QTest::addColumn<QString>("box");
  for (const char* box : {"GroupBox1", "GroupBox2", "GroupBox3"}) QTest::newRow(box) << QString(box);
}

// The caption straddles the frame's top line, and the frame runs around
// every control of the box, the first edit box included.
void Form203Test::groupBoxCaptionOnFrameAroundControls() {
  // One row per group box, named by its object name.
  QFETCH(QString, box);
  createWindow();
  const QGroupBox* group = window_->findChild<QGroupBox*>(box);
  // Build the style option by hand, as a group box fills it for painting, so the style reports
  // where the frame line and the caption go.
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.textAlignment = group->alignment();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  // Both rectangles are in the group box's own coordinates, the same ones as its children's
  // geometry.
  const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
  const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);

  // Caption top above the frame top, and frame top above caption bottom: the frame line runs
  // through the caption.
  QVERIFY2(caption.top() < frame.top() && frame.top() < caption.bottom(),
           qPrintable(QString("caption %1..%2, frame top %3").arg(caption.top()).arg(caption.bottom()).arg(frame.top())));
  // Inset two pixels on every side, so a control must clear the frame's line as well as lie within
  // it.
  const QRect inside = frame.adjusted(2, 2, -2, -2);  // within the two-pixel line
  // Only direct children: the box's labels, edits, the model list and the load button, including
  // Edit1 at top 17.
  for (const QWidget* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
}

void Form203Test::decimalSeparatorOfLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<char>("separator");
  // The locale's decimal separator when it is an ASCII character.
  QTest::newRow("full stop (en_US)") << "en_US" << '.';
  QTest::newRow("comma (de_DE)") << "de_DE" << ',';
  // A separator outside ASCII cannot be written into a char, so the full stop is used.
  QTest::newRow("not ASCII (fa_IR), falls back to a full stop") << "fa_IR" << '.';
}

void Form203Test::decimalSeparatorOfLocale() {
  QFETCH(QString, locale);
  QFETCH(char, separator);
  QCOMPARE(decimalSeparatorOf(QLocale(locale)), separator);
}

// A region that writes a comma (de_DE): the table, a file, reads as anywhere
// else; every number the window shows and the sheet it writes take the comma,
// the same sheet as the command line's with that separator.
void Form203Test::commaRegionReadsTheTableAndWritesItsComma() {
  // The table file is read the same way whatever the region.
  writeTable(kTable);
  startWindow(decimalSeparatorOf(QLocale(u"de_DE"_s)));
  QCOMPARE(errors_, QStringList{});
  QStringList listed;
  for (int i = 0; i < window_->ComboBox1->count(); ++i) listed << window_->ComboBox1->itemText(i);
  QCOMPARE(listed, kModels);
  QCOMPARE(window_->Memo1->toPlainText(), QString());
  QStringList texts, expected;
  for (const QString& edit : kAllEdits) texts << window_->findChild<QLineEdit*>(edit)->text();
  // `text` is a copy, so kDefaultTexts stays unchanged; "2.4" becomes "2,4".
  for (QString text : kDefaultTexts) expected << text.replace(u'.', u',');
  // The first model's other five deck fields equal the defaults, so only Is differs from them.
  expected[13] = u"178,84"_s;  // Is of the first model; its other five are the defaults
  QCOMPARE(texts, expected);
  // The fields in the order of kFieldInfo, where Is comes straight after the span, unlike the
  // widget numbering.
  const QStringList editsInFieldOrder{"Edit1", "Edit2", "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",
                                      "Edit14", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};
  // The command line is built from the window's own texts, so both reports start from the same
  // numbers.
  std::vector<std::string> args{"--decimal-separator=,"};
  for (std::size_t i = 0; i < deckslab::kFieldCount; ++i)
    args.push_back("--" + std::string(deckslab::kFieldInfo[i].name) + "=" +
                   window_->findChild<QLineEdit*>(editsInFieldOrder[qsizetype(i)])->text().toStdString());

  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{});
  std::ostringstream sheet, ignored;
  // The command writes the same sheet to `sheet`; its other output is discarded, and a return of 0
  // means it succeeded.
  QCOMPARE(deckslab::runReportCommand(args, sheet, ignored), 0);
  // The report area's text lacks the final newline that the command writes, so one is added before
  // comparing.
  QCOMPARE(window_->Memo1->toPlainText() + u'\n', QString::fromStdString(sheet.str()));
  QVERIFY(reportLines().contains(u"楼板跨度 L=2,400 (m)"_s));
}

// --- the error display ------------------------------------------------------------

void Form203Test::handlerErrorsReachTheDisplay_data() {
  // Each row throws something different from inside a handler.
  QTest::addColumn<std::function<void()>>("failure");
  QTest::addColumn<QString>("boxText");

  using deckslab::Error;
  using deckslab::ErrorKind;
  // The library's own error type: its message gets a full stop appended.
  QTest::newRow("message ending in a letter gets a full stop")
      << std::function<void()>([] { throw Error(ErrorKind::ZeroDivide, "Floating point division by zero"); })
      << "Floating point division by zero.";
  QTest::newRow("message ending in a full stop gets no second one")
      << std::function<void()>([] { throw std::runtime_error("Stopped."); }) << "Stopped.";
  QTest::newRow("message ending in a Chinese character gets a full stop")
      << std::function<void()>([] { throw std::runtime_error("载入失败"); }) << u"载入失败."_s;
  // A thrown value that is no std::exception has no message of its own, so the box shows a fixed
  // text.
  QTest::newRow("not a std::exception: a message of our own")
      << std::function<void()>([] { throw 42; }) << "Unexpected error.";
}

// A handler connected through connectHandler: its exception stops it at
// the throw, goes to the display, and never reaches Qt's event dispatch.
void Form203Test::handlerErrorsReachTheDisplay() {
  QFETCH(std::function<void()>, failure);
  QFETCH(QString, boxText);

  // A bare button outside any window: connectHandler is checked on its own.
  QPushButton button;
  QStringList steps;
  connectHandler(&button, &QPushButton::clicked, &button, [&] {
    steps << "before";
    failure();
    steps << "after";
  });
  // Each click records "before" and stops at the throw, so "after" never appears.
  button.click();
  // The second click shows the connection survived the first exception.
  button.click();  // the connection still works after an error

  QCOMPARE(errors_, (QStringList{boxText, boxText}));
  QCOMPARE(steps, (QStringList{"before", "before"}));
}

// --- start-up -------------------------------------------------------------------

void Form203Test::startUp_data() {
  QTest::addColumn<bool>("hasFile");
  QTest::addColumn<QByteArray>("table");
  // "%1" is replaced by the table file's canonical path before the comparison.
  QTest::addColumn<QStringList>("errors");  // %1: the table file's full path
  QTest::addColumn<QStringList>("deckFields");
  QTest::addColumn<QStringList>("models");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<QString>("report");

  const QString missing = "Cannot open file \"%1\". No such file or directory.";
  // Two identical errors: one from the load when the window is created and one from the load on
  // its first show.
  QTest::newRow("no table file: two identical errors, default texts")
      << false << QByteArray() << QStringList{missing, missing} << kDefaultDeckFields << QStringList{} << -1 << "";
  // A FIFO would block the load, and the window would never appear.
  const QString fifo = "Cannot open file \"%1\". 这是管道（FIFO），不是普通文件.";
  QTest::newRow("a FIFO as the table file: two errors saying so, default texts")
      << true << QByteArray("(fifo)") << QStringList{fifo, fifo} << kDefaultDeckFields << QStringList{} << -1 << "";
  QTest::newRow("valid table: first listed model chosen, report empty")
      << true << kTable << QStringList{} << kEntry0Fields << kModels << 0 << "";
  // An empty file loads without error and lists nothing.
  QTest::newRow("empty table: empty list, zeros from the spare row")
      << true << QByteArray() << QStringList{} << QStringList{"0", "0", "0", "0", "0", "0"} << QStringList{} << -1 << "";
  const QString badNumber = "'x' is not a valid floating point value.";
  QTest::newRow("bad number in line 2: names read so far, once per load")
      << true << QByteArray("0,First,1,2,3,4,5,6\n1,Second,1.2,x,75,56,15,58\n2,Third,1,2,3,4,5,6\n")
      << QStringList{badNumber, badNumber} << kDefaultDeckFields << QStringList{} << -1
      << "First\nSecond\nFirst\nSecond";
}

void Form203Test::startUp() {
  QFETCH(bool, hasFile);
  QFETCH(QByteArray, table);
  QFETCH(QStringList, errors);
  QFETCH(QStringList, deckFields);
  QFETCH(QStringList, models);
  QFETCH(int, chosen);
  QFETCH(QString, report);

  // A named pipe in place of the file, made with owner-only permissions.
  if (table == "(fifo)") {
    QCOMPARE(mkfifo(QFile::encodeName(workDir_->filePath("SECTION.TXT")).constData(), 0600), 0);
    // SIGALRM's default action ends the process, so a load blocked on the pipe stops the suite
    // after 60 seconds instead of hanging it.
    alarm(60);  // a load that waits on the FIFO fails here rather than hanging the suite
  } else if (hasFile) {
    writeTable(table);
  }
  // The messages name the canonical path, so the expected path is built from the folder's
  // canonical form; a temporary folder may sit behind a symbolic link.
  const QString tablePath = QDir(QFileInfo(workDir_->path()).canonicalFilePath()).filePath("SECTION.TXT");
  errors.replaceInStrings("%1", tablePath);

  createWindow();
  // Half the expected errors come before the show: with two errors one, with none none.
  QCOMPARE(errors_, errors.mid(0, errors.size() / 2));  // the load on creation
  window_->show();
  // The first show adds the other half.
  QCOMPARE(errors_, errors);  // and the one on the first show

  QCOMPARE(this->deckFields(), deckFields);
  QCOMPARE(window_->Edit5->text(), "80");
  QStringList listed;
  for (int i = 0; i < window_->ComboBox1->count(); ++i) listed << window_->ComboBox1->itemText(i);
  QCOMPARE(listed, models);
  QCOMPARE(window_->ComboBox1->currentIndex(), chosen);
  QCOMPARE(window_->Memo1->toPlainText(), report);
  // Cancels the pending alarm once the checks have passed.
  alarm(0);
}

// --- the calculate button -------------------------------------------------------

void Form203Test::calculationShownInReportArea_data() {
  QTest::addColumn<char>("separator");
  QTest::addColumn<QVariantMap>("fields");
  QTest::addColumn<QString>("spanLine");

  // The default section with Is 100 gives the full 94-line sheet.
  QTest::newRow("full stop separator, Is 100") << '.' << QVariantMap{{"Edit14", "100"}} << u"楼板跨度 L=2.400 (m)"_s;
  // Under a comma separator every decimal default must be rewritten with a comma; a text with a
  // full stop is rejected, as "2,4" is under a full stop in the failure test.
  QTest::newRow("comma separator, Is 100")
      << ',' << QVariantMap{{"Edit14", "100"}, {"Edit6", "1,2"}, {"Edit7", "2,4"}, {"Edit8", "1,5"},
                            {"Edit9", "1,5"},   {"Edit10", "2,5"}, {"Edit12", "11,9"}}
      << u"楼板跨度 L=2,400 (m)"_s;
}

void Form203Test::calculationShownInReportArea() {
  QFETCH(char, separator);
  QFETCH(QVariantMap, fields);
  QFETCH(QString, spanLine);

  // With no table file the start-up errors are expected; clearing them leaves only the
  // calculation's errors.
  startWindow(separator);
  errors_.clear();  // no table file: the start-up loads failed
  setFields(fields);
  // A text typed by the user, which the report replaces.
  window_->Memo1->setPlainText("typed by the user");

  // The second press shows the new report replacing the old one rather than adding to it.
  for (int press = 0; press < 2; ++press) {  // the second report replaces the first
    QTest::mouseClick(window_->Button1, Qt::LeftButton);
    QCOMPARE(errors_, QStringList{});
    const QStringList lines = reportLines();
    QCOMPARE(lines.size(), 94);
    QCOMPARE(lines.first(), u"压型钢板组合楼板计算"_s);
    QCOMPARE(lines.at(5), spanLine);
    QCOMPARE(lines.last(), u"v<[v], 使用阶段挠度满足规范要求"_s);
  }
}

void Form203Test::failedCalculationLeavesWindowUsable_data() {
  QTest::addColumn<QVariantMap>("fields");
  QTest::addColumn<QString>("error");
  // Any other value is the number of lines written before the failure.
  QTest::addColumn<int>("reportLines");  // -1: the report area is unchanged

  // Ec 0 divides by zero before the report area is cleared, so the previous text stays.
  QTest::newRow("Ec 0: fails before the report is cleared")
      << QVariantMap{{"Edit13", "0"}, {"Edit14", "100"}} << "Floating point division by zero." << -1;
  // Under a full stop separator "2,4" is not a number, and reading it fails first.
  QTest::newRow("span not a number: fails before the report is cleared")
      << QVariantMap{{"Edit7", "2,4"}} << "'2,4' is not a valid floating point value." << -1;
  // TK 0 fails after 38 lines; the text ends in a newline, so the last split element is empty.
  QTest::newRow("TK 0: fails after the construction stage is written")
      << QVariantMap{{"Edit6", "0"}, {"Edit14", "100"}} << "Floating point division by zero." << 38;
}

void Form203Test::failedCalculationLeavesWindowUsable() {
  QFETCH(QVariantMap, fields);
  QFETCH(QString, error);
  QFETCH(int, reportLines);

  startWindow();
  errors_.clear();
  const QString previousReport = "the previous report";
  window_->Memo1->setPlainText(previousReport);
  setFields(fields);

  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  QCOMPARE(errors_, QStringList{error});
  if (reportLines < 0) {
    QCOMPARE(window_->Memo1->toPlainText(), previousReport);
  } else {
    const QStringList lines = this->reportLines();
    QCOMPARE(lines.size(), reportLines);
    QCOMPARE(lines.first(), u"压型钢板组合楼板计算"_s);
    QCOMPARE(lines.last(), "");
  }
  // A failed run leaves every field as typed.
  for (auto it = fields.begin(); it != fields.end(); ++it)  // the fields keep their texts
    QCOMPARE(window_->findChild<QLineEdit*>(it.key())->text(), it.value().toString());

  // The next press with good fields runs afresh.
  for (int i = 0; i < kAllEdits.size(); ++i) window_->findChild<QLineEdit*>(kAllEdits[i])->setText(kDefaultTexts[i]);
  window_->Edit14->setText("100");
  QTest::mouseClick(window_->Button1, Qt::LeftButton);
  // The good run writes the full sheet again.
  QCOMPARE(this->reportLines().size(), 94);
  // Still only the first run's error: the good run adds none.
  QCOMPARE(errors_.size(), 1);
}

// --- keys -------------------------------------------------------------------------

void Form203Test::enterAndEscapePressNothing_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  // Neither Return nor Escape presses a button or closes the window from these controls.
  QTest::newRow("Return in a field") << "Edit7" << int(Qt::Key_Return);
  QTest::newRow("Enter (keypad) in a field") << "Edit7" << int(Qt::Key_Enter);
  QTest::newRow("Escape in a field") << "Edit7" << int(Qt::Key_Escape);
  QTest::newRow("Return in the model list") << "ComboBox1" << int(Qt::Key_Return);
  QTest::newRow("Escape in the report area") << "Memo1" << int(Qt::Key_Escape);
  QTest::newRow("Escape on the focused calculate button") << "Button1" << int(Qt::Key_Escape);
}

void Form203Test::enterAndEscapePressNothing() {
  QFETCH(QString, focus);
  QFETCH(int, key);

  // A table gives the list entries, so Return in the list has something it could choose.
  writeTable(kTable);
  startWindow();
  QSignalSpy calculate(window_->Button1, &QPushButton::clicked);
  QSignalSpy load(window_->Button2, &QPushButton::clicked);
  // Snapshot of the fields, report, list, choice and geometry before the key.
  const QStringList before = visibleState();

  QWidget* target = window_->findChild<QWidget*>(focus);
  target->setFocus();
  // The key goes straight to the chosen control.
  QTest::keyClick(target, Qt::Key(key));

  QCOMPARE(calculate.count(), 0);
  QCOMPARE(load.count(), 0);
  // Nothing a user can see has changed, the window's place and size included.
  QCOMPARE(visibleState(), before);
  QVERIFY(window_->isVisible());
  QCOMPARE(errors_, QStringList{});
}

void Form203Test::enterPressesTheFocusedButton_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::newRow("Return on 计算") << "Button1" << int(Qt::Key_Return);
  QTest::newRow("Enter (keypad) on 计算") << "Button1" << int(Qt::Key_Enter);
  // Space already pressed a focused push button; Return and Enter now do the same.
  QTest::newRow("Space on 计算, as before") << "Button1" << int(Qt::Key_Space);
  QTest::newRow("Return on 载入表格") << "Button2" << int(Qt::Key_Return);
}

void Form203Test::enterPressesTheFocusedButton() {
  QFETCH(QString, focus);
  QFETCH(int, key);

  writeTable(kTable);
  startWindow();
  // With Is 100 the calculation passes and writes the full sheet.
  window_->Edit14->setText("100");
  auto* button = window_->findChild<QPushButton*>(focus);
  QSignalSpy pressed(button, &QPushButton::clicked);
  // The other button, which the key must not press.
  QSignalSpy other(focus == "Button1" ? window_->Button2 : window_->Button1, &QPushButton::clicked);
  button->setFocus();
  QTest::keyClick(button, Qt::Key(key));

  QCOMPARE(pressed.count(), 1);
  QCOMPARE(other.count(), 0);
  QCOMPARE(errors_, QStringList{});
  // Only the calculate button writes a report; the load button reloads the table.
  if (focus == "Button1") QCOMPARE(reportLines().size(), 94);  // the sheet of the fields
}

// --- the load button ------------------------------------------------------------

void Form203Test::loadButton_data() {
  QTest::addColumn<bool>("removeFile");
  QTest::addColumn<QStringList>("errors");  // %1: the table file's full path
  QTest::addColumn<QStringList>("deckFields");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<QString>("report");

  // A reload puts entry 0's fields back over the typed 999, chooses entry 0 and empties the
  // report.
  QTest::newRow("reload: report emptied, first entry chosen again")
      << false << QStringList{} << kEntry0Fields << 0 << "";
  // When the file is gone, the fields of entry 1 chosen by Down stay, along with the typed 999,
  // the choice and the report.
  QTest::newRow("file gone: one error, nothing changed")
      << true << QStringList{"Cannot open file \"%1\". No such file or directory."}
      << QStringList{"999", "20", "90", "51", "0.9", "60.5"} << 1 << "the previous report";
}

void Form203Test::loadButton() {
  QFETCH(bool, removeFile);
  QFETCH(QStringList, errors);
  QFETCH(QStringList, deckFields);
  QFETCH(int, chosen);
  QFETCH(QString, report);

  writeTable(kTable);
  startWindow();
  // Down on the closed list chooses entry 1 and fills its deck fields.
  QTest::keyClick(window_->ComboBox1, Qt::Key_Down);
  // A field the user changes after choosing.
  window_->Edit1->setText("999");
  window_->Memo1->setPlainText("the previous report");
  // The relative path reaches the table, since the test runs in its work folder.
  if (removeFile) QVERIFY(QFile::remove("SECTION.TXT"));
  // The error names the canonical path.
  errors.replaceInStrings("%1", QDir(QFileInfo(workDir_->path()).canonicalFilePath()).filePath("SECTION.TXT"));

  QTest::mouseClick(window_->Button2, Qt::LeftButton);

  QCOMPARE(errors_, errors);
  QCOMPARE(this->deckFields(), deckFields);
  QCOMPARE(window_->ComboBox1->count(), kModels.size());
  QCOMPARE(window_->ComboBox1->currentIndex(), chosen);
  QCOMPARE(window_->Memo1->toPlainText(), report);
}

// --- the model list ---------------------------------------------------------------

void Form203Test::modelListChoice_data() {
  QTest::addColumn<QString>("how");  // "keys", "mouse" or "program"
  QTest::addColumn<QList<int>>("keys");
  QTest::addColumn<int>("entry");  // for "mouse" and "program"
  QTest::addColumn<int>("chosen");
  QTest::addColumn<QStringList>("deckFields");

  QTest::newRow("user: Down") << "keys" << QList<int>{Qt::Key_Down} << -1 << 1 << kEntry1Fields;
  // Down, Down, Up passes through entries 1 and 2 and back to 1; the fields end at entry 1.
  QTest::newRow("user: every arrow step selects (Down, Down, Up)")
      << "keys" << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << -1 << 1 << kEntry1Fields;
  QTest::newRow("user: End") << "keys" << QList<int>{Qt::Key_End} << -1 << 2 << kEntry2Fields;
  QTest::newRow("user: mouse on the third entry") << "mouse" << QList<int>{} << 2 << 2 << kEntry2Fields;
  // A choice made by the program moves the index but leaves entry 0's fields, so only user choices
  // fill them.
  QTest::newRow("program: third entry, fields untouched") << "program" << QList<int>{} << 2 << 2 << kEntry0Fields;
}

void Form203Test::modelListChoice() {
  QFETCH(QString, how);
  QFETCH(QList<int>, keys);
  QFETCH(int, entry);
  QFETCH(int, chosen);
  QFETCH(QStringList, deckFields);

  writeTable(kTable);
  startWindow();
  // hc, Edit5, is not a deck field; a choice must leave its 99.
  window_->Edit5->setText("99");  // a selection writes only the six deck fields
  QComboBox* list = window_->ComboBox1;

  if (how == "keys") {
    list->setFocus();
    for (int key : keys) QTest::keyClick(list, Qt::Key(key));
  } else if (how == "mouse") {
    list->showPopup();
    QAbstractItemView* view = list->view();
    // QTRY_VERIFY polls until the list shows or the default timeout ends.
    QTRY_VERIFY(view->isVisible());
    // The centre of the wanted row, in the viewport's coordinates.
    const QPoint centre = view->visualRect(list->model()->index(entry, 0)).center();
    // The mouse moves onto the row first, as a user's does, so the highlight sits there at the
    // click.
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    // A click on a row closes the list.
    QTRY_VERIFY(!view->isVisible());
  } else {
    list->setCurrentIndex(entry);
  }

  QCOMPARE(list->currentIndex(), chosen);
  QCOMPARE(this->deckFields(), deckFields);
  QCOMPARE(window_->Edit5->text(), "99");
  QCOMPARE(errors_, QStringList{});
}

void Form203Test::modelListShowsEightRowsOf16PixelsAndScrolls() {
  QByteArray table;
  for (int line = 0; line <= 12; ++line) table += QByteArray::number(line) + ",M" + QByteArray::number(line) + ",1,2,3,4,5,6\n";
  writeTable(table);
  startWindow();
  QComboBox* list = window_->ComboBox1;
  QCOMPARE(list->count(), 12);

  list->showPopup();
  QAbstractItemView* view = list->view();
  QTRY_VERIFY(view->isVisible());
  // Each row is 16 pixels high.
  QCOMPARE(view->visualRect(list->model()->index(0, 0)).height(), 16);
  // The visible area is 8 rows of 16 pixels, 128 pixels.
  QCOMPARE(view->viewport()->height(), 8 * 16);
  // Twelve entries against eight rows, so a scroll bar shows.
  QVERIFY(view->verticalScrollBar()->isVisible());  // the other four are a scroll away
  list->hidePopup();
}

void Form203Test::openModelListKeyStepsChoose_data() {
  QTest::addColumn<QList<int>>("keys");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<int>("isChanges");  // how often Edit14 changed: once per step to another entry
  QTest::addColumn<QStringList>("deckFields");

  QTest::newRow("Down") << QList<int>{Qt::Key_Down} << 1 << 1 << kEntry1Fields;
  // Is changes on every step: 178.84 to 60.5 to 95 to 60.5, three changes.
  QTest::newRow("Down, Down, Up: every step") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1 << 3
                                              << kEntry1Fields;
  QTest::newRow("End") << QList<int>{Qt::Key_End} << 2 << 1 << kEntry2Fields;
  // With three entries, Page Down reaches the last one.
  QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << 2 << 1 << kEntry2Fields;
  // Home on entry 0 stays there, so Is never changes.
  QTest::newRow("Home on the first entry: no step") << QList<int>{Qt::Key_Home} << 0 << 0 << kEntry0Fields;
}

// With the list open, each key step chooses its entry and runs the
// selection; Escape then closes the list and keeps the choice.
void Form203Test::openModelListKeyStepsChoose() {
  QFETCH(QList<int>, keys);
  QFETCH(int, chosen);
  QFETCH(int, isChanges);
  QFETCH(QStringList, deckFields);

  writeTable(kTable);
  startWindow();
  QComboBox* list = window_->ComboBox1;
  QAbstractItemView* view = openModelList();
  QVERIFY(view->isVisible());
  // The spy starts after the list opens, so only key steps count.
  QSignalSpy isChanged(window_->Edit14, &QLineEdit::textChanged);

  for (int key : keys) QTest::keyClick(view, Qt::Key(key));
  QVERIFY(view->isVisible());
  QCOMPARE(list->currentIndex(), chosen);
  QCOMPARE(this->deckFields(), deckFields);
  QCOMPARE(isChanged.count(), isChanges);

  // Escape closes the list but keeps the entry reached by the keys.
  QTest::keyClick(view, Qt::Key_Escape);
  QTRY_VERIFY(!view->isVisible());
  QCOMPARE(list->currentIndex(), chosen);
  QCOMPARE(this->deckFields(), deckFields);
  QCOMPARE(errors_, QStringList{});
}

void Form203Test::openModelListHoverChoosesNothing() {
  writeTable(kTable);
  startWindow();
  QComboBox* list = window_->ComboBox1;
  QAbstractItemView* view = openModelList();
  QVERIFY(view->isVisible());

  // Hover over entries 1 and 2 in turn without clicking.
  for (int entry : {1, 2}) QTest::mouseMove(view->viewport(), view->visualRect(list->model()->index(entry, 0)).center());
  // The view's highlight is at row 2 while the list's choice stays at entry 0, with its fields.
  QCOMPARE(view->currentIndex().row(), 2);  // the highlight follows the mouse
  QCOMPARE(list->currentIndex(), 0);
  QCOMPARE(this->deckFields(), kEntry0Fields);
  list->hidePopup();
}

// A field filled by a selection shows the start of a text longer than the
// box, and a field keeps a pasted text of any length whole.
void Form203Test::fieldTextsShowFromTheirStartAtAnyLength() {
  // The fifth column is hs, so Edit4 receives a text longer than its box.
  writeTable("0,First,1,2,3,4,5,6\n1,Deep,1.2,178.84,100.123456789012,56,15,58\n");
  startWindow();
  QLineEdit* hs = window_->Edit4;
  QCOMPARE(hs->text(), "100.123456789012");
  QVERIFY(hs->fontMetrics().horizontalAdvance(hs->text()) > hs->width());  // longer than the box
  // The cursor at 0 keeps the start of the text in view.
  QCOMPARE(hs->cursorPosition(), 0);
  QCOMPARE(window_->Edit14->cursorPosition(), 0);

  // 100,000 characters, more than QLineEdit's default maximum length of 32767, so the check holds
  // only where each edit's limit is larger.
  const QString pasted(100'000, u'7');
  // Every line edit of the window, all fourteen fields.
  for (QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
    edit->clear();
    edit->insert(pasted);  // what a paste does
    QCOMPARE(edit->text().size(), pasted.size());
  }
}

// --- the logo ---------------------------------------------------------------------

void Form203Test::logoClickOpensMakerPageAndChangesNothing() {
  writeTable(kTable);
  startWindow();
  const QStringList before = visibleState();

  // The logo is Image2, a label that responds to a click.
  QTest::mouseClick(window_->Image2, Qt::LeftButton);

  // Exactly one link, opened through the recorder installed in init.
  QCOMPARE(openedUrls_, QList<QUrl>{QUrl(QStringLiteral(DECKSLAB_MAKER_URL))});
  // The click changes nothing a user can see.
  QCOMPARE(visibleState(), before);
  QCOMPARE(errors_, QStringList{});
}

// --- the report area's context menu ---------------------------------------------

void Form203Test::loadFactorEntryChangesTheNextRunAndSurvivesARestart_data() {
  QTest::addColumn<char>("separator");
  QTest::addColumn<QVariantMap>("fields");
  QTest::addColumn<QStringList>("defaultLines");  // report lines 20 and 53
  // The default factors are 1.2 and 1.4 and the chosen ones 1.3 and 1.5. Since q1 0.70 = 1.4 ×
  // 0.5, 1.5 × 0.5 gives 0.75; g1 0.68 / 1.2 ≈ 0.567, and 1.3 × 0.567 ≈ 0.74.
  QTest::addColumn<QStringList>("currentLines");  // worked by hand in calculation_run_test.cpp

  QTest::newRow("full stop separator")
      << '.' << QVariantMap{{"Edit14", "100"}} << QStringList{"g1=1.2*g1k=0.68 kN/m", "q1=1.4*g1k=0.70 kN/m"}
      << QStringList{"g1=1.3*g1k=0.74 kN/m", "q1=1.5*g1k=0.75 kN/m"};
  QTest::newRow("comma separator: the chosen factors are written with it")
      << ',' << QVariantMap{{"Edit14", "100"}, {"Edit6", "1,2"}, {"Edit7", "2,4"}, {"Edit8", "1,5"},
                            {"Edit9", "1,5"},   {"Edit10", "2,5"}, {"Edit12", "11,9"}}
      << QStringList{"g1=1.2*g1k=0,68 kN/m", "q1=1.4*g1k=0,70 kN/m"}
      << QStringList{"g1=1,3*g1k=0,74 kN/m", "q1=1,5*g1k=0,75 kN/m"};
}

void Form203Test::loadFactorEntryChangesTheNextRunAndSurvivesARestart() {
  QFETCH(char, separator);
  QFETCH(QVariantMap, fields);
  QFETCH(QStringList, defaultLines);
  QFETCH(QStringList, currentLines);
  // The entry is found by its text without its mnemonic.
  const QString entryText = u"荷载分项系数按 GB 55001-2021 (1.3/1.5)"_s;

  // Starts the window afresh, as the user would, and reads the entry and the
  // factored lines of a calculation.
  auto restart = [&] {
    window_.reset();
    startWindow(separator);
    setFields(fields);
  };
  // Null when no entry has that text, so a missing entry shows as a failed check or a crash on the
  // dereference.
  auto entry = [&](QMenu& menu) -> QAction* {
    for (QAction* action : menu.actions())
      if (withoutMnemonic(action->text()) == entryText) return action;
    return nullptr;
  };
  auto calculatedLines = [&] {
    QTest::mouseClick(window_->Button1, Qt::LeftButton);
    const QStringList lines = reportLines();
    return lines.size() == 94 ? QStringList{lines.at(19), lines.at(52)} : QStringList{"(no sheet)"};
  };

  restart();
  // The report area shows the window's own menu rather than Qt's default one.
  QCOMPARE(window_->Memo1->contextMenuPolicy(), Qt::CustomContextMenu);
  {
    // The menu is deleted at the end of the block; the entry is triggered before that.
    const std::unique_ptr<QMenu> menu(window_->createReportMenu());
    bool copyEntry = false;
    for (QAction* action : menu->actions()) copyEntry = copyEntry || action->objectName() == "edit-copy";
    // The standard Copy entry is found by Qt's object name "edit-copy".
    QVERIFY(copyEntry);  // the standard edit entries stay
    QAction* choice = entry(*menu);
    QVERIFY(choice && choice->isCheckable());
    // With fresh settings the entry starts unchecked.
    QVERIFY(!choice->isChecked());
    QCOMPARE(calculatedLines(), defaultLines);
    // Triggering toggles the check and changes the next calculation.
    choice->trigger();
  }
  QCOMPARE(calculatedLines(), currentLines);
  // The choice is written to the settings file below the path set in init.
  QVERIFY(QFile::exists(workDir_->filePath("config/deckslab/deckslab.ini")));

  // After a restart the entry is checked and calculations use the chosen factors.
  restart();
  {
    const std::unique_ptr<QMenu> menu(window_->createReportMenu());
    QVERIFY(entry(*menu)->isChecked());
    QCOMPARE(calculatedLines(), currentLines);
    // A second trigger turns the choice off.
    entry(*menu)->trigger();
  }
  QCOMPARE(calculatedLines(), defaultLines);
  restart();
  const std::unique_ptr<QMenu> menu(window_->createReportMenu());
  // That too survives a restart.
  QVERIFY(!entry(*menu)->isChecked());
}

// --- Qt's own texts ------------------------------------------------------------------

void Form203Test::chineseStandardTextsUnderChineseLocale() {
  // Qt's own Chinese catalogue; without it Qt's texts stay in English.
  const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
  if (!QFile::exists(catalogue)) QSKIP("Qt's Chinese translations (qt6-translations-l10n) are not installed");
  // A null result means no translator was installed. Deleting the translator at the end takes it
  // out of the application again.
  const std::unique_ptr<QTranslator> translator(installQtTranslations(QLocale(QLocale::Chinese, QLocale::China)));
  QVERIFY(translator);

  startWindow();
  const std::unique_ptr<QMenu> menu(window_->Memo1->createStandardContextMenu());
  QStringList entries;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);
  QCOMPARE(entries, (QStringList{u"撤消(&U)"_s, u"重做(&R)"_s, u"剪切(&T)"_s, u"复制(&C)"_s, u"粘贴(&P)"_s,
                                 u"删除"_s, u"全选"_s}));

  // The real error box, closed as soon as it shows.
  setErrorDisplay({});
  QString button;
  // A zero timer runs once the modal box's own event loop runs, while showError is still blocked.
  QTimer::singleShot(0, [&button] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Without a modal box the button text stays empty and the comparison below fails.
    if (!box) return;
    button = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text();
    // Accepting closes the box and lets showError return.
    box->accept();
  });
  showError("Stopped");
  QCOMPARE(button, u"确定"_s);
}

// Defines main, which runs the test object under a QApplication; the slots defined below belong to
// the same class.
DECKSLAB_QT_TEST_MAIN(Form203Test, QApplication)

#include "form203_test.moc"

// --- the report area's context menu ---------------------------------------------

void Form203Test::reportMenuOpensDesignTables_data() {
  QTest::addColumn<bool>("withTable");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QStringList>("commandLine");  // deckslab-report's arguments for the same table

  // The window's texts hc = 100 and LIVE = 3 go with every model; the deck
  // fields come from each model, as choosing it fills them.
  const QStringList listed{"--table=SECTION.TXT", "--hc=100", "--LIVE=3"};
  // With no list, the section comes from the fields, so Is 100 appears among the arguments.
  const QStringList fieldsOnly{"--Is=100", "--hc=100", "--LIVE=3"};
  QTest::newRow("span table, every listed model") << true << u"最大跨度表"_s << listed + QStringList{"--span-table"};
  QTest::newRow("load table, every listed model") << true << u"最大活荷载表"_s << listed + QStringList{"--load-table"};
  QTest::newRow("span table, no list: the fields' section")
      << false << u"最大跨度表"_s << fieldsOnly + QStringList{"--span-table"};
  QTest::newRow("load table, no list: the fields' section")
      << false << u"最大活荷载表"_s << fieldsOnly + QStringList{"--load-table"};
}

// Shift+F10 in the report area opens its menu as the Menu key does, and the
// arrow keys reach every entry that can be chosen: the tables, the choices
// and 补充验算参数… as much as the edit entries.
void Form203Test::shiftF10OpensTheReportMenuWithEveryEntryInReach() {
  startWindow();
  errors_.clear();
  window_->Memo1->setPlainText(u"a report"_s);
  // The window must be active for the key to reach the report area.
  window_->activateWindow();
  window_->Memo1->setFocus();
  QTest::keyClick(window_->Memo1, Qt::Key_F10, Qt::ShiftModifier);
  QMenu* menu = nullptr;
  // The menu opens asynchronously, so the check polls until a popup is active and keeps it in
  // `menu`.
  QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));

  QStringList choosable, reached;
  // Only entries that can be chosen: enabled and not separators.
  for (const QAction* action : menu->actions())
    if (!action->isSeparator() && action->isEnabled()) choosable << withoutMnemonic(action->text());
  // One Down per choosable entry; reaching them in the same order proves none is skipped or
  // reached twice.
  for (qsizetype step = 0; step < choosable.size(); ++step) {
    QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(menu->activeAction());
    reached << withoutMnemonic(menu->activeAction()->text());
  }
  QCOMPARE(reached, choosable);
  for (const QString& entry : {u"最大跨度表"_s, u"最大活荷载表"_s, u"补充验算"_s, u"补充验算参数…"_s})
    QVERIFY2(reached.contains(entry), qPrintable(entry));
  // Escape closes the menu and chooses nothing.
  QTest::keyClick(menu, Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
  QCOMPARE(errors_, QStringList{});
}

void Form203Test::reportMenuOpensDesignTables() {
  QFETCH(bool, withTable);
  QFETCH(QString, entry);
  QFETCH(QStringList, commandLine);

  if (withTable) writeTable(kTable);
  startWindow();
  // Without a table the start-up errors are expected; clearing them leaves only the errors the
  // table run makes.
  errors_.clear();  // without a table, start-up has shown that it cannot open one
  // hc 100, LIVE 3 and Is 100, the values in each row's command line.
  setFields({{"Edit5", "100"}, {"Edit10", "3"}, {"Edit14", "100"}});
  window_->Memo1->setPlainText("the previous report");

  std::unique_ptr<QMenu> menu(window_->createReportMenu());
  const QList<QAction*> actions = menu->actions();
  QStringList texts;
  for (const QAction* action : actions) texts << withoutMnemonic(action->text());
  // The standard edit entries stay first; the two tables follow them, together.
  const qsizetype spanEntry = texts.indexOf(u"最大跨度表"_s);
  // At least five entries come first, the standard edit entries.
  QVERIFY2(spanEntry > 4, qPrintable(texts.join('|')));
  // A separator divides the edit entries from the tables.
  QVERIFY(actions[spanEntry - 1]->isSeparator());
  QCOMPARE(texts.mid(spanEntry, 2), (QStringList{u"最大跨度表"_s, u"最大活荷载表"_s}));
  actions[texts.indexOf(entry)]->trigger();

  // A window of its own, beside the main one, which keeps its sheet.
  auto* tables = window_->findChild<TableWindow*>(u"TableWindow"_s);
  QVERIFY(tables);
  QVERIFY(tables->isWindow());
  QVERIFY(tables->isVisible());
  QVERIFY(!tables->isModal());
  QCOMPARE(tables->windowTitle(), entry);
  QCOMPARE(window_->Memo1->toPlainText(), u"the previous report"_s);
  // The table may still be in progress when trigger returns, so the check polls for up to 30
  // seconds.
  QTRY_VERIFY_WITH_TIMEOUT(tables->table().has_value(), 30000);

  std::vector<std::string> args;
  for (const QString& arg : commandLine) args.push_back(arg.toStdString());
  // CSV from the command, to compare with the window's table rendered the same way.
  args.push_back("--format=csv");
  std::ostringstream expected, ignored;
  QCOMPARE(deckslab::runReportCommand(args, expected, ignored), 0);
  QCOMPARE(QString::fromStdString(deckslab::design::tableCsv(*tables->table())), QString::fromStdString(expected.str()));
  // The thickness field shows the window's hc.
  QCOMPARE(tables->thicknesses->text(), u"100"_s);
  QCOMPARE(errors_, QStringList{});

  // The entry again brings up the same window.
  actions[texts.indexOf(entry)]->trigger();
  // Triggering again reuses the one table window rather than opening another.
  QCOMPARE(window_->findChildren<TableWindow*>().size(), 1);
}

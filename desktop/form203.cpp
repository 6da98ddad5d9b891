#include "desktop/form203.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStringListModel>

#include <array>
#include <string_view>

#include "document/book.h"
#include "resources/pictures.h"
#include "desktop/clickable_label.h"
#include "desktop/error_display.h"
#include "desktop/field_edit.h"
#include "desktop/group_box_frame.h"
#include "desktop/list_row_delegate.h"
#include "desktop/menu_mnemonics.h"
#include "desktop/model_list_view.h"
#include "desktop/report_area.h"
#include "desktop/table_window.h"
#include "desktop/url_opener.h"
#include "desktop/window_font.h"

#ifndef DECKSLAB_MAKER_URL
#error "DECKSLAB_MAKER_URL (the web page the logo opens) is set by the build"
#endif

using deckslab::Field;
using deckslab::kFieldInfo;
using namespace deckslab::desktop;

namespace {

// The layout is in pixels for a 96 dpi display, as the window was designed.
constexpr QSize kClientSize{1050, 585};
constexpr QPoint kScreenPosition{165, 113};
constexpr int kEditLeft = 164;
constexpr QSize kEditSize{87, 22};


// One input field: its edit box, at kEditLeft and `editTop` in its group box,
// and the label in front of it, which sizes itself to its caption.
struct FieldPlace {
  Field field;
  QLineEdit* TForm203::*edit;
  const char* editName;
  QLabel* TForm203::*label;
  const char* labelName;
  int editTop;
  QPoint labelPosition;
};

// In tab order within each group box.
constexpr std::array<FieldPlace, 8> kSectionFields{{
    {Field::B1, &TForm203::Edit1, "Edit1", &TForm203::Label1, "Label1", 17, {34, 26}},
    {Field::B2, &TForm203::Edit2, "Edit2", &TForm203::Label2, "Label2", 43, {34, 52}},
    {Field::B3, &TForm203::Edit3, "Edit3", &TForm203::Label3, "Label3", 69, {34, 78}},
    {Field::hs, &TForm203::Edit4, "Edit4", &TForm203::Label4, "Label4", 95, {34, 103}},
    {Field::hc, &TForm203::Edit5, "Edit5", &TForm203::Label5, "Label5", 121, {34, 129}},
    {Field::TK, &TForm203::Edit6, "Edit6", &TForm203::Label6, "Label6", 146, {34, 155}},
    {Field::L, &TForm203::Edit7, "Edit7", &TForm203::Label7, "Label7", 172, {86, 181}},
    {Field::Is, &TForm203::Edit14, "Edit14", &TForm203::Label14, "Label14", 198, {17, 207}},
}};

constexpr std::array<FieldPlace, 6> kLoadAndMaterialFields{{
    {Field::SDL, &TForm203::Edit8, "Edit8", &TForm203::Label8, "Label8", 17, {43, 26}},
    {Field::CONS, &TForm203::Edit9, "Edit9", &TForm203::Label9, "Label9", 43, {17, 52}},
    {Field::LIVE, &TForm203::Edit10, "Edit10", &TForm203::Label10, "Label10", 69, {34, 78}},
    {Field::fa, &TForm203::Edit11, "Edit11", &TForm203::Label11, "Label11", 95, {34, 103}},
    {Field::fc, &TForm203::Edit12, "Edit12", &TForm203::Label12, "Label12", 121, {26, 129}},
    {Field::Ec, &TForm203::Edit13, "Edit13", &TForm203::Label13, "Label13", 146, {26, 155}},
}};

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

template <typename Control>
Control* createControl(QWidget* parent, const char* name, const QRect& geometry) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

QLabel* createLabel(QWidget* parent, const char* name, const QString& caption, QPoint position) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(position);
  label->adjustSize();
  return label;
}

// Enter (Return or the keypad's) on a focused push button presses it, as
// Space does. It is done here rather than by making the button auto-default,
// which would also draw it as the window's default button and reserve the
// frame for it.
class EnterPressesFocusedButton final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()) return false;
    static_cast<QPushButton*>(watched)->click();
    return true;
  }
};

// A push button that is neither the window's default button nor one that
// becomes default when focused: Enter in a field and Escape press nothing.
// Focused, it is pressed by Space and by Enter.
QPushButton* createButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
  auto* button = createControl<QPushButton>(parent, name, geometry);
  button->setText(caption);
  button->setAutoDefault(false);
  button->setDefault(false);
  button->installEventFilter(new EnterPressesFocusedButton(button));
  return button;
}

QFrame* createSunkenPanel(QWidget* parent, const char* name, const QRect& geometry, int bevelWidth) {
  auto* panel = createControl<QFrame>(parent, name, geometry);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(bevelWidth);
  return panel;
}

// The drop-down list of deck models: not editable, entries in file order,
// eight 16-pixel rows visible.
QComboBox* createModelList(QWidget* parent) {
  auto* box = createControl<QComboBox>(parent, "ComboBox1", {64, 32, 185, 22});
  box->setEditable(false);
  box->setMaxVisibleItems(8);
  // The popup as a list with a scroll bar, not the menu laid over the box
  // that some styles (Fusion among them) show instead; set before the view,
  // which takes its scroll bar policy from it.
  box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // A string-list model replaces all entries in one reset, and a list view
  // with uniform rows lays out a popup of 100,000 entries without measuring
  // each; the box has a fixed width, so it measures no entry either.
  box->setModel(new QStringListModel(box));
  auto* rows = new ModelListView(box);
  rows->setUniformItemSizes(true);
  box->setView(rows);
  rows->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setItemDelegate(new ListRowDelegate(box));
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return box;
}

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QStringList toStringList(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) list.append(QString::fromStdString(text));
  return list;
}

}  // namespace

TForm203::TForm203(deckslab::SectionTable& table, char decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      logic_(*this, table, settings_, decimalSeparator) {
  setObjectName(QStringLiteral("Form203"));
  setWindowTitle(QStringLiteral(u"压型钢板组合楼板(KORVAX)"));
  setWindowIcon(QIcon(deckslab::pictures::kIcon));
  setFixedSize(kClientSize);
  move(kScreenPosition);
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);
  setFont(windowFont());  // before the controls, which inherit it

  createControls();
  orderTabStops();
  createBookActions();
  createInputsActions();
  connectHandlers();
  runHandler([this] { logic_.readSettings(); });
  runHandler([this] { FormCreate(); });
}

void TForm203::createControls() {
  Memo1 = createControl<QPlainTextEdit>(this, "Memo1", {543, 17, 482, 504});
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setTabChangesFocus(true);  // Tab leaves the report area instead of typing a tab
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);  // createReportMenu
  markFailedLines(*Memo1);

  Button1 = createButton(this, "Button1", QStringLiteral(u"计算"), {944, 530, 81, 27});
  noticesLabel_ = createControl<ClickableLabel>(this, "NoticesLabel", {543, 534, 390, 20});
  noticesLabel_->setCursor(Qt::PointingHandCursor);
  noticesLabel_->hide();

  Panel1 = createSunkenPanel(this, "Panel1", {9, 15, 527, 175}, 1);
  // The diagram is drawn unscaled at the top-left; the rest of the area shows
  // the panel behind it.
  Image1 = createControl<QLabel>(Panel1, "Image1", {0, 0, 526, 172});
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(QPixmap(deckslab::pictures::kSectionDiagram));

  GroupBox1 = createControl<QGroupBox>(this, "GroupBox1", {9, 254, 259, 235});
  drawFrameThroughCaption(*GroupBox1);
  GroupBox1->setTitle(QStringLiteral(u"截面参数"));
  createSectionFields();

  GroupBox2 = createControl<QGroupBox>(this, "GroupBox2", {276, 198, 259, 182});
  drawFrameThroughCaption(*GroupBox2);
  GroupBox2->setTitle(QStringLiteral(u"荷载与材料"));
  createLoadAndMaterialFields();

  GroupBox3 = createControl<QGroupBox>(this, "GroupBox3", {276, 388, 259, 101});
  drawFrameThroughCaption(*GroupBox3);
  GroupBox3->setTitle(QStringLiteral(u"压型钢板数据库"));
  createTableControls();

  Panel2 = createSunkenPanel(this, "Panel2", {8, 200, 187, 50}, 2);
  Image2 = createControl<ClickableLabel>(Panel2, "Image2", {2, 2, 183, 46});
  Image2->setPixmap(QPixmap(deckslab::pictures::kLogo));
  Image2->setCursor(Qt::PointingHandCursor);
}

namespace {

void createFields(TForm203& window, QGroupBox* group, const auto& places, char decimalSeparator) {
  for (const FieldPlace& place : places) {
    const auto& info = kFieldInfo[static_cast<std::size_t>(place.field)];
    window.*place.label = createLabel(group, place.labelName, fromUtf8(info.caption), place.labelPosition);
    QLineEdit* edit = createControl<QLineEdit>(group, place.editName, {{kEditLeft, place.editTop}, kEditSize});
    acceptAnyLength(*edit);
    writeFieldText(*edit, QString::fromStdString(deckslab::defaultFieldText(place.field, decimalSeparator)));
    window.*place.edit = edit;
  }
}

}  // namespace

void TForm203::createSectionFields() {
  createFields(*this, GroupBox1, kSectionFields, logic_.decimalSeparator());
}

void TForm203::createLoadAndMaterialFields() {
  createFields(*this, GroupBox2, kLoadAndMaterialFields, logic_.decimalSeparator());
}

void TForm203::createTableControls() {
  Label16 = createLabel(GroupBox3, "Label16", QStringLiteral(u"型号"), {26, 34});
  ComboBox1 = createModelList(GroupBox3);
  Button2 = createButton(GroupBox3, "Button2", QStringLiteral(u"载入表格"), {168, 64, 75, 25});
}

// Tab goes through the window's controls in this order; the panels and
// pictures take no focus.
void TForm203::orderTabStops() {
  QWidget* const chain[] = {Memo1,   Button1,                                             // the window
                            Edit1,   Edit2,  Edit3,  Edit4,  Edit5, Edit6, Edit7, Edit14,  // GroupBox1
                            Edit8,   Edit9,  Edit10, Edit11, Edit12, Edit13,               // GroupBox2
                            ComboBox1, Button2};                                         // GroupBox3
  for (std::size_t i = 1; i < std::size(chain); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm203::connectHandlers() {
  connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // activated, not currentIndexChanged: it is emitted for the user's choices
  // only (a click in the open list, Enter there, and with the list closed
  // each arrow-key step and the wheel), never for an index the program sets.
  connectHandler(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connectModelListSteps();
  connectHandler(Image2, &ClickableLabel::clicked, this, [this] { Image2Click(); });
  connectHandler(noticesLabel_, &ClickableLabel::clicked, this, [this] { showNotices(); });
  connect(Memo1, &QWidget::customContextMenuRequested, this, &TForm203::showReportMenu);
  // Shift+F10 opens the menu as the Menu key does, at the text cursor; X11
  // and Wayland send no context-menu event for it, as Windows does.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), Memo1, nullptr, nullptr, Qt::WidgetShortcut);
  connect(menuKey, &QShortcut::activated, this, [this] { showReportMenu(Memo1->cursorRect().center()); });
}

// --- the report area's context menu -------------------------------------------

QMenu* TForm203::createReportMenu() {
  QMenu* menu = Memo1->createStandardContextMenu();
  const qsizetype standardEntries = menu->actions().size();
  menu->addSeparator();
  addBookEntries(*menu);
  menu->addSeparator();
  addInputsEntries(*menu);
  menu->addSeparator();
  addDesignTableEntries(menu);
  menu->addSeparator();
  addLoadFactorEntry(menu);
  addSupplementaryEntries(menu);
  addMaterialEntry(menu);
  addSupportsEntry(menu);
  giveMnemonics(*menu, standardEntries);
  return menu;
}

void TForm203::showReportMenu(const QPoint& position) {
  QMenu* menu = createReportMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(Memo1->viewport()->mapToGlobal(position));
}

// Checked: the design loads take GB 55001-2021's factors from the next run
// on, and at every later start until unchecked.
void TForm203::addLoadFactorEntry(QMenu* menu) {
  QAction* entry = menu->addAction(QStringLiteral(u"荷载分项系数按 GB 55001-2021 (1.3/1.5)"));
  entry->setCheckable(true);
  entry->setChecked(logic_.loadCode() == deckslab::LoadCode::Gb55001);
  connect(entry, &QAction::toggled, this, [this](bool checked) {
    runHandler([&] { logic_.chooseLoadCode(checked ? deckslab::LoadCode::Gb55001 : deckslab::LoadCode::Gb50009); });
  });
}

// Checked: the block 补充验算 follows the sheet and its checks join the
// tables, from the next run on and at every later start until unchecked.
void TForm203::addSupplementaryEntries(QMenu* menu) {
  QAction* entry = menu->addAction(QStringLiteral(u"补充验算"));
  entry->setCheckable(true);
  entry->setChecked(logic_.supplementaryChosen());
  connect(entry, &QAction::toggled, this, [this](bool checked) { runHandler([&] { logic_.chooseSupplementary(checked); }); });
  connectHandler(menu->addAction(QStringLiteral(u"补充验算参数…")), &QAction::triggered, this,
                 [this] { editSupplementaryInputs(); });
}

// The block's six inputs in one dialog, held by the window logic; an empty
// field is an input not given. Beside each input given stands where its
// value comes from (型号表, 输入文件, 输入), 输入 once edited here.
void TForm203::editSupplementaryInputs() {
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("SupplementaryDialog"));
  dialog.setWindowTitle(QStringLiteral(u"补充验算参数"));
  auto* form = new QFormLayout(&dialog);
  std::array<QLineEdit*, deckslab::kSupplementaryInputCount> edits{};
  deckslab::SupplementaryTexts inputs = logic_.supplementaryInputs();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const deckslab::SupplementaryInputInfo& info = deckslab::kSupplementaryInputInfo[i];
    edits[i] = new QLineEdit(QString::fromStdString(inputs[static_cast<deckslab::SupplementaryInput>(i)]), &dialog);
    const QString name = QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()));
    edits[i]->setObjectName(name);
    const std::string_view source =
        deckslab::window::inputSourceText(logic_.supplementaryInputSource(static_cast<deckslab::SupplementaryInput>(i)));
    auto* sourceLabel = new QLabel(QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())), &dialog);
    sourceLabel->setObjectName(name + QStringLiteral("Source"));
    connect(edits[i], &QLineEdit::textEdited, sourceLabel, [sourceLabel](const QString& text) {
      const std::string_view typed = deckslab::window::inputSourceText(
          text.isEmpty() ? deckslab::window::InputSource::Default : deckslab::window::InputSource::Typed);
      sourceLabel->setText(QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(edits[i]);
    row->addWidget(sourceLabel);
    form->addRow(QString::fromUtf8(info.caption.data(), static_cast<qsizetype>(info.caption.size())), row);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return;
  for (std::size_t i = 0; i < edits.size(); ++i)
    inputs[static_cast<deckslab::SupplementaryInput>(i)] = edits[i]->text().toStdString();
  logic_.setSupplementaryInputs(inputs);
}

void TForm203::addDesignTableEntries(QMenu* menu) {
  connectHandler(menu->addAction(QStringLiteral(u"最大跨度表")), &QAction::triggered, this, [this] { SpanTableClick(); });
  connectHandler(menu->addAction(QStringLiteral(u"最大活荷载表")), &QAction::triggered, this, [this] { LoadTableClick(); });
}

// The open list moves its highlight without touching the box's choice; a
// key step there is a choice all the same, so it is made at once.
void TForm203::connectModelListSteps() {
  auto* rows = static_cast<ModelListView*>(ComboBox1->view());
  connect(rows, &ModelListView::rowSteppedTo, this, [this](int row) {
    runHandler([this, row] {
      ComboBox1->setCurrentIndex(row);
      ComboBox1Change();
    });
  });
}

void TForm203::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first show event arrives before the window is mapped, so the second
  // table load (and its error box) comes before the window appears.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  runHandler([this] { FormShow(); });
}

// --- handlers ---------------------------------------------------------------

void TForm203::FormCreate() { logic_.start(); }

void TForm203::FormShow() { logic_.start(); }

void TForm203::Button1Click() {
  try {
    logic_.calculate();
  } catch (...) {
    followNotices();
    throw;
  }
  followNotices();
}

void TForm203::Button2Click() { logic_.loadProfileTable(deckslab::window::kProfileTableFile); }

void TForm203::ComboBox1Change() { logic_.selectModel(); }

void TForm203::Image2Click() { openUrl(QUrl(QStringLiteral(DECKSLAB_MAKER_URL))); }

void TForm203::SpanTableClick() {
  openTableWindow(deckslab::design::TableKind::Span);
}

void TForm203::LoadTableClick() {
  openTableWindow(deckslab::design::TableKind::Load);
}

// One window per kind of table, opened beside this one, or brought up again
// with the fields' current texts.
void TForm203::openTableWindow(deckslab::design::TableKind kind) {
  auto request = logic_.tableRequest(kind);
  QPointer<TableWindow>& window = tableWindows_[kind == deckslab::design::TableKind::Span ? 0 : 1];
  if (window) {
    window->reset(std::move(request));
  } else {
    window = new TableWindow(std::move(request), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setGeometry(deckslab::desktop::besideGeometry(frameGeometry(), window->size(),
                                                      window->minimumSizeHint().width(),
                                                      screen()->availableGeometry()));
  }
  window->show();
  window->raise();
  window->activateWindow();
}

// --- the window's view ------------------------------------------------------

QLineEdit* TForm203::fieldEdit(Field field) const {
  for (const FieldPlace& place : kSectionFields)
    if (place.field == field) return this->*place.edit;
  for (const FieldPlace& place : kLoadAndMaterialFields)
    if (place.field == field) return this->*place.edit;
  return nullptr;  // unreachable: the two tables hold every field
}

std::string TForm203::fieldText(Field field) const { return fieldEdit(field)->text().toStdString(); }

void TForm203::setFieldText(Field field, const std::string& text) { writeFieldText(*fieldEdit(field), fromStd(text)); }

void TForm203::setModelList(const std::vector<std::string>& models) {
  static_cast<QStringListModel*>(ComboBox1->model())->setStringList(toStringList(models));
  ComboBox1->setCurrentIndex(-1);  // the reset chose entry 0; the load chooses for itself
}

void TForm203::chooseModel(int index) { ComboBox1->setCurrentIndex(index); }

int TForm203::chosenModel() const { return ComboBox1->currentIndex(); }

void TForm203::clearReport() { Memo1->clear(); }

void TForm203::appendReportLines(const std::vector<std::string>& lines) { appendLines(*Memo1, lines); }


std::vector<std::string> TForm203::reportLines() const {
  std::vector<std::string> lines;
  for (const QString& line : deckslab::desktop::reportLines(*Memo1)) lines.push_back(line.toStdString());
  return lines;
}

void TForm203::showReportLine(std::optional<std::size_t> line) { showLine(*Memo1, line); }

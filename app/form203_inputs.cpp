// The window's way to keep a slab's inputs and to sign its book: the project
// dialog, opening and saving an inputs file (inputs/), the last run's input
// notices, and what the book's first page is made from.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "error_display.h"
#include "field_edit.h"
#include "file_dialogs.h"
#include "form203.h"
#include "input_notices.h"
#include "load_factor_setting.h"
#include "project_dialog.h"

using namespace deckslab::app;
namespace inputs = deckslab::inputs;

namespace {

// Qt's "name (patterns);;name (patterns)" form: the second entry lets the user pick a file of any
// name.
const QString kInputsFilter = QStringLiteral(u"deckslab 输入文件 (*.deckslab);;所有文件 (*)");
const QString kInputsFileName = QStringLiteral(u"输入.deckslab");
// The window reads its table from the working directory under this name.
constexpr char kTableFileName[] = "SECTION.TXT";

// The byte count is passed explicitly, so the whole std::string converts, including any embedded
// NUL bytes.
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// With no notices the entry shows no count; with 3 notices it reads "输入提示（3 条）…".
QString noticesEntryText(std::size_t count) {
  return count == 0 ? QStringLiteral(u"输入提示…") : QStringLiteral(u"输入提示（%1 条）…").arg(count);
}

}  // namespace

// The actions are parented to the window, which owns them. They are added to the window so their
// shortcuts work without the menu being open. The notices entry stays disabled until rememberRun
// finds notices.
void TForm203::createInputsActions() {
  projectAction_ = new QAction(QStringLiteral(u"计算书信息…"), this);
  openInputsAction_ = new QAction(QStringLiteral(u"打开输入…"), this);
  openInputsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  saveInputsAction_ = new QAction(QStringLiteral(u"保存输入…"), this);
  saveInputsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  noticesAction_ = new QAction(noticesEntryText(0), this);
  noticesAction_->setEnabled(false);
  addActions({projectAction_, openInputsAction_, saveInputsAction_, noticesAction_});
  connectHandler(projectAction_, &QAction::triggered, this, [this] { editProjectInfo(); });
  connectHandler(openInputsAction_, &QAction::triggered, this, [this] { openInputs(); });
  connectHandler(saveInputsAction_, &QAction::triggered, this, [this] { saveInputs(); });
  connectHandler(noticesAction_, &QAction::triggered, this, [this] { showNotices(); });
}

void TForm203::addInputsEntries(QMenu& menu) {
  // These are the same action objects as the window's, so the text and enabled changes made in
  // rememberRun show in both places.
  menu.addActions({projectAction_, openInputsAction_, saveInputsAction_, noticesAction_});
}

void TForm203::editProjectInfo() { editProject(this, project_); }

void TForm203::openInputs() {
  const QString path = chooseOpenFile(this, QStringLiteral(u"打开输入"), kInputsFilter);
  // An empty path means the dialog was cancelled, and nothing is read.
  if (path.isEmpty()) return;
  applyInputs(inputs::readInputsFile(path.toStdString()));  // a faulty file throws before anything changes
}

// The fields get the file's texts exactly; the model is chosen in the list
// without running the selection, which would overwrite six of them.
void TForm203::applyInputs(const inputs::InputsFile& file) {
  // Only fields the file names are written; a field missing from the file keeps its current text.
  // Project items below follow the same rule.
  for (std::size_t i = 0; i < deckslab::kFieldCount; ++i)
    if (file.fields[i]) writeFieldText(*fieldEdit(static_cast<deckslab::Field>(i)), fromUtf8(*file.fields[i]));
  for (std::size_t i = 0; i < inputs::kProjectItemCount; ++i)
    if (file.project[i]) project_.texts[i] = *file.project[i];
  if (file.model) {
    // The model is matched by its exact text. A name the list does not hold leaves the current
    // selection unchanged.
    const int entry = ComboBox1->findText(fromUtf8(*file.model), Qt::MatchExactly);
    if (entry >= 0) ComboBox1->setCurrentIndex(entry);
  }
  // Factor texts are compared exactly. For example, "1.20"/"1.4" matches neither pair, so it goes
  // to the information box and the stored choice stays as it was.
  if (!file.loadFactors) return;
  const auto& [permanent, variable] = *file.loadFactors;
  if (permanent == "1.2" && variable == "1.4") return chooseCurrentCodeFactors(false);
  if (permanent == "1.3" && variable == "1.5") return chooseCurrentCodeFactors(true);
  showInformation(QStringLiteral(u"打开输入"),
                  QStringLiteral(u"输入文件的荷载分项系数 γG=%1, γQ=%2 不是本窗口可选的 1.2/1.4 或 1.3/1.5，"
                                 u"计算仍按当前选择的分项系数。")
                      .arg(fromUtf8(permanent), fromUtf8(variable)));
}

void TForm203::saveInputs() {
  const QString path = chooseSaveFile(this, QStringLiteral(u"保存输入"), kInputsFileName, kInputsFilter);
  if (path.isEmpty()) return;
  takeLoadFactorSetting();
  inputs::saveInputsFile(path.toStdString(), currentInputs());
  // Reached only when saveInputsFile returns, so a failed save does not change the remembered
  // file.
  rememberSavedFile(path);
}

void TForm203::showNotices() {
  QStringList lines;
  // Each notice gets the "提示：" prefix and takes one line of the box.
  for (const std::string& notice : notices_) lines << QStringLiteral(u"提示：") + fromUtf8(notice);
  showInformation(QStringLiteral(u"输入提示"), lines.join(u'\n'));
}

inputs::InputsFile TForm203::currentInputs() const {
  const deckslab::LoadFactors factors = logic_.loadFactors();
  std::optional<std::string> model;
  // An index of -1 means no model is chosen, so none is written. The table name is recorded only
  // when the list has entries.
  if (ComboBox1->currentIndex() >= 0) model = ComboBox1->currentText().toStdString();
  std::optional<std::string> table;
  if (ComboBox1->count() > 0) table = kTableFileName;
  return inputs::completeInputsFile(logic_.fieldTexts(), project_, {factors.permanent.text, factors.variable.text}, logic_.decimalSeparator(),
                                    model, table);
}

void TForm203::rememberRun() {
  // The snapshot is taken at the run, so field edits made afterwards do not reach the front page.
  // The notices come from the same field texts.
  lastRun_ = currentInputs();
  notices_.clear();
  for (const deckslab::InputNotice& notice : deckslab::inputNotices(logic_.fieldTexts(), logic_.decimalSeparator()))
    notices_.push_back(notice.text);
  noticesAction_->setText(noticesEntryText(notices_.size()));
  noticesAction_->setEnabled(!notices_.empty());
  // The sheet as the run left it; bookFrontPage compares the current text against this to mark a
  // hand-edited sheet.
  programText_ = Memo1->toPlainText();
}

void TForm203::rememberProgramText() {
  // Without a snapshot, bookFrontPage returns nothing until the next run.
  lastRun_.reset();
  programText_ = Memo1->toPlainText();
}

std::optional<inputs::FrontPage> TForm203::bookFrontPage() const {
  if (!lastRun_) return std::nullopt;
  inputs::FrontPage page = inputs::makeFrontPage(*lastRun_, logic_.decimalSeparator());
  page.project = project_;  // entered before or after the run, as it stands now
  // Any difference from the text stored at the run counts as an edit, including an edit that was
  // later typed back the same way.
  page.handEdited = Memo1->toPlainText() != programText_;
  return page;
}

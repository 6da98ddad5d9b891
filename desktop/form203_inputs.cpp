// The window's way to keep a slab's inputs and to sign its book: the project
// dialog, the file choosers for opening and saving an inputs file (inputs/)
// and the last run's input notices. What they hold and decide is the
// window logic's.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "desktop/clickable_label.h"
#include "desktop/error_display.h"
#include "desktop/field_edit.h"
#include "desktop/file_dialogs.h"
#include "desktop/form203.h"
#include "desktop/project_dialog.h"

using namespace deckslab::desktop;
using deckslab::window::noticesEntryText;
using deckslab::window::noticesLabelText;
using deckslab::window::noticesText;
namespace inputs = deckslab::inputs;

namespace {

const QString kInputsFilter = QStringLiteral(u"deckslab 输入文件 (*.deckslab);;所有文件 (*)");
const QString kInputsFileName = QStringLiteral(u"输入.deckslab");
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void TForm203::createInputsActions() {
  projectAction_ = new QAction(QStringLiteral(u"计算书信息…"), this);
  openInputsAction_ = new QAction(QStringLiteral(u"打开输入…"), this);
  openInputsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  saveInputsAction_ = new QAction(QStringLiteral(u"保存输入…"), this);
  saveInputsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  noticesAction_ = new QAction(fromUtf8(noticesEntryText(0)), this);
  noticesAction_->setEnabled(false);
  addActions({projectAction_, openInputsAction_, saveInputsAction_, noticesAction_});
  connectHandler(projectAction_, &QAction::triggered, this, [this] { editProjectInfo(); });
  connectHandler(openInputsAction_, &QAction::triggered, this, [this] { openInputs(); });
  connectHandler(saveInputsAction_, &QAction::triggered, this, [this] { saveInputs(); });
  connectHandler(noticesAction_, &QAction::triggered, this, [this] { showNotices(); });
}

void TForm203::addInputsEntries(QMenu& menu) {
  menu.addActions({projectAction_, openInputsAction_, saveInputsAction_, noticesAction_});
}

void TForm203::editProjectInfo() {
  inputs::ProjectInfo project = logic_.project();
  if (editProject(this, project)) logic_.setProject(project);
}

void TForm203::openInputs() {
  const QString path = chooseOpenFile(this, QStringLiteral(u"打开输入"), kInputsFilter);
  if (path.isEmpty()) return;
  const inputs::InputsFile file = inputs::readInputsFile(path.toStdString());  // a faulty file throws before anything changes
  const auto message = logic_.applyInputs(file);
  if (message) showInformation(QStringLiteral(u"打开输入"), fromUtf8(*message));
}

void TForm203::saveInputs() {
  const QString path = chooseSaveFile(this, QStringLiteral(u"保存输入"), kInputsFileName, kInputsFilter);
  if (path.isEmpty()) return;
  inputs::saveInputsFile(QFile::encodeName(path).toStdString(), logic_.currentInputs());
  rememberSavedFile(path);
}

void TForm203::showNotices() { showInformation(QStringLiteral(u"输入提示"), fromUtf8(noticesText(logic_.notices()))); }

// After a run, failed or not: the notices entry and the label under the
// report count the notices of the run that wrote it.
void TForm203::followNotices() {
  noticesAction_->setText(fromUtf8(noticesEntryText(logic_.notices().size())));
  noticesAction_->setEnabled(!logic_.notices().empty());
  noticesLabel_->setText(fromUtf8(noticesLabelText(logic_.notices().size())));
  noticesLabel_->setVisible(!logic_.notices().empty());
}

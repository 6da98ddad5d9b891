/*
 * Edits the project block in a modal form with one labelled line edit per project item, named by
 * the item's key, and reads the edited texts back on OK. Callers go through editProject, which
 * calls the current editor. That editor is editInDialog until setProjectEditor swaps in another
 * function, which hands back the previous one.
 */
#include "desktop/project_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include <utility>

namespace deckslab::desktop {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool editInDialog(QWidget* parent, inputs::ProjectInfo& project) {
  ProjectDialog dialog(project, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // `project` is only overwritten on OK; after Cancel or closing, the caller's texts stay as they
  // were.
  project = dialog.project();
  return true;
}

// A function-local static, made on first use, is the one slot that both setProjectEditor and
// editProject share.
ProjectEditor& currentEditor() {
  static ProjectEditor editor = editInDialog;
  return editor;
}

}  // namespace

ProjectDialog::ProjectDialog(const inputs::ProjectInfo& project, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral(u"计算书信息"));
  auto* form = new QFormLayout(this);
  for (std::size_t i = 0; i < inputs::kProjectItemCount; ++i) {
    auto* edit = new QLineEdit(fromUtf8(project.texts[i]), this);
    edit->setObjectName(fromUtf8(inputs::kProjectItems[i].key));
    edit->setMinimumWidth(320);
    form->addRow(fromUtf8(inputs::kProjectItems[i].label) + QStringLiteral(u"："), edit);
    edits_[i] = edit;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

inputs::ProjectInfo ProjectDialog::project() const {
  inputs::ProjectInfo project;
  for (std::size_t i = 0; i < inputs::kProjectItemCount; ++i) project.texts[i] = edits_[i]->text().toStdString();
  return project;
}

ProjectEditor setProjectEditor(ProjectEditor editor) {
  // An empty function would throw when called, so it puts the dialog back instead.
  if (!editor) editor = editInDialog;
  return std::exchange(currentEditor(), std::move(editor));
}

bool editProject(QWidget* parent, inputs::ProjectInfo& project) { return currentEditor()(parent, project); }

}  // namespace deckslab::desktop

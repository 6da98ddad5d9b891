#pragma once
// 计算书信息: the project block of the book's first page, entered in a small
// modal dialog with one line per item (objectName: the item's key, e.g.
// "project_name"). The editor is a seam, as the file dialogs are, so window
// tests answer it without a modal dialog.

#include <QDialog>

#include <array>
#include <functional>

#include "inputs/project_info.h"

class QLineEdit;

namespace deckslab::desktop {

class ProjectDialog : public QDialog {
 public:
  ProjectDialog(const inputs::ProjectInfo& project, QWidget* parent);
  inputs::ProjectInfo project() const;  // the texts as they stand

 private:
  std::array<QLineEdit*, inputs::kProjectItemCount> edits_{};
};

// Lets the user edit `project`; true (and `project` changed) on OK.
using ProjectEditor = std::function<bool(QWidget* parent, inputs::ProjectInfo& project)>;
ProjectEditor setProjectEditor(ProjectEditor editor);
bool editProject(QWidget* parent, inputs::ProjectInfo& project);

}  // namespace deckslab::desktop

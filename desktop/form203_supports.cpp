// 支承与配筋…: how the slab is supported, in one dialog of framed groups
// (window/supports_dialog.h). The window logic holds and decides every
// choice; the dialog shows the groups it is given, one control a row, and
// hands back what the controls hold.

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include <vector>

#include "desktop/error_display.h"
#include "desktop/form203.h"
#include "window/supports_dialog.h"

namespace {

using deckslab::window::DialogGroup;
using deckslab::window::DialogRow;

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A row's control, named by its key: a list, a text box, or a line to read.
QWidget* rowControl(const DialogRow& row, QWidget* parent) {
  switch (row.kind) {
    case DialogRow::Kind::List: {
      auto* list = new QComboBox(parent);
      for (const std::string& option : row.options) list->addItem(qText(option));
      list->setCurrentIndex(row.chosen);
      return list;
    }
    case DialogRow::Kind::Text:
      return new QLineEdit(qText(row.text), parent);
    case DialogRow::Kind::Note:
      break;
  }
  auto* note = new QLabel(qText(row.text), parent);
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return note;
}

// The group framed under its caption, its rows in a form; each row's control
// is the buddy of its caption.
QGroupBox* groupBox(const DialogGroup& group, QWidget* parent) {
  auto* box = new QGroupBox(qText(group.caption), parent);
  box->setObjectName(qText(group.key));
  auto* form = new QFormLayout(box);
  for (const DialogRow& row : group.rows) {
    QWidget* control = rowControl(row, box);
    control->setObjectName(qText(row.key));
    form->addRow(qText(row.caption), control);
  }
  return box;
}

// What the group's controls hold now, written into its rows.
void readGroup(const QGroupBox& box, DialogGroup& group) {
  for (DialogRow& row : group.rows) {
    const QString name = qText(row.key);
    if (row.kind == DialogRow::Kind::List) row.chosen = box.findChild<QComboBox*>(name)->currentIndex();
    if (row.kind == DialogRow::Kind::Text) row.text = box.findChild<QLineEdit*>(name)->text().toStdString();
  }
}

}  // namespace

void TForm203::addSupportsEntry(QMenu* menu) {
  deckslab::desktop::connectHandler(menu->addAction(qText(deckslab::window::kSupportsEntry)), &QAction::triggered,
                                    this, [this] { editSupports(); });
}

// 确定 hands every group to the logic; a text that is no number is kept as
// typed, and the next 计算 names it.
void TForm203::editSupports() {
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("SupportsDialog"));
  dialog.setWindowTitle(qText(deckslab::window::kSupportsTitle));
  auto* layout = new QVBoxLayout(&dialog);
  std::vector<DialogGroup> groups = deckslab::window::supportsDialog(logic_);
  std::vector<QGroupBox*> boxes;
  for (const DialogGroup& group : groups) {
    boxes.push_back(groupBox(group, &dialog));
    layout->addWidget(boxes.back());
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // The keyboard starts at the first row, whatever the window system activates.
  if (!groups.empty() && !groups.front().rows.empty())
    boxes.front()->findChild<QWidget*>(qText(groups.front().rows.front().key))->setFocus();
  if (dialog.exec() != QDialog::Accepted) return;
  for (std::size_t i = 0; i < groups.size(); ++i) readGroup(*boxes[i], groups[i]);
  deckslab::window::applySupportsDialog(logic_, groups);
}

// 材料…: the grades of the concrete, the deck steel and the rebar in one
// dialog. The window logic decides what a grade fills; the dialog only
// shows the grades held and hands back the ones chosen.

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <array>

#include "desktop/error_display.h"
#include "desktop/form203.h"
#include "inputs/material_choice.h"

namespace {

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void TForm203::addMaterialEntry(QMenu* menu) {
  deckslab::desktop::connectHandler(menu->addAction(QStringLiteral(u"材料…")), &QAction::triggered, this,
                                    [this] { editMaterials(); });
}

// Each list: （不选）, then the grades in the tables' order; the one held is
// chosen. Beside it, what the grade fills. 确定 hands every list's choice to
// the logic, which fills the fields of a grade that changed.
void TForm203::editMaterials() {
  namespace inputs = deckslab::inputs;
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("MaterialDialog"));
  dialog.setWindowTitle(QStringLiteral(u"材料"));
  auto* form = new QFormLayout(&dialog);
  std::array<QComboBox*, inputs::kMaterialCount> lists{};
  const inputs::MaterialGrades held = logic_.materialGrades();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const auto material = static_cast<inputs::Material>(i);
    const inputs::MaterialInfo& info = inputs::kMaterialInfo[i];
    lists[i] = new QComboBox(&dialog);
    lists[i]->setObjectName(qText(info.key));
    lists[i]->addItem(qText(inputs::kNoGrade), QString());
    for (const std::string_view name : inputs::gradeNames(material)) lists[i]->addItem(qText(name), qText(name));
    lists[i]->setCurrentIndex(std::max(0, lists[i]->findData(QString::fromStdString(held[material]))));
    auto* fills = new QLabel(qText(info.fills), &dialog);
    fills->setObjectName(qText(info.key) + QStringLiteral("Fills"));
    auto* row = new QVBoxLayout;
    row->addWidget(lists[i]);
    row->addWidget(fills);
    form->addRow(qText(info.label), row);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return;
  inputs::MaterialGrades chosen;
  for (std::size_t i = 0; i < lists.size(); ++i)
    chosen[static_cast<inputs::Material>(i)] = lists[i]->currentData().toString().toStdString();
  logic_.chooseMaterials(chosen);
}

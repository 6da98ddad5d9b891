#pragma once
// The main window: the Qt face of the window's logic (window/window_logic.h).
// Each handler is one call of the logic, which moves the texts between the
// controls (the WindowView this window implements) and the core:
//
//   Edit1..Edit14 --Button1Click--> calculate --> Memo1
//   SECTION.TXT --FormCreate, FormShow--> start --> ComboBox1
//               --Button2Click--> loadProfileTable --> ComboBox1
//       --ComboBox1Change--> selectModel --> Edit1 Edit2 Edit3 Edit4 Edit6 Edit14
//
// and out again through the report area's menu (createReportMenu):
//
//   Memo1 --reportLines--> layOutBook (document/) --> printer or PDF file
//         --reportFileText--> text file
//
// Creation and the first show each run the logic's start-up load, so the
// table is read twice before the user can act. Every handler runs through
// runHandler (error_display.h): an error ends the handler, is shown in the
// application's error box, and the window carries on.
//
// The report area's context menu holds its standard edit entries and, below
// them, the program's own: among them the choices of the load factors and
// the block 补充验算, which the logic keeps between sessions in the settings
// file (settings_file.h).

#include <QPointer>
#include <QWidget>

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/fields.h"
#include "inputs/front_page.h"
#include "inputs/inputs_file.h"
#include "inputs/project_info.h"
#include "profiles/section_table.h"
#include "design/table_matrix.h"
#include "desktop/settings_file.h"
#include "window/window_logic.h"
#include "window/window_view.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace deckslab::desktop {
class ClickableLabel;
class TableWindow;
}

class TForm203 : public QWidget, private deckslab::window::WindowView {
  Q_OBJECT

 public:
  // `table` is the program's profile table, alive as long as the program;
  // `decimalSeparator` the one read from the regional settings at start-up.
  // Runs FormCreate before returning, so a table load has happened (or its
  // error has been shown) by the time the window exists.
  TForm203(deckslab::SectionTable& table, char decimalSeparator, QWidget* parent = nullptr);

  // The controls, owned by the window; each also carries its name as its
  // objectName.
  QPlainTextEdit* Memo1;
  QPushButton* Button1;
  QFrame* Panel1;
  QLabel* Image1;
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QLabel* Label3;
  QLineEdit* Edit3;
  QLabel* Label4;
  QLineEdit* Edit4;
  QLabel* Label5;
  QLineEdit* Edit5;
  QLabel* Label6;
  QLineEdit* Edit6;
  QLabel* Label7;
  QLineEdit* Edit7;
  QGroupBox* GroupBox2;
  QLabel* Label8;
  QLineEdit* Edit8;
  QLabel* Label9;
  QLineEdit* Edit9;
  QLabel* Label10;
  QLineEdit* Edit10;
  QLabel* Label11;
  QLineEdit* Edit11;
  QLineEdit* Edit12;
  QLabel* Label12;
  QLabel* Label13;
  QLineEdit* Edit13;
  QLabel* Label14;
  QLineEdit* Edit14;
  QGroupBox* GroupBox3;
  QLabel* Label16;
  QComboBox* ComboBox1;
  QPushButton* Button2;
  QFrame* Panel2;
  deckslab::desktop::ClickableLabel* Image2;

  // The event handlers. Each may throw deckslab::Error; the connections run
  // them through runHandler.
  void Button1Click();     // the calculation run over the fourteen fields
  void Button2Click();     // loads SECTION.TXT from the working directory
  void ComboBox1Change();  // the chosen model's numbers into the six deck fields
  void FormCreate();       // the start-up load of SECTION.TXT
  void Image2Click();      // opens the maker's web page
  void FormShow();         // the start-up load again
  void SpanTableClick();   // the span table of every listed model, in its window beside this one
  void LoadTableClick();   // the load table of every listed model, in its window beside this one

  // The report area's context menu, new at each call; the caller owns it:
  // the standard edit entries, a separator, then the program's own entries.
  QMenu* createReportMenu();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void createSectionFields();
  void createLoadAndMaterialFields();
  void createTableControls();
  void orderTabStops();
  void connectHandlers();
  void addLoadFactorEntry(QMenu* menu);
  void addSupplementaryEntries(QMenu* menu);
  void editSupplementaryInputs();
  // 材料… (form203_materials.cpp): a grade for each material, chosen in one
  // dialog, taken by the logic, which fills the fields.
  void addMaterialEntry(QMenu* menu);
  void editMaterials();
  // 支承与配筋… (form203_supports.cpp): how the slab is supported, the
  // dialog's groups given and taken by the logic (window/supports_dialog.h).
  void addSupportsEntry(QMenu* menu);
  void editSupports();
  void addDesignTableEntries(QMenu* menu);
  void showReportMenu(const QPoint& position);
  void openTableWindow(deckslab::design::TableKind kind);
  void connectModelListSteps();

  QLineEdit* fieldEdit(deckslab::Field field) const;

  // WindowView over the controls.
  std::string fieldText(deckslab::Field field) const override;
  void setFieldText(deckslab::Field field, const std::string& text) override;
  void setModelList(const std::vector<std::string>& models) override;
  void chooseModel(int index) override;
  int chosenModel() const override;
  void clearReport() override;
  void appendReportLines(const std::vector<std::string>& lines) override;
  std::vector<std::string> reportLines() const override;
  void showReportLine(std::optional<std::size_t> line) override;

  // The calculation book (form203_book.cpp): print, export as PDF, save as
  // text, in the report menu and on Ctrl+P and Ctrl+S.
  void createBookActions();
  void addBookEntries(QMenu& menu);
  void printReport();
  void exportReportPdf();
  void saveReportText();
  QAction* printAction_ = nullptr;
  QAction* exportPdfAction_ = nullptr;
  QAction* saveTextAction_ = nullptr;

  // The inputs and the book's first page (form203_inputs.cpp): 计算书信息…,
  // 打开输入… (Ctrl+O), 保存输入… (Ctrl+Shift+S) and 输入提示…, which is
  // enabled when the last run had notices and counts them.
  void createInputsActions();
  void addInputsEntries(QMenu& menu);
  void editProjectInfo();
  void openInputs();
  void saveInputs();
  void showNotices();
  void followNotices();
  QAction* projectAction_ = nullptr;
  QAction* openInputsAction_ = nullptr;
  QAction* saveInputsAction_ = nullptr;
  QAction* noticesAction_ = nullptr;
  deckslab::desktop::ClickableLabel* noticesLabel_ = nullptr;  // under the report area: the count, a click for the list

  deckslab::desktop::SettingsFile settings_;  // before the logic, which keeps its choices there
  deckslab::window::WindowLogic logic_;
  bool shown_ = false;
  // The span table's window and the load table's, while open.
  QPointer<deckslab::desktop::TableWindow> tableWindows_[2];
};

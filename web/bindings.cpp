// The window as a web page: the page's face of the window's logic
// (window/window_logic.h). PageView shows the logic's texts in the page's
// elements, whose ids are the controls' names; each handler bound at the end
// of this file is one call of the logic inside the page's own guard, which
// shows an error in the page's error box.
//
// The table view (#TableView, page.js) shows what the core's table model
// (design/table_matrix.h) and chart writer (chart/) make of the fields: the
// handlers below hand over its texts, colours and SVG, nothing decided here.
// Its tables are computed by a second instance of this module in a Web
// Worker (see the table view below).
//
// page.js wires the elements' events and the report area's menu to these
// handlers, hands over the bytes of a chosen file, and keeps the report area
// (reportArea in page.js: one element per line, failed checks red).
//
// The page has no working directory of its own: the tables live in the
// module's in-memory file system, the sample as SECTION.TXT (put there by
// the build) and a chosen file under its name while it loads, so the load
// reads them exactly as the desktop reads its working directory's file.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/errors.h"
#include "calc/fields.h"
#include "inputs/front_page.h"
#include "inputs/inputs_file.h"
#include "inputs/project_info.h"
#include "calc/report_writer.h"
#include "profiles/section_table.h"
#include "calc/supplementary_inputs.h"
#include "chart/svg_chart.h"
#include "chart/table_charts.h"
#include "design/table_format.h"
#include "design/table_matrix.h"
#include "design/table_request_text.h"
#include "window/settings_store.h"
#include "window/supports_dialog.h"
#include "window/table_view.h"
#include "window/window_logic.h"
#include "window/window_view.h"

#ifndef DECKSLAB_MAKER_URL
#error "DECKSLAB_MAKER_URL (the web page the logo opens) is set by the build"
#endif

using deckslab::Field;
namespace design = deckslab::design;
using emscripten::val;

namespace {

// A chosen table file in the module's file system, for one load.
struct ChosenFile {
  ChosenFile(const std::string& name, const val& bytes)
      : path(std::filesystem::path(name).filename()) {  // browsers give a bare name; never leave the folder
    if (path.empty()) path = deckslab::window::kProfileTableFile;
    if (!bytes.isNull()) {
      const std::string content = bytes.as<std::string>();
      std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));
    }
  }
  ~ChosenFile() { std::filesystem::remove(path, ignored); }
  ChosenFile(const ChosenFile&) = delete;
  ChosenFile& operator=(const ChosenFile&) = delete;

  std::filesystem::path path;
  std::error_code ignored;
};

val element(const char* id) { return val::global("document").call<val>("getElementById", std::string(id)); }
val reportArea() { return val::global("reportArea"); }

// The element of each field, in Field order (the tab order of the desktop
// window), and the label in front of it.
constexpr std::array<const char*, deckslab::kFieldCount> kFieldEdits{
    "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit14",
    "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};
constexpr std::array<const char*, deckslab::kFieldCount> kFieldLabels{
    "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label14",
    "Label8", "Label9", "Label10", "Label11", "Label12", "Label13"};

const char* editOf(Field field) { return kFieldEdits[static_cast<std::size_t>(field)]; }

val toArray(const std::vector<std::string>& texts) {
  val array = val::array();
  for (const std::string& text : texts) array.call<void>("push", text);
  return array;
}

class PageView final : public deckslab::window::WindowView {
 public:
  std::string fieldText(Field field) const override { return element(editOf(field))["value"].as<std::string>(); }
  void setFieldText(Field field, const std::string& text) override { element(editOf(field)).set("value", text); }

  void setModelList(const std::vector<std::string>& models) override {
    val list = element("ComboBox1");
    list.call<void>("replaceChildren");
    val option = val::global("Option");
    for (const std::string& model : models) list.call<void>("add", option.new_(model));
    list.set("selectedIndex", -1);
  }
  void chooseModel(int index) override { element("ComboBox1").set("selectedIndex", index); }
  int chosenModel() const override { return element("ComboBox1")["selectedIndex"].as<int>(); }

  void clearReport() override { reportArea().call<void>("clear"); }
  void appendReportLines(const std::vector<std::string>& lines) override {
    reportArea().call<void>("append", toArray(lines));
  }
  std::vector<std::string> reportLines() const override {
    return emscripten::vecFromJSArray<std::string>(reportArea().call<val>("lines"));
  }
  void showReportLine(std::optional<std::size_t> line) override {
    reportArea().call<void>("showLine", line ? static_cast<int>(*line) : -1);
  }
};

// The application's error box: the dialog "ErrorBox", captioned with the
// application title, one 确定 button, modal. A browser does not stop the
// program while it is open, so the texts of errors that follow (the second
// load at start-up) wait until it is closed and then show one after the other.
std::deque<std::string> waitingErrors;

void showNextError() {
  if (waitingErrors.empty()) return;
  element("ErrorText").set("textContent", waitingErrors.front());
  waitingErrors.pop_front();
  element("ErrorBox").call<void>("showModal");
}

void showError(std::string_view message) {
  waitingErrors.push_back(deckslab::errorBoxText(message));
  if (!element("ErrorBox")["open"].as<bool>()) showNextError();
}

// Runs a handler as the desktop's error display does: an error ends it, is
// shown, and goes no further.
void runHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    showError(deckslab::currentErrorMessage());
  }
}

// The choices the logic keeps between visits, in the browser's storage
// through page.js (readSetting, writeSetting), which keeps each name under
// the page's own key. A browser that keeps no storage (file:// in some,
// private windows) reads nothing and forgets a choice with the page.
class PageSettings final : public deckslab::window::SettingsStore {
 public:
  std::string place() const override { return "浏览器存储"; }
  std::optional<std::string> read(const std::string& name) const override {
    const val value = val::global("readSetting")(name);
    if (value.isNull() || value.isUndefined()) return std::nullopt;
    return value.as<std::string>();
  }
  void write(const std::string& name, const std::string& value) override {
    val::global("writeSetting")(name, value);
  }
};

// The one window of the page, created by FormCreate. It starts with '.';
// the page then sets the separator it follows (SetDecimalComma), which
// rewrites the fields' numbers.
struct PageWindow {
  PageView view;
  deckslab::SectionTable table;
  PageSettings settings;
  deckslab::window::WindowLogic logic{view, table, settings, '.'};
};
std::unique_ptr<PageWindow> window;

// Captions and default texts of the fields, the choices kept from earlier
// visits, then the start-up load of the table the build puts in the
// module's working directory.
void FormCreate() {
  window = std::make_unique<PageWindow>();
  for (std::size_t i = 0; i < deckslab::kFieldCount; ++i) {
    const deckslab::FieldInfo& info = deckslab::kFieldInfo[i];
    element(kFieldLabels[i]).set("textContent", std::string(info.caption));
    element(kFieldEdits[i]).set("value", std::string(info.defaultText));
  }
  runHandler([] { window->logic.readSettings(); });
  runHandler([] { window->logic.start(); });
}

// The second start-up load, as when the desktop window is first shown.
void FormShow() {
  runHandler([] { window->logic.start(); });
}

void Button1Click() {
  runHandler([] { window->logic.calculate(); });
}

// The chosen file goes into the module's file system under its own name
// and is loaded from there, so messages name it. A file the browser could
// not read (no bytes) is not written and fails to open, as a missing one.
void Button2Click(const std::string& fileName, const val& fileBytes) {
  runHandler([&] {
    const ChosenFile file(fileName, fileBytes);
    window->logic.loadProfileTable(file.path);
  });
}

void ComboBox1Change() {
  runHandler([] { window->logic.selectModel(); });
}

void Image2Click() { val::global("window").call<val>("open", std::string(DECKSLAB_MAKER_URL), std::string("_blank")); }

// --- the table view -----------------------------------------------------------

// The page computes its tables in a Web Worker (page.js), a second instance
// of this module: the window's instance takes the request from the fields
// and the lists (TableOpen, TableRequestText) and hands it over as text; the
// worker's computes the table and its chart (WorkerTable, WorkerChart) and
// hands back the texts the view shows. The worker has no elements: its
// functions touch none, and report an error as its message.

// The request the view's lists are applied to, taken from the fields when
// the view opens.
std::optional<design::TableRequest> tableBase;

val cellView(const design::GridMaximum& cell) {
  val view = val::object();
  view.set("text", design::cellText(cell));
  view.set("colour", std::string(design::governingColour(design::colourKey(cell))));
  view.set("tip", design::governingTip(cell));
  return view;
}

val rowsView(const design::TableMatrix& matrix) {
  val rows = val::array();
  for (const design::TableMatrix::Row& row : matrix.rows) {
    val cells = val::array();
    for (const design::GridMaximum& cell : row.cells) cells.call<void>("push", cellView(cell));
    val view = val::object();
    view.set("headings", toArray(row.headings));
    view.set("cells", cells);
    rows.call<void>("push", view);
  }
  return rows;
}

val legendView(const design::TableMatrix& matrix) {
  val legend = val::array();
  for (const std::string& key : design::legendKeys(matrix)) {
    val entry = val::object();
    entry.set("colour", std::string(design::governingColour(key)));
    entry.set("name", std::string(design::checkName(key)));
    legend.call<void>("push", entry);
  }
  return legend;
}

// What the view shows of a computed table, and what its buttons copy and
// export; the lists' texts of the request it was computed for, which a
// cancel puts back.
val tableView(const design::DesignTable& table) {
  const design::TableMatrix& matrix = table.matrix;
  const design::TableRequest& request = table.request;
  val view = val::object();
  view.set("inputs", toArray(design::tableInputLines(request)));
  view.set("rowTitles", toArray(matrix.rowTitles));
  view.set("columns", toArray(matrix.columns));
  view.set("rows", rowsView(matrix));
  view.set("legendTitle", design::legendTitle(matrix));
  view.set("legend", legendView(matrix));
  view.set("tsv", design::matrixTsv(matrix));
  view.set("csv", design::tableCsv(table));
  view.set("thicknesses", design::tableListText(request.thicknesses, request.decimalSeparator));
  view.set("spans", design::tableListText(request.spans, request.decimalSeparator));
  return view;
}

// Opens a table of the fields as they are now: its title and the lists'
// default texts; null after an error.
val TableOpen(bool load) {
  val lists = val::null();
  runHandler([&] {
    const design::TableKind kind = load ? design::TableKind::Load : design::TableKind::Span;
    tableBase = window->logic.tableRequest(kind);
    lists = val::object();
    lists.set("title", std::string(design::tableTitle(kind)));
    lists.set("thicknesses", design::tableListText(tableBase->thicknesses, tableBase->decimalSeparator));
    lists.set("spans", design::tableListText(tableBase->spans, tableBase->decimalSeparator));
  });
  return lists;
}

// The open table with the lists' texts, as the text the worker computes
// from; null after an error (a list item that is not a number), which the
// error box shows.
val TableRequestText(const std::string& thicknesses, const std::string& spans) {
  val text = val::null();
  runHandler([&] {
    if (!tableBase) return;
    text = val(design::tableRequestText(design::withTableLists(*tableBase, thicknesses, spans)));
  });
  return text;
}

// An error the worker reported, in the window's error box.
void ShowError(const std::string& message) { showError(message); }

// The worker's table, kept for the charts of its chosen rows, and the
// request text it was computed from.
std::optional<design::DesignTable> computedTable;
std::string computedRequest;

// Runs `compute` with a control that calls the page's `progress(done,
// total)` after each cell; returns what it returns, or {error: message}.
val reportingErrors(const std::function<val(const design::TableControl&)>& compute, const val& progress) {
  const design::TableControl control{nullptr, [&progress](std::size_t done, std::size_t total) {
                                       progress(static_cast<double>(done), static_cast<double>(total));
                                     }};
  try {
    return compute(control);
  } catch (...) {
    val failed = val::object();
    failed.set("error", deckslab::currentErrorMessage());
    return failed;
  }
}

// In the worker: the table of a request text, as tableView shows it.
val WorkerTable(const std::string& requestText, const val& progress) {
  computedTable.reset();
  return reportingErrors([&](const design::TableControl& control) {
    computedTable = design::computeTable(design::tableRequestOfText(requestText), control);
    computedRequest = requestText;
    return tableView(*computedTable);
  }, progress);
}

// In the worker: the chart of the chosen rows (indexes into the grid; none:
// every row, when they are few enough) of the table of a request text, as
// an SVG document, and the note beside it or in its place. A worker that
// has not computed that table (a spare) computes it first.
val WorkerChart(const std::string& requestText, const val& chosenRows, const val& progress) {
  return reportingErrors([&](const design::TableControl& control) {
    if (!computedTable || computedRequest != requestText) {
      computedTable = design::computeTable(design::tableRequestOfText(requestText), control);
      computedRequest = requestText;
    }
    std::vector<std::size_t> chosen;
    for (const double row : emscripten::vecFromJSArray<double>(chosenRows)) chosen.push_back(static_cast<std::size_t>(row));
    const deckslab::window::ChartPlan plan = deckslab::window::chartPlan(computedTable->matrix.rows.size(), chosen);
    val chart = val::object();
    chart.set("svg", plan.drawn ? deckslab::chart::svgDocument(deckslab::chart::tableChart(*computedTable, plan.rows, control))
                                : std::string());
    chart.set("chartNote", plan.note);
    return chart;
  }, progress);
}

void SetLoadFactors(bool currentCode) {
  runHandler([=] {
    window->logic.chooseLoadCode(currentCode ? deckslab::LoadCode::Gb55001 : deckslab::LoadCode::Gb50009);
  });
}

void SetDecimalComma(bool comma) {
  runHandler([=] { window->logic.setDecimalSeparator(comma ? ',' : '.'); });
}

void SetSupplementary(bool chosen) {
  runHandler([=] { window->logic.chooseSupplementary(chosen); });
}

// The dialog 补充验算参数… in page.js shows one row per input: its name (the
// element's id), its caption with the unit, the text the logic holds and
// where that text came from (型号表, 输入文件, 输入; empty for none given).
val SupplementaryInputs() {
  val rows = val::array();
  const deckslab::SupplementaryTexts& texts = window->logic.supplementaryInputs();
  for (std::size_t i = 0; i < deckslab::kSupplementaryInputCount; ++i) {
    const deckslab::SupplementaryInputInfo& info = deckslab::kSupplementaryInputInfo[i];
    val row = val::object();
    row.set("name", std::string(info.name));
    row.set("caption", std::string(info.caption));
    row.set("text", texts[static_cast<deckslab::SupplementaryInput>(i)]);
    row.set("source", std::string(deckslab::window::inputSourceText(
                          window->logic.supplementaryInputSource(static_cast<deckslab::SupplementaryInput>(i)))));
    row.set("typedSource", std::string(deckslab::window::inputSourceText(deckslab::window::InputSource::Typed)));
    rows.call<void>("push", row);
  }
  return rows;
}

// The dialog's texts in the rows' order, as its OK hands them over.
void SetSupplementaryInputs(const val& textsInOrder) {
  const std::vector<std::string> given = emscripten::vecFromJSArray<std::string>(textsInOrder);
  deckslab::SupplementaryTexts texts;
  for (std::size_t i = 0; i < deckslab::kSupplementaryInputCount && i < given.size(); ++i)
    texts[static_cast<deckslab::SupplementaryInput>(i)] = given[i];
  window->logic.setSupplementaryInputs(texts);
}

// The dialog 材料… in page.js shows one list per material: its key (the
// list's id), its label, what its grade fills, the grades offered (the
// first, （不选）, with the value "") and the grade the logic holds.
val MaterialChoices() {
  namespace inputs = deckslab::inputs;
  val rows = val::array();
  const inputs::MaterialGrades& held = window->logic.materialGrades();
  for (std::size_t i = 0; i < inputs::kMaterialCount; ++i) {
    const auto material = static_cast<inputs::Material>(i);
    const inputs::MaterialInfo& info = inputs::kMaterialInfo[i];
    val row = val::object();
    row.set("key", std::string(info.key));
    row.set("label", std::string(info.label));
    row.set("fills", std::string(info.fills));
    std::vector<std::string> names{std::string(inputs::kNoGrade)};
    for (const std::string_view name : inputs::gradeNames(material)) names.emplace_back(name);
    row.set("names", toArray(names));
    row.set("held", held[material]);
    rows.call<void>("push", row);
  }
  return rows;
}

// The dialog's grades in the rows' order ("" for none), as its OK hands
// them over; the logic fills the fields, or the error box says why not.
void SetMaterialGrades(const val& namesInOrder) {
  runHandler([&] {
    const std::vector<std::string> given = emscripten::vecFromJSArray<std::string>(namesInOrder);
    deckslab::inputs::MaterialGrades grades;
    for (std::size_t i = 0; i < deckslab::inputs::kMaterialCount && i < given.size(); ++i)
      grades[static_cast<deckslab::inputs::Material>(i)] = given[i];
    window->logic.chooseMaterials(grades);
  });
}

using deckslab::window::DialogGroup;
using deckslab::window::DialogRow;

// The dialog 支承与配筋… in page.js: its groups as the logic describes them
// (window/supports_dialog.h), each {key, caption, rows}, each row {key,
// caption, kind: "list", "text" or "note", options, chosen, text}.
val SupportsDialog() {
  val groups = val::array();
  for (const DialogGroup& group : deckslab::window::supportsDialog(window->logic)) {
    val rows = val::array();
    for (const DialogRow& row : group.rows) {
      val shown = val::object();
      shown.set("key", row.key);
      shown.set("caption", row.caption);
      const bool list = row.kind == DialogRow::Kind::List, text = row.kind == DialogRow::Kind::Text;
      shown.set("kind", std::string(list ? "list" : text ? "text" : "note"));
      shown.set("options", toArray(row.options));
      shown.set("chosen", row.chosen);
      shown.set("text", row.text);
      rows.call<void>("push", shown);
    }
    val shown = val::object();
    shown.set("key", group.key);
    shown.set("caption", group.caption);
    shown.set("rows", rows);
    groups.call<void>("push", shown);
  }
  return groups;
}

// The dialog's values as its 确定 hands them over, a list for each group in
// its rows' order: a list's chosen index, a text as typed, null for a line.
void SetSupports(const val& values) {
  runHandler([&] {
    std::vector<DialogGroup> groups = deckslab::window::supportsDialog(window->logic);
    const std::size_t given = values.isArray() ? values["length"].as<std::size_t>() : 0;
    for (std::size_t g = 0; g < groups.size() && g < given; ++g) {
      const val group = values[g];
      if (!group.isArray()) continue;  // a group the page did not show stays as it is
      const std::size_t shown = group["length"].as<std::size_t>();
      for (std::size_t r = 0; r < groups[g].rows.size() && r < shown; ++r) {
        DialogRow& row = groups[g].rows[r];
        const val value = group[r];
        if (row.kind == DialogRow::Kind::List && value.isNumber()) row.chosen = value.as<int>();
        if (row.kind == DialogRow::Kind::Text && value.isString()) row.text = value.as<std::string>();
      }
    }
    deckslab::window::applySupportsDialog(window->logic, groups);
  });
}

std::string ReportFileText() {
  std::string text;
  runHandler([&] { text = window->logic.reportFileText(); });
  return text;
}

std::string FailureMark() { return std::string(deckslab::kFailureMark); }

// --- the inputs and the project block ---------------------------------------

// The six project items in the book's order: [key, label] each, for the
// dialog 计算书信息….
val ProjectItems() {
  val items = val::array();
  for (const auto& item : deckslab::inputs::kProjectItems)
    items.call<void>("push", toArray({std::string(item.key), std::string(item.label)}));
  return items;
}

val ProjectTexts() {
  const auto& texts = window->logic.project().texts;
  return toArray(std::vector<std::string>(texts.begin(), texts.end()));
}

void SetProjectTexts(const val& texts) {
  runHandler([&] {
    const auto given = emscripten::vecFromJSArray<std::string>(texts);
    deckslab::inputs::ProjectInfo project;
    for (std::size_t i = 0; i < project.texts.size() && i < given.size(); ++i) project.texts[i] = given[i];
    window->logic.setProject(project);
  });
}

// A chosen inputs file, read whole before anything changes: a faulty one
// shows the error box naming the file and the line. Returns the message about
// its load factors, empty when there is none.
std::string OpenInputs(const std::string& fileName, const val& fileBytes) {
  std::string message;
  runHandler([&] {
    if (fileBytes.isNull()) throw deckslab::inputs::InputsFileError("Cannot read the inputs file " + fileName);
    const auto file = deckslab::inputs::parseInputsFile(fileBytes.as<std::string>(), fileName);
    message = window->logic.applyInputs(file).value_or("");
  });
  return message;
}

bool CurrentCodeFactorsChosen() { return window->logic.loadCode() == deckslab::LoadCode::Gb55001; }
bool SupplementaryChosen() { return window->logic.supplementaryChosen(); }

// The text of an inputs file of the window as it stands; empty after an
// error (a project item holding a line break), which the error box shows.
std::string InputsFileText() {
  std::string text;
  runHandler([&] { text = deckslab::inputs::inputsFileText(window->logic.currentInputs()); });
  return text;
}

// --- the printed book's first page -----------------------------------------

val frontTableView(const deckslab::inputs::FrontTable& table) {
  val rows = val::array();
  for (const auto& row : table.rows) {
    val shown = val::object();
    shown.set("cells", toArray(row.cells));
    shown.set("fails", row.fails);
    rows.call<void>("push", shown);
  }
  val widths = val::array();
  for (const double share : table.widths) widths.call<void>("push", share);
  val view = val::object();
  view.set("header", toArray(table.header));
  view.set("widths", widths);
  view.set("rows", rows);
  return view;
}

val frontSectionView(const deckslab::inputs::FrontSection& section) {
  val paragraphs = val::array();
  for (const auto& paragraph : section.paragraphs) {
    val shown = val::object();
    shown.set("text", paragraph.text);
    shown.set("emphasised", paragraph.emphasised);
    shown.set("fails", paragraph.fails);
    paragraphs.call<void>("push", shown);
  }
  val view = val::object();
  view.set("heading", section.heading);
  view.set("table", section.table ? frontTableView(*section.table) : val::null());
  view.set("paragraphs", paragraphs);
  return view;
}

// What the printed book shows around the report (page.js fillBook), written
// on `date` (yyyy-MM-dd): null when the report holds no run's sheet, which
// prints as it stands; else the hand-edit note ("" when the report is what
// the run wrote), the first page's sections, the heading before the sheet
// and the signature line for the end of the last page.
val BookFrontPage(const std::string& date) {
  val view = val::null();
  runHandler([&] {
    const auto front = window->logic.bookFrontPage();
    if (!front) return;
    val sections = val::array();
    for (const auto& section : deckslab::inputs::frontPageSections(*front, date))
      sections.call<void>("push", frontSectionView(section));
    view = val::object();
    view.set("handEditedNote", front->handEdited ? std::string(deckslab::inputs::kHandEditedNote) : std::string());
    view.set("sections", sections);
    view.set("sheetHeading", std::string(deckslab::inputs::kSheetHeading));
    view.set("signatureLine", std::string(deckslab::inputs::kSignatureLine));
  });
  return view;
}

std::size_t NoticeCount() { return window->logic.notices().size(); }
std::string NoticesEntryText() { return deckslab::window::noticesEntryText(window->logic.notices().size()); }
std::string NoticesText() { return deckslab::window::noticesText(window->logic.notices()); }
std::string NoticesLabelText() { return deckslab::window::noticesLabelText(window->logic.notices().size()); }

}  // namespace

EMSCRIPTEN_BINDINGS(deckslab_page) {
  emscripten::function("FormCreate", &FormCreate);
  emscripten::function("FormShow", &FormShow);
  emscripten::function("Button1Click", &Button1Click);
  emscripten::function("Button2Click", &Button2Click);
  emscripten::function("ComboBox1Change", &ComboBox1Change);
  emscripten::function("Image2Click", &Image2Click);
  emscripten::function("TableOpen", &TableOpen);
  emscripten::function("TableRequestText", &TableRequestText);
  emscripten::function("ShowError", &ShowError);
  emscripten::function("WorkerTable", &WorkerTable);
  emscripten::function("WorkerChart", &WorkerChart);
  emscripten::function("SetLoadFactors", &SetLoadFactors);
  emscripten::function("SetDecimalComma", &SetDecimalComma);
  emscripten::function("SetSupplementary", &SetSupplementary);
  emscripten::function("SupplementaryInputs", &SupplementaryInputs);
  emscripten::function("SetSupplementaryInputs", &SetSupplementaryInputs);
  emscripten::function("MaterialChoices", &MaterialChoices);
  emscripten::function("SetMaterialGrades", &SetMaterialGrades);
  emscripten::function("SupportsDialog", &SupportsDialog);
  emscripten::function("SetSupports", &SetSupports);
  emscripten::function("ReportFileText", &ReportFileText);
  emscripten::function("FailureMark", &FailureMark);
  emscripten::function("ErrorBoxClose", &showNextError);
  emscripten::function("ProjectItems", &ProjectItems);
  emscripten::function("ProjectTexts", &ProjectTexts);
  emscripten::function("SetProjectTexts", &SetProjectTexts);
  emscripten::function("OpenInputs", &OpenInputs);
  emscripten::function("CurrentCodeFactorsChosen", &CurrentCodeFactorsChosen);
  emscripten::function("SupplementaryChosen", &SupplementaryChosen);
  emscripten::function("InputsFileText", &InputsFileText);
  emscripten::function("NoticeCount", &NoticeCount);
  emscripten::function("BookFrontPage", &BookFrontPage);
  emscripten::function("NoticesEntryText", &NoticesEntryText);
  emscripten::function("NoticesText", &NoticesText);
  emscripten::function("NoticesLabelText", &NoticesLabelText);
}

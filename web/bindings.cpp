// The window as a web page: the handlers of the desktop window (app/form203),
// acting on the page's elements, whose ids are the controls' names.
//
//   Edit1..Edit14 --calculate--> runCalculation (calc/) --> Memo1
//   SECTION.TXT --loadTable--> loadSectionTable (profiles/) --> ComboBox1
//       --chooseModel--> selectionTexts --> Edit1 Edit2 Edit3 Edit4 Edit6 Edit14
//
// page.js only wires the elements' events to the functions bound at the end
// of this file and hands over the bytes of a chosen file. Like the desktop
// window, this side computes nothing itself: it moves texts between the
// elements and the core.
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
#include <string>
#include <string_view>
#include <vector>

#include "calculation_run.h"
#include "errors.h"
#include "fields.h"
#include "section_table.h"

#ifndef DECKSLAB_MAKER_URL
#error "DECKSLAB_MAKER_URL (the web page the logo opens) is set by the build"
#endif

using deckslab::Field;
using emscripten::val;

namespace {

// Where the build puts the sample table.
constexpr char kSampleTable[] = "SECTION.TXT";

// A chosen table file in the module's file system, for one load.
struct ChosenFile {
  ChosenFile(const std::string& name, const val& bytes)
      : path(std::filesystem::path(name).filename()) {  // browsers give a bare name; never leave the folder
    if (path.empty()) path = kSampleTable;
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

// The element of each field, in Field order (the tab order of the desktop
// window), and the label in front of it.
constexpr std::array<const char*, deckslab::kFieldCount> kFieldEdits{
    "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit14",
    "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};
constexpr std::array<const char*, deckslab::kFieldCount> kFieldLabels{
    "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label14",
    "Label8", "Label9", "Label10", "Label11", "Label12", "Label13"};

const char* editOf(Field field) { return kFieldEdits[static_cast<std::size_t>(field)]; }

// The report area Memo1 (a textarea) with the desktop report area's append:
// a line becomes a new last paragraph, and an empty area takes the first line
// as its only paragraph, so its text is the lines joined by "\n".
void appendToMemo(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string text = element("Memo1")["value"].as<std::string>();
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  element("Memo1").set("value", text);
}

void clearMemo() { element("Memo1").set("value", std::string()); }

// A run's report, gathered and shown in one change of the textarea when the
// run ends, whether it completes or fails: the area then holds exactly the
// lines written before a failure, as the desktop's does.
class MemoSink final : public deckslab::ReportSink {
 public:
  void clear() override {
    cleared_ = true;
    lines_.clear();
  }
  void appendLine(std::string_view line) override { lines_.emplace_back(line); }
  void show() const {
    if (cleared_) clearMemo();
    appendToMemo(lines_);
  }

 private:
  bool cleared_ = false;
  std::vector<std::string> lines_;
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

class PageWindow final : private deckslab::TableLoadHost {
 public:
  explicit PageWindow(char decimalSeparator) : decimalSeparator_(decimalSeparator) {}

  // Captions and default texts of the fields, then a load of the table, as
  // the desktop window's creation performs a click of its load button.
  void FormCreate() {
    for (std::size_t i = 0; i < deckslab::kFieldCount; ++i) {
      const deckslab::FieldInfo& info = deckslab::kFieldInfo[i];
      element(kFieldLabels[i]).set("textContent", std::string(info.caption));
      element(kFieldEdits[i]).set("value", std::string(info.defaultText));
    }
    runHandler([this] { load(); });
  }

  // The second load, as when the desktop window is first shown.
  void FormShow() {
    runHandler([this] { load(); });
  }

  void Button1Click() {
    runHandler([this] {
      MemoSink report;
      try {
        deckslab::runCalculation(fieldTexts(), decimalSeparator_, report, deckslab::sheetLoadFactors());
      } catch (...) {
        report.show();
        throw;
      }
      report.show();
    });
  }

  // The chosen file goes into the module's file system under its own name
  // and is loaded from there, so messages name it. A file the browser could
  // not read (no bytes) is not written and fails to open, as a missing one.
  void Button2Click(const std::string& fileName, const val& fileBytes) {
    runHandler([&] {
      const ChosenFile file(fileName, fileBytes);
      load(file.path);
    });
  }

  void ComboBox1Change() {
    runHandler([this] { selectModel(); });
  }

  void Image2Click() { val::global("window").call<val>("open", std::string(DECKSLAB_MAKER_URL), std::string("_blank")); }

 private:
  void load(const std::filesystem::path& file = kSampleTable) {
    try {
      deckslab::loadSectionTable(file, decimalSeparator_, table_, *this);
    } catch (...) {
      showPendingReportLines();  // a failed load leaves the names it read in the report area
      throw;
    }
    showPendingReportLines();
  }

  // The chosen model's numbers into the six deck fields.
  void selectModel() {
    const int chosen = element("ComboBox1")["selectedIndex"].as<int>();
    const auto texts = deckslab::selectionTexts(table_, chosen, decimalSeparator_);
    if (!texts) return;
    for (std::size_t i = 0; i < deckslab::kModelFields.size(); ++i)
      element(editOf(deckslab::kModelFields[i])).set("value", (*texts)[i]);
  }

  deckslab::FieldTexts fieldTexts() const {
    deckslab::FieldTexts texts;
    for (std::size_t i = 0; i < deckslab::kFieldCount; ++i) {
      const auto field = static_cast<Field>(i);
      texts[field] = element(editOf(field))["value"].as<std::string>();
    }
    return texts;
  }

  // TableLoadHost. The names a load reads wait until it ends, as on the
  // desktop: a successful load empties the report area anyway.
  void appendReportLines(const std::vector<std::string>& names) override {
    pendingReportLines_.insert(pendingReportLines_.end(), names.begin(), names.end());
  }
  void clearReport() override {
    pendingReportLines_.clear();
    clearMemo();
  }
  void showPendingReportLines() {
    appendToMemo(pendingReportLines_);
    pendingReportLines_.clear();
  }
  void setModelList(const std::vector<std::string>& models) override {
    val list = element("ComboBox1");
    list.call<void>("replaceChildren");
    val option = val::global("Option");
    for (const std::string& model : models) list.call<void>("add", option.new_(model));
    list.set("selectedIndex", -1);
  }
  void chooseEntry(int index) override {
    val list = element("ComboBox1");
    list.set("selectedIndex", index < list["length"].as<int>() ? index : -1);
  }
  void runSelection() override { selectModel(); }

  deckslab::SectionTable table_;
  const char decimalSeparator_;
  std::vector<std::string> pendingReportLines_;
};

// The one window of the page, created by FormCreate.
std::unique_ptr<PageWindow> window;

// `decimalSeparator`: the browser language's, one ASCII character (page.js).
void FormCreate(const std::string& decimalSeparator) {
  window = std::make_unique<PageWindow>(decimalSeparator.size() == 1 ? decimalSeparator[0] : '.');
  window->FormCreate();
}
void FormShow() { window->FormShow(); }
void Button1Click() { window->Button1Click(); }
void Button2Click(const std::string& fileName, const val& fileBytes) { window->Button2Click(fileName, fileBytes); }
void ComboBox1Change() { window->ComboBox1Change(); }
void Image2Click() { window->Image2Click(); }

}  // namespace

EMSCRIPTEN_BINDINGS(deckslab_page) {
  emscripten::function("FormCreate", &FormCreate);
  emscripten::function("FormShow", &FormShow);
  emscripten::function("Button1Click", &Button1Click);
  emscripten::function("Button2Click", &Button2Click);
  emscripten::function("ComboBox1Change", &ComboBox1Change);
  emscripten::function("Image2Click", &Image2Click);
  emscripten::function("ErrorBoxClose", &showNextError);
}

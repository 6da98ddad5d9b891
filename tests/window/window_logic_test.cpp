// The window's logic driven through a view of plain strings, as a face drives
// it: table loads, the model list, the calculate button, the design tables,
// the load factors and the decimal separator, the inputs files, the notices,
// the book's first page and the deck's supports (支承与配筋…).

#include "window/window_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "calc/check_run.h"
#include "calc/input_notices.h"
#include "numeric/errors.h"
#include "calc/report_writer.h"
#include "design/table_format.h"
#include "tests/calc/random_inputs.h"
#include "window/supports_dialog.h"

namespace deckslab::window {
namespace {

namespace fs = std::filesystem;

// A face without controls: the texts it holds, and where it put the caret.
class FakeView : public WindowView {
 public:
  FakeView() {
    const FieldTexts defaults;
    for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = defaults[static_cast<Field>(i)];
  }

  std::string fieldText(Field field) const override { return fields[static_cast<std::size_t>(field)]; }
  void setFieldText(Field field, const std::string& text) override {
    fields[static_cast<std::size_t>(field)] = text;
    changes.push_back(std::string(kFieldInfo[static_cast<std::size_t>(field)].name) + "=" + text);
  }
  void setModelList(const std::vector<std::string>& list) override {
    models = list;
    chosen = -1;
    changes.push_back("setModelList");
  }
  void chooseModel(int index) override {
    chosen = index;
    changes.push_back("chooseModel " + std::to_string(index));
  }
  int chosenModel() const override { return chosen; }
  void clearReport() override {
    report.clear();
    changes.push_back("clearReport");
  }
  void appendReportLines(const std::vector<std::string>& lines) override {
    report.insert(report.end(), lines.begin(), lines.end());
    std::string change = "appendReportLines";
    for (const std::string& line : lines) change += " " + line;
    changes.push_back(change);
  }
  std::vector<std::string> reportLines() const override { return report; }
  void showReportLine(std::optional<std::size_t> line) override { shownLines.push_back(line); }

  std::string& field(Field f) { return fields[static_cast<std::size_t>(f)]; }
  std::array<std::string, 6> deckFields() const {
    std::array<std::string, 6> texts;
    for (std::size_t i = 0; i < kModelFields.size(); ++i) texts[i] = fieldText(kModelFields[i]);
    return texts;
  }

  std::array<std::string, kFieldCount> fields;
  std::vector<std::string> models;
  int chosen = -1;
  std::vector<std::string> report;
  std::vector<std::optional<std::size_t>> shownLines;
  std::vector<std::string> changes;  // what the logic did to the controls, in order
};

// A store of the kept choices in memory, which can refuse to be read or
// written as a settings file can.
class FakeSettings : public SettingsStore {
 public:
  std::string place() const override { return "设置文件“s.ini”"; }
  std::optional<std::string> read(const std::string& name) const override {
    if (unreadable) throw SettingsStoreError("无法读取设置文件“s.ini”");
    const auto value = values.find(name);
    return value == values.end() ? std::nullopt : std::optional(value->second);
  }
  void write(const std::string& name, const std::string& value) override {
    if (unwritable) throw SettingsStoreError("无法保存设置到“s.ini”");
    values[name] = value;
  }

  std::map<std::string, std::string> values;
  bool unreadable = false;
  bool unwritable = false;
};

// Four lines; the first is never listed.
constexpr char kTable[] =
    "0,FIRST LINE,0.8,119.23,75,56,15,58\n"
    "1,YX75-200-600 t=1.2,1.2,178.84,75,56,15,58\n"
    "2,YX51-250-750,0.9,60.5,51,60,20,90\n";
const std::vector<std::string> kModels{"YX75-200-600 t=1.2", "YX51-250-750"};
const std::array<std::string, 6> kEntry0{"56", "15", "58", "75", "1.2", "178.84"};
const std::array<std::string, 6> kEntry1{"60", "20", "90", "51", "0.9", "60.5"};
const std::array<std::string, 6> kDefaultDeck{"56", "15", "58", "75", "1.2", "0"};

std::vector<std::string> goldenSheet() {
  std::ifstream in(DECKSLAB_SOURCE_DIR "/tests/calc/golden/report_is100.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Makes `folder` the working directory while it lives.
class InWorkingDirectory {
 public:
  explicit InWorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InWorkingDirectory() { fs::current_path(previous_); }
  InWorkingDirectory(const InWorkingDirectory&) = delete;
  InWorkingDirectory& operator=(const InWorkingDirectory&) = delete;

 private:
  fs::path previous_;
};

class WindowLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("deckslab-window-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path writeTable(const std::string& bytes) {
    const fs::path file = folder_ / "SECTION.TXT";
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // The message of the error `handler` throws; empty when it throws none.
  template <typename Handler>
  static std::string errorOf(Handler handler) {
    try {
      handler();
    } catch (const Error& e) {
      return e.message();
    }
    return {};
  }

  FakeView view;
  SectionTable table;
  FakeSettings settings;
  WindowLogic logic{view, table, settings, '.'};
  fs::path folder_;
};

TEST_F(WindowLogicTest, LoadEmptiesTheReportListsTheModelsAndChoosesTheFirst) {
  view.report = {"earlier report"};
  logic.loadProfileTable(writeTable(kTable));
  EXPECT_EQ(view.report, std::vector<std::string>{});
  EXPECT_EQ(view.models, kModels);
  EXPECT_EQ(logic.models(), kModels);
  EXPECT_EQ(view.chosen, 0);
  EXPECT_EQ(view.deckFields(), kEntry0);

  view.chosen = 1;
  logic.selectModel();
  EXPECT_EQ(view.deckFields(), kEntry1);
  EXPECT_EQ(view.field(Field::hc), "80");  // a selection writes the six deck fields only
}

// A load that stops at a bad number hands the names it read to the report,
// after what the area held; list, choice and fields stay as they were. A file
// that does not open adds nothing.
TEST_F(WindowLogicTest, FailedLoadLeavesTheNamesItReadAndNothingElse) {
  logic.loadProfileTable(writeTable(kTable));
  view.chosen = 1;
  logic.selectModel();
  view.report = {"earlier report"};

  const fs::path bad = writeTable("0,First,1,2,3,4,5,6\n1,Second,1.2,x,75,56,15,58\n2,Third,1,2,3,4,5,6\n");
  EXPECT_EQ(errorOf([&] { logic.loadProfileTable(bad); }), "'x' is not a valid floating point value");
  EXPECT_EQ(view.report, (std::vector<std::string>{"earlier report", "First", "Second"}));
  EXPECT_EQ(logic.models(), kModels);
  EXPECT_EQ(view.chosen, 1);
  EXPECT_EQ(view.deckFields(), kEntry1);

  fs::remove(bad);
  EXPECT_NE(errorOf([&] { logic.loadProfileTable(bad); }).find("Cannot open file"), std::string::npos);
  EXPECT_EQ(view.report, (std::vector<std::string>{"earlier report", "First", "Second"}));
}

// What the user sees a load do, in order: the report emptied, the list
// filled, its first entry chosen (none for an empty list) and the chosen
// row's numbers in the six deck fields. A load that stops at a bad number only
// adds the names it read; one that cannot open the file changes nothing.
TEST_F(WindowLogicTest, LoadChangesTheControlsInTheOrderTheUserSeesThem) {
  struct Case {
    const char* condition;
    std::optional<std::string> file;  // none: no file
    bool loads;
    std::vector<std::string> changes;
  };
  const Case cases[] = {
      {"models listed", kTable, true,
       {"clearReport", "setModelList", "chooseModel 0", "B1=56", "B2=15", "B3=58", "hs=75", "TK=1.2", "Is=178.84"}},
      {"one line: nothing listed, none chosen, its own numbers", "0,FIRST LINE,0.8,119.23,75,56,15,58\n", true,
       {"clearReport", "setModelList", "chooseModel -1", "B1=56", "B2=15", "B3=58", "hs=75", "TK=0.8", "Is=119.23"}},
      {"empty file: the blank spare row", "", true,
       {"clearReport", "setModelList", "chooseModel -1", "B1=0", "B2=0", "B3=0", "hs=0", "TK=0", "Is=0"}},
      {"bad number in line 2", "0,First,1,2,3,4,5,6\n1,Second,x\n2,Third,1,2,3,4,5,6\n", false,
       {"appendReportLines First Second"}},
      {"no file", std::nullopt, false, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.condition);
    const fs::path file = writeTable(row.file.value_or(""));
    if (!row.file) fs::remove(file);
    view.changes.clear();
    const std::string error = errorOf([&] { logic.loadProfileTable(file); });
    EXPECT_EQ(view.changes, row.changes);
    EXPECT_EQ(error.empty(), row.loads) << error;
  }
}

// The start-up load reads the working directory's table, as 载入表格 does.
TEST_F(WindowLogicTest, StartLoadsTheTableOfTheWorkingDirectory) {
  writeTable(kTable);
  const InWorkingDirectory inFolder(folder_);
  logic.start();
  EXPECT_EQ(view.models, kModels);
  EXPECT_EQ(view.chosen, 0);
  EXPECT_EQ(view.deckFields(), kEntry0);

  fs::remove(folder_ / "SECTION.TXT");
  EXPECT_EQ(errorOf([&] { logic.start(); }),
            "Cannot open file \"" + (fs::current_path() / "SECTION.TXT").string() + "\". No such file or directory");
  EXPECT_EQ(view.models, kModels);
}

// A failed shorter reload can leave the list longer than the table: choosing
// an entry past its end copies nothing.
TEST_F(WindowLogicTest, ChoiceWithoutARowCopiesNothing) {
  logic.loadProfileTable(writeTable(kTable));
  EXPECT_FALSE(errorOf([&] { logic.loadProfileTable(writeTable("0,N0,x\n")); }).empty());
  view.chosen = 1;  // row 2, gone from the table the failed load resized to two rows
  logic.selectModel();
  EXPECT_EQ(view.deckFields(), kEntry0);
}

TEST_F(WindowLogicTest, CalculationWritesTheSheetAndShowsTheTopWhenNothingFails) {
  view.field(Field::Is) = "100";
  view.report = {"typed by the user"};
  logic.calculate();
  EXPECT_EQ(view.report, goldenSheet());
  EXPECT_EQ(view.shownLines, (std::vector<std::optional<std::size_t>>{std::nullopt}));
}

// With LIVE = 10 the only failed check is the elastic deck stress, near the
// sheet's end: that line is the one shown.
TEST_F(WindowLogicTest, CalculationShowsTheFirstFailedCheck) {
  view.field(Field::Is) = "100";
  view.field(Field::LIVE) = "10";
  logic.calculate();
  ASSERT_EQ(view.shownLines.size(), 1u);
  ASSERT_TRUE(view.shownLines[0]);
  const std::size_t shown = *view.shownLines[0];
  ASSERT_LT(shown, view.report.size());
  EXPECT_GT(shown, 80u);
  EXPECT_EQ(view.report[shown], "s2>fa, 不满足规范要求★★★");
  for (std::size_t i = 0; i < shown; ++i) EXPECT_FALSE(marksFailure(view.report[i])) << i;
}

// A run that fails before the report is cleared leaves the area as it was,
// and shows that text's first failure; one that fails later leaves the lines
// it wrote, and shows theirs.
TEST_F(WindowLogicTest, FailedCalculationShowsTheFirstFailureOfWhatItLeft) {
  view.report = {"previous", "s1>fc, 不满足规范要求★★★", "end"};
  view.field(Field::Ec) = "0";
  EXPECT_EQ(errorOf([&] { logic.calculate(); }), "Floating point division by zero");
  EXPECT_EQ(view.report, (std::vector<std::string>{"previous", "s1>fc, 不满足规范要求★★★", "end"}));
  EXPECT_EQ(view.shownLines.back(), std::optional<std::size_t>(1));

  view.field(Field::Ec) = "28000";
  view.field(Field::Is) = "100";
  view.field(Field::TK) = "0";
  EXPECT_EQ(errorOf([&] { logic.calculate(); }), "Floating point division by zero");
  EXPECT_EQ(view.report.size(), 38u);
  EXPECT_EQ(view.report.front(), "压型钢板组合楼板计算");
  EXPECT_EQ(view.shownLines.back(), firstFailedLine(view.report));
}

struct FactorCase {
  char separator;
  LoadCode code;
  const char* g1Line;  // report line 20
  const char* tableLine;  // a table's inputs: the factors it runs with
};

class WindowLogicFactors : public WindowLogicTest, public ::testing::WithParamInterface<FactorCase> {};

// The sheet's factors print with a point under any separator; the chosen
// GB 55001-2021 factors print with the window's separator.
TEST_P(WindowLogicFactors, ChosenFactorsReachTheNextRun) {
  const FactorCase c = GetParam();
  logic.setDecimalSeparator(c.separator);
  view.field(Field::Is) = "100";
  logic.chooseLoadCode(c.code);
  logic.calculate();
  ASSERT_GE(view.report.size(), 20u);
  EXPECT_EQ(view.report[19], c.g1Line);
  const std::vector<std::string> lines = design::tableInputLines(logic.tableRequest(design::TableKind::Load));
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.tableLine), lines.end());
}

INSTANTIATE_TEST_SUITE_P(, WindowLogicFactors,
                         ::testing::Values(FactorCase{'.', LoadCode::Gb50009, "g1=1.2*g1k=0.68 kN/m", "荷载分项系数 γG = 1.2，γQ = 1.4"},
                                           FactorCase{'.', LoadCode::Gb55001, "g1=1.3*g1k=0.74 kN/m", "荷载分项系数 γG = 1.3，γQ = 1.5"},
                                           FactorCase{',', LoadCode::Gb50009, "g1=1.2*g1k=0,68 kN/m", "荷载分项系数 γG = 1.2，γQ = 1.4"},
                                           FactorCase{',', LoadCode::Gb55001, "g1=1,3*g1k=0,74 kN/m", "荷载分项系数 γG = 1,3，γQ = 1,5"}));

// Switching the separator rewrites the fields that read as numbers, so the
// default texts still compute, and leaves any other text as typed.
TEST_F(WindowLogicTest, NewDecimalSeparatorRewritesTheFieldsThatAreNumbers) {
  logic.loadProfileTable(writeTable(kTable));
  view.field(Field::Is) = "100";
  view.field(Field::SDL) = "1,5x";
  logic.setDecimalSeparator(',');
  EXPECT_EQ(view.field(Field::TK), "1,2");
  EXPECT_EQ(view.field(Field::L), "2,4");
  EXPECT_EQ(view.field(Field::Ec), "28000");
  EXPECT_EQ(view.field(Field::SDL), "1,5x");
  view.field(Field::SDL) = "1,5";
  logic.calculate();
  EXPECT_EQ(view.report.at(5), "楼板跨度 L=2,400 (m)");

  view.chosen = 1;
  logic.selectModel();  // the table's numbers, written with the new separator
  EXPECT_EQ(view.field(Field::TK), "0,9");
  logic.setDecimalSeparator('.');
  EXPECT_EQ(view.field(Field::TK), "0.9");
}

// The tables take every model of the logic's list, each with its own deck
// numbers, or the fields' own section when there is no list.
TEST_F(WindowLogicTest, DesignTablesCoverTheListedModels) {
  view.field(Field::Is) = "100";
  const design::TableRequest own = logic.tableRequest(design::TableKind::Span);
  ASSERT_EQ(own.slabs.size(), 1u);
  EXPECT_EQ(own.slabs[0].model, "");
  EXPECT_EQ(own.slabs[0].fields[Field::Is], "100");
  EXPECT_FALSE(own.modelsVary);

  logic.loadProfileTable(writeTable(kTable));
  view.models.clear();  // what the face shows is not what the tables read
  const design::TableRequest listed = logic.tableRequest(design::TableKind::Load);
  ASSERT_EQ(listed.slabs.size(), kModels.size());
  for (std::size_t i = 0; i < kModels.size(); ++i) EXPECT_EQ(listed.slabs[i].model, kModels[i]);
  EXPECT_EQ(listed.slabs[0].fields[Field::TK], kEntry0[4]);
  EXPECT_EQ(listed.slabs[1].fields[Field::TK], kEntry1[4]);
  EXPECT_TRUE(listed.modelsVary);
}

// The tables read m and k as the block holds them: the chosen model's own
// let every model bring its own, a typed pair holds for every model.
TEST_F(WindowLogicTest, DesignTablesTakeTheBlocksMAndK) {
  logic.loadProfileTable(writeTable("0,FIRST LINE,0.8,119.23,75,56,15,58\n"
                                    "1,mk,1.2,100,75,56,15,58,184,0.053\n"
                                    "2,none,1.2,100,75,56,15,58\n"));
  logic.chooseSupplementary(true);
  const auto mk = [](const design::TableRequest& r, std::size_t slab) {
    return r.slabs[slab].inputs[SupplementaryInput::m] + "/" + r.slabs[slab].inputs[SupplementaryInput::k];
  };
  const design::TableRequest models = logic.tableRequest(design::TableKind::Span);
  EXPECT_EQ(mk(models, 0), "184/0.053");
  EXPECT_EQ(mk(models, 1), "/");

  SupplementaryTexts typed = logic.supplementaryInputs();
  typed[SupplementaryInput::m] = "1";
  typed[SupplementaryInput::k] = "0.001";
  logic.setSupplementaryInputs(typed);
  const design::TableRequest given = logic.tableRequest(design::TableKind::Span);
  EXPECT_EQ(mk(given, 0), "1/0.001");
  EXPECT_EQ(mk(given, 1), "1/0.001");
  const std::vector<std::string> lines = design::tableInputLines(given);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "含补充验算，各型号的 m、k 为输入值 m = 1、k = 0.001"), lines.end());
}

// A field the table holds fixed that is not a number opens no table.
TEST_F(WindowLogicTest, DesignTableOfABadFixedFieldIsAnError) {
  view.field(Field::Is) = "100";
  view.field(Field::fc) = "abc";
  EXPECT_EQ(errorOf([&] { logic.tableRequest(design::TableKind::Load); }), "混凝土抗压强度fc(MPa) 的 'abc' 不是数值");
}

TEST_F(WindowLogicTest, ReportFileTextEndsEveryLine) {
  EXPECT_EQ(logic.reportFileText(), "");
  view.report = {"第一行", "", "s1>fc, 不满足规范要求★★★"};
  EXPECT_EQ(logic.reportFileText(), "第一行\n\ns1>fc, 不满足规范要求★★★\n");
}


// An opened file sets the fields to its texts exactly, even where they do
// not read as numbers; its model is chosen without running the selection,
// which would overwrite the deck fields with the table's numbers.
TEST_F(WindowLogicTest, OpenedInputsSetTheFieldsExactlyAndChooseTheModelOnly) {
  logic.loadProfileTable(writeTable(kTable));
  const inputs::InputsFile file = inputs::parseInputsFile(
      "TK= 0.80 \nhc=85\nIs=abc\nmodel=YX51-250-750\nproject_name=示例办公楼\nchecker=李工\n", "a.deckslab");
  EXPECT_EQ(logic.applyInputs(file), std::nullopt);
  EXPECT_EQ(view.field(Field::TK), " 0.80 ");
  EXPECT_EQ(view.field(Field::hc), "85");
  EXPECT_EQ(view.field(Field::Is), "abc");
  EXPECT_EQ(view.field(Field::B1), kEntry0[0]);  // not in the file: as it was, not entry 1's 60
  EXPECT_EQ(view.chosen, 1);
  EXPECT_EQ(logic.project()[inputs::ProjectItem::Name], "示例办公楼");
  EXPECT_EQ(logic.project()[inputs::ProjectItem::Checker], "李工");

  // A model the list does not hold chooses none, and says so; a key the
  // file does not give leaves what it sets: here the block's choice and ft.
  logic.chooseSupplementary(true);
  SupplementaryTexts block;
  block[SupplementaryInput::ft] = "1.43";
  logic.setSupplementaryInputs(block);
  const auto message = logic.applyInputs(inputs::parseInputsFile("model=YX-none\nk=0.053\n", "b.deckslab"));
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("YX-none"), std::string::npos);
  EXPECT_EQ(view.chosen, -1);
  EXPECT_FALSE(logic.currentInputs().model);
  EXPECT_TRUE(logic.supplementaryChosen());
  block[SupplementaryInput::k] = "0.053";
  EXPECT_EQ(logic.supplementaryInputs(), block);
  logic.applyInputs(inputs::parseInputsFile("supplementary=off\n", "c.deckslab"));
  EXPECT_FALSE(logic.supplementaryChosen());
}

// The inputs and the book name a model only while the deck fields hold its
// numbers (read as numbers: 56.0 is 56); edited after the choice, neither
// the file nor page 1 names one.
TEST_F(WindowLogicTest, ModelIsNamedOnlyWhileTheFieldsHoldIt) {
  logic.loadProfileTable(writeTable(kTable));
  view.chosen = 1;
  logic.selectModel();
  view.field(Field::B1) = "60.0";
  EXPECT_EQ(logic.currentInputs().model, std::optional<std::string>(kModels[1]));
  logic.calculate();
  EXPECT_EQ(logic.bookFrontPage()->model, kModels[1]);

  view.field(Field::TK) = "0.95";
  EXPECT_FALSE(logic.currentInputs().model);
  EXPECT_EQ(inputs::inputsFileText(logic.currentInputs()).find("model="), std::string::npos);
  logic.calculate();
  EXPECT_EQ(logic.bookFrontPage()->model, "—");
  EXPECT_FALSE(logic.bookFrontPage()->staleNote);

  // A message for both an unknown model and a pair of factors not offered.
  const auto message =
      logic.applyInputs(inputs::parseInputsFile("model=TK095\nload_factors=1.35,1.4\n", "t.deckslab"));
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("TK095"), std::string::npos);
  EXPECT_NE(message->find("1.35"), std::string::npos);
}

struct OpenedFactorsCase {
  const char* pair;
  LoadCode start;
  LoadCode chosen;  // afterwards
  bool message;
};

class WindowLogicOpenedFactors : public WindowLogicTest, public ::testing::WithParamInterface<OpenedFactorsCase> {};

// The window offers two pairs; a file with another keeps the choice, and the
// message names the file's pair.
TEST_P(WindowLogicOpenedFactors, OpenedPairChoosesTheFactorsOrSaysItCannot) {
  const OpenedFactorsCase c = GetParam();
  logic.chooseLoadCode(c.start);
  const auto message =
      logic.applyInputs(inputs::parseInputsFile(std::string("load_factors=") + c.pair + "\n", "f.deckslab"));
  EXPECT_EQ(logic.loadCode(), c.chosen);
  ASSERT_EQ(message.has_value(), c.message);
  if (message) {
    const std::string pair = c.pair;
    const std::string g = pair.substr(0, pair.find(',')), q = pair.substr(pair.find(',') + 1);
    EXPECT_NE(message->find("γG=" + g + ", γQ=" + q), std::string::npos) << *message;
  }
}

INSTANTIATE_TEST_SUITE_P(, WindowLogicOpenedFactors,
                         ::testing::Values(OpenedFactorsCase{"1.2,1.4", LoadCode::Gb55001, LoadCode::Gb50009, false},
                                           OpenedFactorsCase{"1.3,1.5", LoadCode::Gb50009, LoadCode::Gb55001, false},
                                           OpenedFactorsCase{"1.35,1.4", LoadCode::Gb50009, LoadCode::Gb50009, true},
                                           OpenedFactorsCase{"1.3,1.5", LoadCode::Gb55001, LoadCode::Gb55001, false},
                                           OpenedFactorsCase{"1.2,1.5", LoadCode::Gb55001, LoadCode::Gb55001, true},
                                           // a pair is its code's by value, however it is written
                                           OpenedFactorsCase{"1.30,1.50", LoadCode::Gb50009, LoadCode::Gb55001, false},
                                           OpenedFactorsCase{"1.2,1.40", LoadCode::Gb55001, LoadCode::Gb50009, false}));

// What the window holds, saved and opened in a fresh window, gives the same
// inputs and the same sheet.
TEST_F(WindowLogicTest, SavedInputsOpenToTheSameSheet) {
  logic.loadProfileTable(writeTable(kTable));
  view.chosen = 1;
  logic.selectModel();
  view.field(Field::hc) = "90";  // not one of the model's six: the file still names it
  view.field(Field::LIVE) = "3.50";
  logic.chooseLoadCode(LoadCode::Gb55001);
  logic.chooseSupplementary(true);
  SupplementaryTexts block;
  block[SupplementaryInput::P] = "60";
  block[SupplementaryInput::Pa] = "300";
  block[SupplementaryInput::Pb] = " 100";
  logic.setSupplementaryInputs(block);
  inputs::ProjectInfo project;
  project[inputs::ProjectItem::Member] = "B-1";
  logic.setProject(project);
  const inputs::InputsFile saved = logic.currentInputs();
  EXPECT_EQ(saved.model, std::optional<std::string>("YX51-250-750"));
  EXPECT_EQ(saved.table, std::optional<std::string>("SECTION.TXT"));
  ASSERT_TRUE(saved.loadFactors);
  EXPECT_EQ(saved.loadFactors->permanent.text, "1.3");
  EXPECT_EQ(saved.loadFactors->variable.text, "1.5");
  logic.calculate();

  FakeView otherView;
  WindowLogic other{otherView, table, settings, '.'};
  other.loadProfileTable(writeTable(kTable));
  EXPECT_EQ(other.applyInputs(inputs::parseInputsFile(inputs::inputsFileText(saved), "s.deckslab")), std::nullopt);
  EXPECT_EQ(other.currentInputs(), saved);
  EXPECT_TRUE(other.supplementaryChosen());
  EXPECT_EQ(other.supplementaryInputs(), block);
  other.calculate();
  EXPECT_EQ(otherView.report, view.report);
}

// The notices of the run that wrote the report, with the entry's count; a
// run with none empties them, a run that stops before writing keeps them.
TEST_F(WindowLogicTest, RunKeepsItsNotices) {
  EXPECT_TRUE(logic.notices().empty());
  view.field(Field::Is) = "100";
  view.field(Field::hc) = "45";
  logic.calculate();
  ASSERT_EQ(logic.notices().size(), 1u);  // hc below 50; hs + hc = 120 is deep enough
  EXPECT_NE(logic.notices()[0].find("hc"), std::string::npos);
  EXPECT_EQ(noticesEntryText(logic.notices().size()), "输入提示（1 条）…");
  EXPECT_EQ(noticesText({"a", "b"}), "提示：a\n提示：b");

  view.field(Field::hc) = "80";
  logic.calculate();
  EXPECT_TRUE(logic.notices().empty());
  EXPECT_EQ(noticesEntryText(0), "输入提示…");

  view.field(Field::hc) = "45";
  view.field(Field::Ec) = "0";
  EXPECT_FALSE(errorOf([&] { logic.calculate(); }).empty());
  EXPECT_TRUE(logic.notices().empty());  // of the sheet still shown, with hc 80
}

// The first page belongs to the report while it holds a run's sheet: with
// the run's inputs, the project as it stands, and the hand-edit mark once
// the text differs from what the run wrote.
TEST_F(WindowLogicTest, FrontPageFollowsTheReport) {
  EXPECT_FALSE(logic.bookFrontPage().has_value());
  view.field(Field::Is) = "100";
  view.field(Field::hc) = "45";
  logic.calculate();
  view.field(Field::hc) = "90";  // after the run: the page keeps the run's
  inputs::ProjectInfo project;
  project[inputs::ProjectItem::Designer] = "王工";
  logic.setProject(project);

  auto page = logic.bookFrontPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->fields[Field::hc], "45");
  EXPECT_EQ(page->project, project);
  EXPECT_EQ(page->notices, logic.notices());
  EXPECT_FALSE(page->handEdited);
  EXPECT_FALSE(page->conclusions.rows.empty());

  view.report[3] += " ";
  EXPECT_TRUE(logic.bookFrontPage()->handEdited);
  view.report[3].pop_back();
  EXPECT_FALSE(logic.bookFrontPage()->handEdited);

  EXPECT_FALSE(errorOf([&] { logic.loadProfileTable(folder_ / "missing.txt"); }).empty());
  EXPECT_FALSE(logic.bookFrontPage().has_value());
}

// A 计算 that stops before writing leaves the report, so it leaves the
// record too: page 1 keeps the inputs, conclusions and notices of the run
// whose sheet stands below it, says in red that the window's inputs are not
// those, and names the stopped run's error.
// One run writes the sheet and gives the record its verdicts: on random
// inputs, with the block every other time, a run that wrote the report
// records what a check-only run of the same texts concludes, and the
// notices of those texts.
TEST_F(WindowLogicTest, RecordConcludesAsACheckOnlyRunOfTheSameTexts) {
  std::mt19937_64 random(2024);
  int recorded = 0;
  for (int run = 0; run < 400; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const FieldTexts texts = randomFields(random);
    for (std::size_t i = 0; i < kFieldCount; ++i) view.fields[i] = texts[static_cast<Field>(i)];
    const bool block = run % 2 == 1;
    const SupplementaryTexts inputs = block ? randomInputs(random) : SupplementaryTexts{};
    logic.chooseSupplementary(block);
    logic.setSupplementaryInputs(inputs);
    view.report = {"before the run"};
    errorOf([&] { logic.calculate(); });
    if (view.report == std::vector<std::string>{"before the run"}) continue;  // stopped before writing: no record
    ++recorded;

    const Conclusions expected =
        concludeChecks(runChecks(texts, '.', sheetLoadFactors(), block ? std::optional(inputs) : std::nullopt), '.');
    const auto page = logic.bookFrontPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->conclusions.summary, expected.summary);
    EXPECT_EQ(page->conclusions.error, expected.error);
    ASSERT_EQ(page->conclusions.rows.size(), expected.rows.size());
    for (std::size_t r = 0; r < expected.rows.size(); ++r) {
      const ConclusionRow &got = page->conclusions.rows[r], &want = expected.rows[r];
      EXPECT_EQ(got.name + got.demand + got.limit + got.utilisation + got.verdict,
                want.name + want.demand + want.limit + want.utilisation + want.verdict);
    }
    std::vector<std::string> notices;
    for (const InputNotice& notice : inputNotices(texts, '.')) notices.push_back(notice.text);
    EXPECT_EQ(logic.notices(), notices);
  }
  EXPECT_GT(recorded, 100);
}

struct StoppedRunCase {
  const char* name;
  void (*spoil)(FakeView&, SupplementaryTexts&);
};

class StoppedRunTest : public WindowLogicTest, public ::testing::WithParamInterface<StoppedRunCase> {};

TEST_P(StoppedRunTest, PageOneStaysWithTheSheetBelowIt) {
  SupplementaryTexts block;
  block[SupplementaryInput::m] = "184";
  block[SupplementaryInput::k] = "0.053";
  logic.chooseSupplementary(true);
  logic.setSupplementaryInputs(block);
  view.field(Field::Is) = "100";
  view.field(Field::hc) = "45";  // one notice
  logic.calculate();
  const std::vector<std::string> sheet = view.report;
  const auto before = logic.bookFrontPage();
  ASSERT_TRUE(before);
  EXPECT_FALSE(before->staleNote);

  GetParam().spoil(view, block);
  logic.setSupplementaryInputs(block);
  const std::string error = errorOf([&] { logic.calculate(); });
  ASSERT_FALSE(error.empty());
  ASSERT_EQ(view.report, sheet);  // stopped before clearing

  const auto page = logic.bookFrontPage();
  ASSERT_TRUE(page);
  for (std::size_t i = 0; i < kFieldCount; ++i)
    EXPECT_EQ(page->fields[static_cast<Field>(i)], before->fields[static_cast<Field>(i)]) << i;
  EXPECT_EQ(page->supplementary, before->supplementary);
  EXPECT_EQ(page->conclusions.summary, before->conclusions.summary);
  EXPECT_FALSE(page->conclusions.error);
  EXPECT_EQ(page->notices, before->notices);
  EXPECT_EQ(logic.notices(), before->notices);
  ASSERT_TRUE(page->staleNote);
  EXPECT_TRUE(page->staleNote->starts_with(inputs::kInputsChangedNote));
  EXPECT_NE(page->staleNote->find(error), std::string::npos);
  const auto sections = inputs::frontPageSections(*page, "2026-01-01");
  std::size_t red = 0;
  for (const auto& section : sections)
    for (const auto& paragraph : section.paragraphs)
      if (paragraph.text == *page->staleNote) red += paragraph.fails ? 1 : 100;
  EXPECT_EQ(red, 1u);  // once, in red

  // Putting the inputs back, and a run that writes, end the note.
  SupplementaryTexts good;
  good[SupplementaryInput::m] = "184";
  good[SupplementaryInput::k] = "0.053";
  logic.setSupplementaryInputs(good);
  view.field(Field::L) = before->fields[Field::L];
  view.field(Field::hc) = "45";
  logic.calculate();
  EXPECT_FALSE(logic.bookFrontPage()->staleNote);
}

INSTANTIATE_TEST_SUITE_P(
    , StoppedRunTest,
    ::testing::Values(
        StoppedRunCase{"BlockInputWithLetters", [](FakeView&, SupplementaryTexts& b) { b[SupplementaryInput::m] = "18a4"; }},
        StoppedRunCase{"FieldWithLetters", [](FakeView& v, SupplementaryTexts&) { v.field(Field::L) = "2.4x"; }},
        StoppedRunCase{"FieldNotANumberAndNoticeGone",
                       [](FakeView& v, SupplementaryTexts&) {
                         v.field(Field::hc) = "80";
                         v.field(Field::L) = "abc";
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A run that stops after clearing is recorded like any other: page 1 says it
// stopped, as its partial sheet does. Inputs changed after a run, with no
// run since, are told; the project block is not an input of the run.
TEST_F(WindowLogicTest, PageOneOfAStoppedRunAndOfChangedInputs) {
  view.field(Field::Is) = "100";
  view.field(Field::TK) = "0";
  EXPECT_EQ(errorOf([&] { logic.calculate(); }), "Floating point division by zero");
  auto page = logic.bookFrontPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->fields[Field::TK], "0");
  ASSERT_TRUE(page->conclusions.error);
  EXPECT_NE(page->conclusions.summary.find("计算中止"), std::string::npos);
  EXPECT_FALSE(page->staleNote);

  view.field(Field::TK) = "1.2";
  logic.calculate();
  inputs::ProjectInfo project;
  project[inputs::ProjectItem::Designer] = "王工";
  logic.setProject(project);
  EXPECT_FALSE(logic.bookFrontPage()->staleNote);
  logic.chooseLoadCode(LoadCode::Gb55001);
  EXPECT_EQ(logic.bookFrontPage()->staleNote, std::optional<std::string>(inputs::kInputsChangedNote));
  EXPECT_NE(logic.bookFrontPage()->loadFactors.find("1.2"), std::string::npos);  // the run's, not the choice's
}

}  // namespace
}  // namespace deckslab::window

namespace deckslab::window {
namespace {

// The block follows the sheet only when chosen; choosing a model gives the
// block its m and k (columns 9 and 10), or none when the row has none. With
// m 184, k 0.053 at L = 2.4 the default section's longitudinal shear is
// Vl,Rd = 200*111.230*(184*387.565/(200*600) + 0.053)/1.25 = 11.519 kN.
TEST_F(WindowLogicTest, SupplementaryBlockWhenChosenWithTheModelsMAndK) {
  logic.loadProfileTable(writeTable("0,FIRST LINE,0.8,119.23,75,56,15,58\n"
                                    "1,mk,1.2,100,75,56,15,58,184,0.053\n"
                                    "2,none,1.2,100,75,56,15,58\n"));
  logic.calculate();
  const std::vector<std::string> sheet = view.report;
  EXPECT_EQ(std::find(sheet.begin(), sheet.end(), "(三) 补充验算"), sheet.end());

  logic.chooseSupplementary(true);
  logic.calculate();
  ASSERT_GT(view.report.size(), sheet.size());
  EXPECT_TRUE(std::equal(sheet.begin(), sheet.end(), view.report.begin()));
  EXPECT_NE(std::find(view.report.begin(), view.report.end(), "V=2.087 kN<=Vl,Rd, 满足纵向剪切要求"),
            view.report.end());

  view.chooseModel(1);
  logic.selectModel();
  EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::m], "");
  SupplementaryTexts typed;
  typed[SupplementaryInput::P] = "20";
  logic.setSupplementaryInputs(typed);
  EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::P], "20");
}

}  // namespace
}  // namespace deckslab::window

namespace deckslab::window {
namespace {

// m and k by precedence: default < the model's columns < an inputs file <
// typed. Each case sets m and k its way, then chooses model "mk" (184,
// 0.053) and model "none" in turn; the window's tables take the same texts.
struct ShearBondCase {
  const char* name;
  void (*give)(WindowLogic&);
  std::array<const char*, 2> afterMk;    // m after choosing "mk", then after "none"
  std::array<InputSource, 2> sourceMk;   // m's source likewise
};

void typeM(WindowLogic& logic, const char* text) {
  SupplementaryTexts inputs = logic.supplementaryInputs();
  inputs[SupplementaryInput::m] = text;
  logic.setSupplementaryInputs(inputs);
}

const ShearBondCase kShearBondCases[]{
    {"NothingGiven", [](WindowLogic&) {}, {"184", ""},
     {InputSource::Model, InputSource::Default}},
    {"Typed", [](WindowLogic& l) { typeM(l, "150"); }, {"150", "150"},
     {InputSource::Typed, InputSource::Typed}},
    {"TypedThenEmptied",
     [](WindowLogic& l) {
       typeM(l, "150");
       typeM(l, "");
     },
     {"184", ""}, {InputSource::Model, InputSource::Default}},
    {"FromInputsFile",
     [](WindowLogic& l) {
       EXPECT_EQ(l.applyInputs(inputs::parseInputsFile("m=120\n", "f.deckslab")), std::nullopt);
     },
     {"120", "120"}, {InputSource::InputsFile, InputSource::InputsFile}},
    {"FileThenTyped",
     [](WindowLogic& l) {
       EXPECT_EQ(l.applyInputs(inputs::parseInputsFile("m=120\n", "f.deckslab")), std::nullopt);
       typeM(l, "99");
     },
     {"99", "99"}, {InputSource::Typed, InputSource::Typed}},
};

class ShearBondTest : public WindowLogicTest, public ::testing::WithParamInterface<ShearBondCase> {};

TEST_P(ShearBondTest, ChoosingAModelKeepsWhatWasGiven) {
  logic.loadProfileTable(writeTable("0,FIRST LINE,0.8,119.23,75,56,15,58\n"
                                    "1,none,1.2,100,75,56,15,58\n"
                                    "2,mk,1.2,100,75,56,15,58,184,0.053\n"));
  ASSERT_EQ(logic.supplementaryInputs()[SupplementaryInput::m], "");  // entry 0 has none
  GetParam().give(logic);
  const std::array<int, 2> order{1, 0};  // mk, then none
  for (std::size_t step = 0; step < order.size(); ++step) {
    view.chooseModel(order[step]);
    logic.selectModel();
    EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::m], GetParam().afterMk[step]) << step;
    EXPECT_EQ(logic.supplementaryInputSource(SupplementaryInput::m), GetParam().sourceMk[step]) << step;
    // k is never given here: the model's, or none.
    EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::k], step == 0 ? "0.053" : "") << step;
  }
  // A table takes the model's m for a model row only where nothing was given.
  const design::TableRequest request = logic.tableRequest(design::TableKind::Span);
  ASSERT_EQ(request.slabs.size(), 2u);
  const bool given = GetParam().sourceMk[1] != InputSource::Default;
  EXPECT_EQ(request.slabs[1].inputs[SupplementaryInput::m], given ? GetParam().afterMk[1] : "184");
  EXPECT_EQ(request.slabs[0].inputs[SupplementaryInput::m], GetParam().afterMk[1]);
}

INSTANTIATE_TEST_SUITE_P(, ShearBondTest, ::testing::ValuesIn(kShearBondCases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr char kFactorsKey[] = "loadFactors/gb55001";
constexpr char kBlockKey[] = "report/supplementary";

struct StoredCase {
  const char* name;
  std::map<std::string, std::string> stored;
  bool unreadable;
  LoadCode code;
  bool supplementary;
  std::string message;  // empty: none
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class WindowLogicStoredChoices : public WindowLogicTest, public ::testing::WithParamInterface<StoredCase> {};

// Only the exact "true" and "false" the logic writes count; anything else
// leaves that choice's default and says so, naming the value as it is.
TEST_P(WindowLogicStoredChoices, CountOnlyTheValuesTheLogicWrites) {
  const StoredCase& c = GetParam();
  settings.values = c.stored;
  settings.unreadable = c.unreadable;
  std::string message;
  try {
    logic.readSettings();
  } catch (const SettingsStoreError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(logic.loadCode(), c.code);
  EXPECT_EQ(logic.supplementaryChosen(), c.supplementary);
}

INSTANTIATE_TEST_SUITE_P(
    , WindowLogicStoredChoices,
    ::testing::Values(
        StoredCase{"nothing_stored", {}, false, LoadCode::Gb50009, false, ""},
        StoredCase{"both_true", {{kFactorsKey, "true"}, {kBlockKey, "true"}}, false, LoadCode::Gb55001, true, ""},
        StoredCase{"both_false", {{kFactorsKey, "false"}, {kBlockKey, "false"}}, false, LoadCode::Gb50009, false, ""},
        StoredCase{"factors_upper_case",
                   {{kFactorsKey, "TRUE"}, {kBlockKey, "true"}},
                   false,
                   LoadCode::Gb50009,
                   true,
                   "设置文件“s.ini”中 loadFactors/gb55001 的值“TRUE”无效（应为 true 或 false），荷载分项系数取默认的 1.2/1.4"},
        StoredCase{"block_quoted",
                   {{kFactorsKey, "true"}, {kBlockKey, "\"true\""}},
                   false,
                   LoadCode::Gb55001,
                   false,
                   "设置文件“s.ini”中 report/supplementary 的值“\"true\"”无效（应为 true 或 false），补充验算取默认的不验算"},
        StoredCase{"both_bad_one_with_an_escape",
                   {{kFactorsKey, "1"}, {kBlockKey, "\x1b]0;x\x07"}},
                   false,
                   LoadCode::Gb50009,
                   false,
                   "设置文件“s.ini”中 loadFactors/gb55001 的值“1”无效（应为 true 或 false），荷载分项系数取默认的 1.2/1.4\n"
                   "设置文件“s.ini”中 report/supplementary 的值“\\x1B]0;x\\x07”无效（应为 true 或 false），补充验算取默认的不验算"},
        StoredCase{"unreadable_store",
                   {{kFactorsKey, "true"}, {kBlockKey, "true"}},
                   true,
                   LoadCode::Gb50009,
                   false,
                   "无法读取设置文件“s.ini”，荷载分项系数取默认的 1.2/1.4\n无法读取设置文件“s.ini”，补充验算取默认的不验算"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both choices are kept for the next session; one the store refuses holds
// for this session all the same, and the error says it will not be kept.
TEST_F(WindowLogicTest, ChoicesAreKeptOrHoldForTheSession) {
  logic.chooseLoadCode(LoadCode::Gb55001);
  logic.chooseSupplementary(true);
  EXPECT_EQ(settings.values, (std::map<std::string, std::string>{{kFactorsKey, "true"}, {kBlockKey, "true"}}));
  FakeView nextView;
  WindowLogic next{nextView, table, settings, '.'};
  next.readSettings();
  EXPECT_EQ(next.loadCode(), LoadCode::Gb55001);
  EXPECT_TRUE(next.supplementaryChosen());

  settings.unwritable = true;
  const auto refused = [](auto choose) {
    try {
      choose();
    } catch (const SettingsStoreError& e) {
      return std::string(e.what());
    }
    return std::string("kept");
  };
  EXPECT_EQ(refused([&] { logic.chooseLoadCode(LoadCode::Gb50009); }),
            "无法保存设置到“s.ini”：所选的荷载分项系数在本次运行中有效，下次启动时不会保留");
  EXPECT_EQ(refused([&] { logic.chooseSupplementary(false); }),
            "无法保存设置到“s.ini”：补充验算的选择在本次运行中有效，下次启动时不会保留");
  view.field(Field::Is) = "100";
  logic.calculate();
  EXPECT_EQ(view.report, goldenSheet());  // the unsaved 1.2/1.4 and no block
  EXPECT_EQ(settings.values.at(kFactorsKey), "true");
}

// An inputs file's choices are kept as the user's; a store that refuses
// them adds a line to the message, and they are taken all the same.
TEST_F(WindowLogicTest, OpenedChoicesAreKept) {
  const inputs::InputsFile file = inputs::parseInputsFile("load_factors=1.3,1.5\nsupplementary=on\n", "f.deckslab");
  EXPECT_EQ(logic.applyInputs(file), std::nullopt);
  EXPECT_EQ(settings.values, (std::map<std::string, std::string>{{kFactorsKey, "true"}, {kBlockKey, "true"}}));

  FakeView otherView;
  WindowLogic other{otherView, table, settings, '.'};
  settings.unwritable = true;
  EXPECT_EQ(other.applyInputs(file),
            std::optional<std::string>("无法保存设置到“s.ini”：补充验算的选择在本次运行中有效，下次启动时不会保留。\n"
                                       "无法保存设置到“s.ini”：所选的荷载分项系数在本次运行中有效，下次启动时不会保留。"));
  EXPECT_EQ(other.loadCode(), LoadCode::Gb55001);
  EXPECT_TRUE(other.supplementaryChosen());
}

}  // namespace
}  // namespace deckslab::window

namespace deckslab::window {
namespace {

// 材料…: a grade fills the fields and nothing else; the fields stay typed.

inputs::MaterialGrades grades(std::string concrete, std::string deckSteel, std::string rebar = "") {
  inputs::MaterialGrades chosen;
  chosen[inputs::Material::Concrete] = std::move(concrete);
  chosen[inputs::Material::DeckSteel] = std::move(deckSteel);
  chosen[inputs::Material::Rebar] = std::move(rebar);
  return chosen;
}

// The message of what `handler` throws; empty when it throws nothing.
template <typename Handler>
std::string messageOf(Handler handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// C30 and S350 at the default TK = 1.2 mm: fc 14.3, ft 1.43 and Ec 3.00e4
// (GB 50010-2010 tables 4.1.4 and 4.1.5), fa 300 (GB/T 50018-2025 table
// 4.2.1, 0.6 <= t <= 2). ft is the block's input, marked as the grade's;
// the rebar grade is only held. The run's record names the grades and
// marks fc typed over after the choice; choosing the same grades again
// fills nothing, so the edit stands.
TEST_F(WindowLogicTest, GradesFillTheFieldsAndTheRecordMarksAnEditedOne) {
  view.field(Field::Is) = "100";
  logic.chooseSupplementary(true);
  view.changes.clear();
  logic.chooseMaterials(grades("C30", "S350", "HRB400"));
  EXPECT_EQ(view.changes, (std::vector<std::string>{"fa=300", "fc=14.3", "Ec=30000"}));
  EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::ft], "1.43");
  EXPECT_EQ(inputSourceText(logic.supplementaryInputSource(SupplementaryInput::ft)), "材料牌号");
  EXPECT_EQ(logic.materialGrades(), grades("C30", "S350", "HRB400"));

  logic.calculate();
  const std::vector<std::string> sheet = view.report;
  EXPECT_TRUE(std::any_of(sheet.begin(), sheet.end(),
                          [](const std::string& line) { return line.starts_with("Ap*f=388*300="); }))
      << "the run reads the filled field";
  const auto basisOf = [&] {
    std::vector<std::string> lines;
    const std::optional<inputs::FrontPage> page = logic.bookFrontPage();
    for (const auto& line : page->materials.lines) lines.push_back(line.text);
    return lines;
  };
  EXPECT_EQ(basisOf(),
            (std::vector<std::string>{
                "混凝土强度等级 C30（GB 50010-2010 表 4.1.4-1、4.1.4-2、4.1.5）：fc=14.3、ft=1.43、Ec=30000 MPa",
                "压型钢板钢材牌号 S350（GB/T 50018-2025 表 4.2.1, 0.6≤t≤2 mm）：fa=300 MPa，为钢材强度设计值 f",
                "钢筋牌号 HRB400（GB 50010-2010 表 4.2.3-1、4.2.5）：fy=360、Es=200000 MPa；本计算书的验算未用钢筋"}));

  view.field(Field::fc) = "13";
  logic.chooseMaterials(grades("C30", "S350", "HRB400"));
  EXPECT_EQ(view.field(Field::fc), "13");
  // The record is the run's until the next: the page still says 14.3.
  EXPECT_EQ(basisOf()[0].find("（已修改）"), std::string::npos);
  EXPECT_TRUE(logic.bookFrontPage()->staleNote);
  logic.calculate();
  EXPECT_EQ(basisOf()[0],
            "混凝土强度等级 C30（GB 50010-2010 表 4.1.4-1、4.1.4-2、4.1.5）：fc=13（已修改）、ft=1.43、Ec=30000 MPa");

  // No grade: the fields stay as they are, and nothing is named.
  logic.chooseMaterials({});
  EXPECT_EQ(view.field(Field::fa), "300");
  logic.calculate();
  EXPECT_TRUE(logic.bookFrontPage()->materials.lines.empty());
}

// A deck steel grade TK refuses is not taken; the others are.
TEST_F(WindowLogicTest, DeckSteelRefusedByTheThicknessIsNotTaken) {
  view.field(Field::TK) = "1.8";
  EXPECT_EQ(messageOf([&] { logic.chooseMaterials(grades("C40", "S550")); }),
            "压型钢板钢材牌号 S550 未选用：TK=1.8 mm 不在 S550 钢材的厚度范围 0.6～1.5 mm 内 (GB/T 50018-2025 表 4.2.1)");
  EXPECT_EQ(logic.materialGrades(), grades("C40", ""));
  EXPECT_EQ(view.field(Field::fa), "215");
  EXPECT_EQ(view.field(Field::fc), "19.1");
}

// Choosing a model changes TK, so the deck steel grade is checked again:
// an fa the grade gave follows the new thickness (S550: 430 at 0.9 mm, 395
// at 1.2 mm), one typed over stays; a thickness outside the grade's rows
// drops the grade, after the model's numbers are in, and fa stays.
TEST_F(WindowLogicTest, AnotherModelRechecksTheDeckSteelGrade) {
  logic.loadProfileTable(writeTable(std::string(kTable) + "3,thick,1.8,300,75,56,15,58\n"));
  view.chosen = 1;  // TK 0.9
  logic.selectModel();
  logic.chooseMaterials(grades("", "S550"));
  EXPECT_EQ(view.field(Field::fa), "430");
  view.chosen = 0;  // TK 1.2
  logic.selectModel();
  EXPECT_EQ(view.field(Field::fa), "395");

  view.field(Field::fa) = "380";
  view.chosen = 1;
  logic.selectModel();
  EXPECT_EQ(view.field(Field::fa), "380");
  EXPECT_EQ(logic.materialGrades(), grades("", "S550"));

  view.field(Field::fa) = "430";
  view.chosen = 2;  // TK 1.8
  EXPECT_EQ(messageOf([&] { logic.selectModel(); }),
            "TK=1.8 mm 不在 S550 钢材的厚度范围 0.6～1.5 mm 内 (GB/T 50018-2025 表 4.2.1)：已取消压型钢板钢材牌号 "
            "S550，fa 保持 430");
  EXPECT_EQ(view.field(Field::TK), "1.8");
  EXPECT_EQ(view.field(Field::fa), "430");
  EXPECT_EQ(logic.materialGrades(), inputs::MaterialGrades{});

  // A table whose first model is too thick loads all the same, and says so.
  logic.chooseMaterials(grades("", "S280"));
  const fs::path thick = folder_ / "THICK.TXT";
  std::ofstream(thick, std::ios::binary) << "0,first,2.5,300,75,56,15,58\n1,thick,2.5,300,75,56,15,58\n";
  EXPECT_EQ(messageOf([&] { logic.loadProfileTable(thick); }),
            "TK=2.5 mm 不在 S280 钢材的厚度范围 0.6～2 mm 内 (GB/T 50018-2025 表 4.2.1)：已取消压型钢板钢材牌号 S280，fa 保持 "
            "240");
  EXPECT_EQ(view.models, std::vector<std::string>{"thick"});
  EXPECT_EQ(logic.currentInputs().table, std::optional<std::string>("THICK.TXT"));
}

// A saved file names the grades and opens to them again. An opened file's
// fields are exact; its grade fills only what it does not give, and a grade
// it does not name is dropped once it gives the fields that grade fills.
TEST_F(WindowLogicTest, GradesTravelThroughInputsFiles) {
  logic.chooseMaterials(grades("C35", "Q345", "HRB500"));
  const std::string saved = inputs::inputsFileText(logic.currentInputs());
  EXPECT_NE(saved.find("concrete=C35\ndeck_steel=Q345\nrebar=HRB500\n"), std::string::npos) << saved;
  logic.chooseMaterials({});
  EXPECT_EQ(logic.applyInputs(inputs::parseInputsFile(saved, "s.deckslab")), std::nullopt);
  EXPECT_EQ(logic.materialGrades(), grades("C35", "Q345", "HRB500"));

  // A file written by hand: the grade fills the missing fc, Ec and ft, not
  // the fa it gives; the rebar, which fills no field, stays.
  EXPECT_EQ(logic.applyInputs(inputs::parseInputsFile("concrete=C25\nfa=205\n", "h.deckslab")), std::nullopt);
  EXPECT_EQ(view.field(Field::fc), "11.9");
  EXPECT_EQ(view.field(Field::Ec), "28000");
  EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::ft], "1.27");
  EXPECT_EQ(view.field(Field::fa), "205");
  EXPECT_EQ(logic.materialGrades(), grades("C25", "", "HRB500"));

  // A deck steel grade the file's thickness refuses is said, and not taken.
  const auto message = logic.applyInputs(inputs::parseInputsFile("TK=2.5\ndeck_steel=S280\n", "r.deckslab"));
  ASSERT_TRUE(message);
  EXPECT_EQ(*message,
            "输入文件的压型钢板钢材牌号 S280 未选用：TK=2.5 mm 不在 S280 钢材的厚度范围 0.6～2 mm 内 (GB/T 50018-2025 "
            "表 4.2.1)。");
  EXPECT_EQ(logic.materialGrades(), grades("C25", "", "HRB500"));
}

}  // namespace
}  // namespace deckslab::window

namespace deckslab {
// A layout in a failure message, as the sheet names it, with its texts.
void PrintTo(const DeckLayout& layout, std::ostream* out) {
  *out << deckLayoutName(layout.deckSpans, layout.props) << "，" << bearingInputsText(layout) << "，W-ef="
       << layout.hoggingModulus << "，" << supportMaterialKey(layout.support);
}
}  // namespace deckslab

namespace deckslab::window {
namespace {

// The deck's supports (支承与配筋…). "wef", 0.8 mm thick, has the maker's
// W-ef 12.5 cm3/m in column 13; "plain", 1.2 mm, has none. Both are decks of
// the default profile.
constexpr char kWefTable[] =
    "0,FIRST LINE,0.8,119.23,75,56,15,58\n"
    "1,plain,1.2,178.84,75,56,15,58\n"
    "2,wef,0.8,119.23,75,56,15,58,-,-,100,20,12.5\n";
constexpr int kPlain = 0, kWef = 1;

DeckLayout twoSpansOneProp() {
  DeckLayout layout;
  layout.deckSpans = 2;
  layout.props = 1;
  layout.bearing = "60";
  layout.cornerRadius = "0.5";
  layout.support = SupportMaterial::Concrete;
  return layout;
}

class SupportsTest : public WindowLogicTest {
 protected:
  void SetUp() override {
    WindowLogicTest::SetUp();
    logic.loadProfileTable(writeTable(kWefTable));
  }
  void choose(int entry) {
    view.chosen = entry;
    logic.selectModel();
  }
  // The dialog as a face shows it, its group `group` (0: 施工阶段支承,
  // 1: 使用阶段) edited by `edit`, handed back on 确定.
  void editDialog(const std::function<void(DialogGroup&)>& edit, std::size_t group = 0) {
    std::vector<DialogGroup> groups = supportsDialog(logic);
    edit(groups.at(group));
    applySupportsDialog(logic, groups);
  }
  // The span table the design functions make of the fields' table, as the
  // command line builds its request (cli/design_command.cpp): every model
  // carried as `layout`, with its own W-ef, and supported in use as
  // `continuous`.
  design::DesignTable designFunctionsSpanTable(const DeckLayout& layout, const ContinuousSlab& continuous) const {
    const design::ModelTable loaded = design::loadModelTable(folder_ / "SECTION.TXT");
    FieldTexts fields;
    design::applyStartUpSelection(loaded.table, loaded.models, '.', {}, fields);
    std::vector<design::DesignSlab> slabs = design::slabsOfModelList(loaded.table, loaded.models, fields, {}, '.');
    for (std::size_t entry = 0; entry < slabs.size(); ++entry) {
      slabs[entry].layout = layout;
      slabs[entry].layout.hoggingModulus = design::modelHoggingModulus(loaded.table, static_cast<int>(entry), '.');
      slabs[entry].continuous = continuous;
    }
    return design::computeTable(
        design::defaultTableRequest(design::TableKind::Span, slabs, true, '.', sheetLoadFactors()));
  }
  // A second window over the same table, as another session that opens
  // the saved file with 打开输入….
  struct SecondWindow {
    SecondWindow(SectionTable& table, SettingsStore& settings) : logic(view, table, settings, '.') {}
    FakeView view;
    WindowLogic logic;
  };
  std::unique_ptr<SecondWindow> openedInAnotherWindow(const std::string& saved) {
    auto other = std::make_unique<SecondWindow>(table, settings);
    other->logic.loadProfileTable(writeTable(kWefTable));
    EXPECT_EQ(other->logic.applyInputs(inputs::parseInputsFile(saved, "s.deckslab")), std::nullopt);
    return other;
  }
  static bool holds(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
  }
};

DialogRow& row(DialogGroup& group, std::string_view key) {
  return *std::find_if(group.rows.begin(), group.rows.end(), [&](const DialogRow& r) { return r.key == key; });
}

// The dialog shows the layout held, and its rows hand back what was chosen
// and typed; the hogging modulus is only shown.
TEST_F(SupportsTest, DialogShowsTheLayoutAndHandsBackTheChoices) {
  std::vector<DialogGroup> shown = supportsDialog(logic);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "施工阶段支承");
  std::vector<std::string> rows;
  for (const DialogRow& r : shown[0].rows) rows.push_back(r.caption + ":" + (r.kind == DialogRow::Kind::List ? r.options[static_cast<std::size_t>(r.chosen)] : r.text));
  EXPECT_EQ(rows, (std::vector<std::string>{"压型钢板:单跨", "临时支撑:无", "支承长度lb(mm):", "内弯角半径ri(mm):",
                                            "支承梁:钢梁", "负弯矩截面:按毛截面"}));
  EXPECT_EQ(row(shown[0], "props").options,
            (std::vector<std::string>{"无", "每跨一道（L/2）", "每跨两道（L/3、2L/3）"}));

  editDialog([](DialogGroup& group) {
    row(group, "deck_spans").chosen = 1;
    row(group, "props").chosen = 1;
    row(group, "bearing").text = "60";
    row(group, "corner_radius").text = "0.5";
    row(group, "support").chosen = 1;
    row(group, "hogging_modulus").text = "ignored: only shown";
  });
  EXPECT_EQ(logic.deckLayout(), twoSpansOneProp());
  choose(kWef);
  EXPECT_EQ(row(supportsDialog(logic)[0], "hogging_modulus").text, "型号表 W⁻ef=12.5 cm³/m");
}

// W-ef by precedence: default < the model's column 13 < an inputs file;
// the dialog shows it and never changes it. Each case gives it its way, then chooses "wef" and "plain" in
// turn. No model ever touches the counts, lb or ri.
struct ModulusCase {
  const char* name;
  void (*give)(WindowLogic&);
  std::array<const char*, 2> afterWef;  // W-ef after choosing "wef", then "plain"
  std::array<InputSource, 2> source;
};

const ModulusCase kModulusCases[]{
    {"NothingGiven", [](WindowLogic&) {}, {"12.5", ""}, {InputSource::Model, InputSource::Default}},
    {"FromInputsFile",
     [](WindowLogic& l) { l.applyInputs(inputs::parseInputsFile("hogging_modulus=9.5\n", "f.deckslab")); },
     {"9.5", "9.5"}, {InputSource::InputsFile, InputSource::InputsFile}},
    {"FileGivesItEmpty",
     [](WindowLogic& l) { l.applyInputs(inputs::parseInputsFile("hogging_modulus=\n", "f.deckslab")); },
     {"12.5", ""}, {InputSource::Model, InputSource::Default}},
    {"FileThenChosenInTheDialog",
     [](WindowLogic& l) {
       l.applyInputs(inputs::parseInputsFile("hogging_modulus=9.5\n", "f.deckslab"));
       DeckLayout layout = l.deckLayout();
       layout.hoggingModulus = "7";  // only shown: the dialog hands back the counts, lb, ri and the support
       l.chooseDeckLayout(layout);
     },
     {"9.5", "9.5"}, {InputSource::InputsFile, InputSource::InputsFile}},
};

class ModulusTest : public SupportsTest, public ::testing::WithParamInterface<ModulusCase> {};

TEST_P(ModulusTest, ChoosingAModelKeepsTheLayoutAndWhatWasGiven) {
  logic.chooseDeckLayout(twoSpansOneProp());
  GetParam().give(logic);
  const std::array<int, 2> order{kWef, kPlain};
  for (std::size_t step = 0; step < order.size(); ++step) {
    choose(order[step]);
    DeckLayout expected = twoSpansOneProp();
    expected.hoggingModulus = GetParam().afterWef[step];
    EXPECT_EQ(logic.deckLayout(), expected) << step;
    EXPECT_EQ(logic.hoggingModulusSource(), GetParam().source[step]) << step;
  }
  // A table row takes its model's W-ef only where none was given.
  const design::TableRequest request = logic.tableRequest(design::TableKind::Span);
  ASSERT_EQ(request.slabs.size(), 2u);
  const bool given = GetParam().source[1] != InputSource::Default;
  EXPECT_EQ(request.slabs[kWef].layout.hoggingModulus, given ? GetParam().afterWef[1] : "12.5");
  EXPECT_EQ(request.slabs[kPlain].layout.hoggingModulus, GetParam().afterWef[1]);
  EXPECT_EQ(request.slabs[kPlain].layout.deckSpans, 2);
}

INSTANTIATE_TEST_SUITE_P(, ModulusTest, ::testing::ValuesIn(kModulusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The run reads the layout: the sheet's construction stage is the deck as
// carried, with the model's W-ef for its hogging. Page 1 is the record's:
// a layout changed after the run is a changed input like any field, and the
// record keeps the run's layout.
TEST_F(SupportsTest, RecordKeepsTheRunsLayout) {
  choose(kWef);
  logic.chooseDeckLayout(twoSpansOneProp());
  logic.calculate();
  EXPECT_TRUE(holds(view.report, "压型钢板连续两跨，每跨临时支撑一道"));
  EXPECT_TRUE(holds(view.report, "W-=W-ef*B=12.50"));
  const auto page = logic.bookFrontPage();
  ASSERT_TRUE(page);
  DeckLayout run = twoSpansOneProp();
  run.hoggingModulus = "12.5";
  EXPECT_EQ(page->layout, run);
  EXPECT_FALSE(page->staleNote);

  editDialog([](DialogGroup& group) { row(group, "props").chosen = 0; });
  EXPECT_EQ(logic.bookFrontPage()->layout, run);
  EXPECT_EQ(logic.bookFrontPage()->staleNote, std::optional<std::string>(inputs::kInputsChangedNote));
  editDialog([](DialogGroup& group) { row(group, "props").chosen = 1; });
  EXPECT_FALSE(logic.bookFrontPage()->staleNote);

  // Back to the single span: the sheet is the sheet's own again.
  logic.chooseDeckLayout({});
  logic.calculate();
  EXPECT_FALSE(holds(view.report, "施工阶段支承"));
  EXPECT_EQ(logic.bookFrontPage()->layout, DeckLayout{});
}

// lb or ri that is no number stops 计算 before the report changes, naming
// the input, as the block's inputs do; a table does not open.
TEST_F(SupportsTest, TextThatIsNoNumberIsNamedBeforeTheReportChanges) {
  logic.calculate();
  const std::vector<std::string> sheet = view.report;
  DeckLayout layout = twoSpansOneProp();
  layout.bearing = "6o";
  logic.chooseDeckLayout(layout);
  EXPECT_EQ(logic.deckLayout().bearing, "6o");  // kept as typed
  const std::string message = "施工阶段支承参数“支承长度lb(mm)”不是数值：'6o'";
  EXPECT_EQ(errorOf([&] { logic.calculate(); }), message);
  EXPECT_EQ(view.report, sheet);
  EXPECT_EQ(errorOf([&] { logic.tableRequest(design::TableKind::Span); }), message);
  layout.bearing = "60";
  layout.cornerRadius = "1e999";
  logic.chooseDeckLayout(layout);
  EXPECT_EQ(errorOf([&] { logic.calculate(); }), "施工阶段支承参数“压型钢板内弯角半径ri(mm)”超出数值范围：'1e999'");
}

// 保存输入… records the layout and 打开输入… gives it back, with the same
// sheet. The sheet's own single span writes the file as it always was, even
// with a model's W-ef at hand; a file saved so opens to the single span, and
// a file that says nothing of the span keeps the layout.
TEST_F(SupportsTest, LayoutTravelsThroughInputsFiles) {
  choose(kWef);
  const std::string single = inputs::inputsFileText(logic.currentInputs());
  EXPECT_EQ(single.find("deck_spans"), std::string::npos) << single;
  EXPECT_EQ(single.find("hogging_modulus"), std::string::npos) << single;

  logic.chooseDeckLayout(twoSpansOneProp());
  const std::string saved = inputs::inputsFileText(logic.currentInputs());
  EXPECT_NE(saved.find("deck_spans=2\nprops=1\nbearing=60\ncorner_radius=0.5\nhogging_modulus=12.5\nsupport=concrete\n"),
            std::string::npos)
      << saved;
  logic.calculate();

  const std::unique_ptr<SecondWindow> opened = openedInAnotherWindow(saved);
  WindowLogic& other = opened->logic;
  const std::vector<std::string>& otherReport = opened->view.report;
  EXPECT_EQ(other.deckLayout(), logic.deckLayout());
  EXPECT_EQ(other.hoggingModulusSource(), InputSource::InputsFile);
  other.calculate();
  EXPECT_EQ(otherReport, view.report);

  EXPECT_EQ(other.applyInputs(inputs::parseInputsFile("hc=100\n", "h.deckslab")), std::nullopt);
  EXPECT_EQ(other.deckLayout(), logic.deckLayout());
  EXPECT_EQ(other.applyInputs(inputs::parseInputsFile(single, "single.deckslab")), std::nullopt);
  DeckLayout back;
  back.hoggingModulus = "12.5";  // the model the file names brings its own again
  EXPECT_EQ(other.deckLayout(), back);
  EXPECT_EQ(other.hoggingModulusSource(), InputSource::Model);
  EXPECT_EQ(inputs::inputsFileText(other.currentInputs()), single);
}

// The texts no field shows follow the decimal separator as the fields do:
// the layout's and the block's (ft as a grade filled it, m typed), so a run
// after the change reads what the user gave, with the block on.
TEST_F(SupportsTest, NewDecimalSeparatorRewritesTheLayoutsAndTheBlocksNumbers) {
  choose(kWef);
  DeckLayout layout = twoSpansOneProp();
  layout.bearing = "60.5";
  logic.chooseDeckLayout(layout);
  inputs::MaterialGrades c30;
  c30[inputs::Material::Concrete] = "C30";
  logic.chooseMaterials(c30);
  SupplementaryTexts block = logic.supplementaryInputs();
  block[SupplementaryInput::m] = "184.5";
  block[SupplementaryInput::k] = "0.053x";  // no number either way: as it was
  logic.setSupplementaryInputs(block);
  logic.chooseSupplementary(true);
  logic.setDecimalSeparator(',');
  EXPECT_EQ(logic.deckLayout().bearing, "60,5");
  EXPECT_EQ(logic.deckLayout().cornerRadius, "0,5");
  EXPECT_EQ(logic.deckLayout().hoggingModulus, "12,5");
  EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::ft], "1,43");
  EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::m], "184,5");
  EXPECT_EQ(logic.supplementaryInputs()[SupplementaryInput::k], "0.053x");
  block = logic.supplementaryInputs();
  block[SupplementaryInput::k] = "0,053";
  logic.setSupplementaryInputs(block);
  logic.calculate();
  EXPECT_TRUE(holds(view.report, "压型钢板连续两跨"));
  EXPECT_TRUE(holds(view.report, "(三) 补充验算"));
}

// The window's span table of the deck over two spans with a prop in each is
// the command line's: deckslab-report --table=SECTION.TXT --span-table
// --deck-spans=2 --props=1 --bearing=60 --corner-radius=0.5
// --support=concrete builds its request as below (cli/design_command.cpp),
// each model's W-ef its own.
TEST_F(SupportsTest, SpanTableOfTheDeckAsCarriedIsTheCommandLines) {
  choose(kWef);
  logic.chooseDeckLayout(twoSpansOneProp());
  const design::DesignTable window = design::computeTable(logic.tableRequest(design::TableKind::Span));
  const design::DesignTable command = designFunctionsSpanTable(twoSpansOneProp(), {});

  const std::string text = design::formatSpanTable(window.spanRows, design::TableFormat::Text, '.');
  EXPECT_EQ(text, design::formatSpanTable(command.spanRows, design::TableFormat::Text, '.'));
  EXPECT_EQ(design::tableInputLines(window.request), design::tableInputLines(command.request));
  // The layout counts: the single span's table is another.
  logic.chooseDeckLayout({});
  const design::DesignTable single = design::computeTable(logic.tableRequest(design::TableKind::Span));
  EXPECT_NE(design::formatSpanTable(single.spanRows, design::TableFormat::Text, '.'), text);
}

// 使用阶段 (支承与配筋…'s second group): the slab continuous over its
// supports. The sheet's own use stage at first; the top bars as typed.
ContinuousSlab threeSpans() {
  ContinuousSlab slab;
  slab.spans = 3;
  slab.barDiameter = "10";
  slab.barSpacing = "150";
  slab.cover = "20";
  slab.exposure = Exposure::IIa;
  slab.humidity = "55";
  slab.redistribution = "10";
  return slab;
}

std::vector<std::string> shownRows(const DialogGroup& group) {
  std::vector<std::string> rows;
  for (const DialogRow& r : group.rows)
    rows.push_back(r.caption + ":" +
                   (r.kind == DialogRow::Kind::List ? r.options.at(static_cast<std::size_t>(r.chosen)) : r.text));
  return rows;
}

// The group shows the slab held and the grades of 材料… it takes for the
// bars and the concrete, and hands back what was chosen and typed; a text
// that is no number is kept as typed.
TEST_F(SupportsTest, UseStageGroupShowsTheSlabAndHandsBackTheChoices) {
  const DialogGroup shown = supportsDialog(logic).at(1);
  EXPECT_EQ(shown.caption, "使用阶段");
  EXPECT_EQ(shownRows(shown),
            (std::vector<std::string>{"使用阶段:按简支", "支座上部钢筋直径d(mm):", "间距s(mm):", "保护层厚度c(mm):",
                                      "准永久值系数ψq（空：0.5，办公楼）:", "环境类别:一", "年平均相对湿度(%):",
                                      "支座弯矩调幅(%):",
                                      "钢筋、混凝土（材料…）:HRB400（默认），混凝土按 fc 定等级"}));
  EXPECT_EQ(row(supportsDialog(logic).at(1), "continuous").options,
            (std::vector<std::string>{"按简支", "按连续两跨", "按连续三跨", "按连续四跨", "按连续五跨", "按连续六跨",
                                      "按连续七跨"}));
  EXPECT_EQ(row(supportsDialog(logic).at(1), "exposure").options,
            (std::vector<std::string>{"一", "二a", "二b", "三a", "三b"}));

  editDialog(
      [](DialogGroup& group) {
        row(group, "continuous").chosen = 2;
        row(group, "top_bar_diameter").text = "10";
        row(group, "top_bar_spacing").text = "150";
        row(group, "cover").text = "20";
        row(group, "exposure").chosen = 1;
        row(group, "humidity").text = "55";
        row(group, "redistribution").text = "10";
        row(group, "top_bar_grades").text = "ignored: only shown";
      },
      1);
  EXPECT_EQ(logic.continuousSlab(), threeSpans());
  EXPECT_EQ(logic.deckLayout(), DeckLayout{});  // the other group handed back as it was

  inputs::MaterialGrades grades;
  grades[inputs::Material::Concrete] = "C30";
  grades[inputs::Material::Rebar] = "HRB500";
  logic.chooseMaterials(grades);
  ContinuousSlab graded = threeSpans();
  graded.rebar = "HRB500";
  graded.concrete = "C30";
  EXPECT_EQ(logic.continuousSlab(), graded);
  EXPECT_EQ(row(supportsDialog(logic).at(1), "top_bar_grades").text, "HRB500，C30");
  EXPECT_EQ(shownRows(supportsDialog(logic).at(1)).front(), "使用阶段:按连续三跨");

  editDialog([](DialogGroup& group) { row(group, "psi_q").text = "0.4x"; }, 1);
  EXPECT_EQ(logic.continuousSlab().psiQ, "0.4x");
  editDialog([](DialogGroup& group) { row(group, "continuous").chosen = 0; }, 1);
  EXPECT_EQ(logic.continuousSlab().spans, 1);
}

// A run reads the slab held, with 材料…'s grades; page 1 is the record's:
// a choice changed after the run is a changed input, and the record keeps
// the run's choice.
TEST_F(SupportsTest, RecordKeepsTheRunsContinuousSlab) {
  inputs::MaterialGrades grades;
  grades[inputs::Material::Rebar] = "HRB400";
  logic.chooseMaterials(grades);
  logic.chooseContinuousSlab(threeSpans());
  logic.calculate();
  EXPECT_TRUE(holds(view.report, "连续板支座验算（使用阶段按连续三跨）"));
  ContinuousSlab run = threeSpans();
  run.rebar = "HRB400";
  ASSERT_TRUE(logic.bookFrontPage());
  EXPECT_EQ(logic.bookFrontPage()->continuous, run);
  EXPECT_FALSE(logic.bookFrontPage()->staleNote);

  editDialog([](DialogGroup& group) { row(group, "continuous").chosen = 1; }, 1);
  EXPECT_EQ(logic.bookFrontPage()->continuous, run);
  EXPECT_EQ(logic.bookFrontPage()->staleNote, std::optional<std::string>(inputs::kInputsChangedNote));
  editDialog([](DialogGroup& group) { row(group, "continuous").chosen = 2; }, 1);
  EXPECT_FALSE(logic.bookFrontPage()->staleNote);

  logic.chooseContinuousSlab({});
  logic.calculate();
  EXPECT_FALSE(holds(view.report, "连续板支座验算"));
  EXPECT_EQ(logic.bookFrontPage()->continuous, inputs::withMaterialGrades({}, grades));
}

// A bad text of the group stops 计算 before the report changes, and opens
// no table, with the message that names it.
TEST_F(SupportsTest, BadTopBarTextIsNamedBeforeTheReportChanges) {
  logic.calculate();
  const std::vector<std::string> sheet = view.report;
  struct Case {
    const char* name;
    void (*spoil)(ContinuousSlab&);
    const char* message;
  };
  const Case cases[]{
      {"DiameterNoNumber", [](ContinuousSlab& c) { c.barDiameter = "1o"; }, "连续板参数“钢筋直径d(mm)”不是数值：'1o'"},
      {"RedistributionAboveTwenty", [](ContinuousSlab& c) { c.redistribution = "25"; },
       "连续板参数“支座弯矩调幅(%)”须在 0 至 20 之间：'25'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContinuousSlab slab = threeSpans();
    c.spoil(slab);
    logic.chooseContinuousSlab(slab);
    EXPECT_EQ(logic.continuousSlab(), slab);  // kept as typed
    EXPECT_EQ(errorOf([&] { logic.calculate(); }), c.message);
    EXPECT_EQ(view.report, sheet);
    EXPECT_EQ(errorOf([&] { logic.tableRequest(design::TableKind::Span); }), c.message);
  }
}

// 保存输入… records the slab and 打开输入… gives it back, to the same sheet
// and the same file; the sheet's own use stage writes no key of it. A file
// that gives the span and nothing of the supports is the simple span again.
TEST_F(SupportsTest, ContinuousSlabTravelsThroughInputsFiles) {
  const std::string simple = inputs::inputsFileText(logic.currentInputs());
  EXPECT_EQ(simple.find("continuous"), std::string::npos) << simple;

  logic.chooseContinuousSlab(threeSpans());
  const std::string saved = inputs::inputsFileText(logic.currentInputs());
  EXPECT_NE(saved.find("continuous=3\ntop_bar_diameter=10\ntop_bar_spacing=150\ncover=20\npsi_q=\nexposure=2a\n"
                       "humidity=55\nredistribution=10\n"),
            std::string::npos)
      << saved;
  logic.calculate();

  const std::unique_ptr<SecondWindow> opened = openedInAnotherWindow(saved);
  WindowLogic& other = opened->logic;
  const std::vector<std::string>& otherReport = opened->view.report;
  EXPECT_EQ(other.continuousSlab(), threeSpans());
  EXPECT_EQ(inputs::inputsFileText(other.currentInputs()), saved);
  other.calculate();
  EXPECT_EQ(otherReport, view.report);

  EXPECT_EQ(other.applyInputs(inputs::parseInputsFile("hc=100\n", "h.deckslab")), std::nullopt);
  EXPECT_EQ(other.continuousSlab(), threeSpans());
  EXPECT_EQ(other.applyInputs(inputs::parseInputsFile(simple, "simple.deckslab")), std::nullopt);
  EXPECT_EQ(other.continuousSlab(), ContinuousSlab{});
  EXPECT_EQ(inputs::inputsFileText(other.currentInputs()), simple);

  // Typed with a comma, the texts follow the separator as the fields do.
  logic.setDecimalSeparator(',');
  ContinuousSlab comma = threeSpans();
  comma.cover = "20,5";
  logic.chooseContinuousSlab(comma);
  logic.setDecimalSeparator('.');
  EXPECT_EQ(logic.continuousSlab().cover, "20.5");
}

// The window's span table with the slab continuous over three spans is the
// design functions' for the same slabs: every model's row carries the slab.
// With d8@250 the hogging over the supports governs the 1.2 mm deck, so the
// table is shorter than the simple span's (3.05 m against 3.30 m, as
// deckslab-report --span-table --continuous=3 --top-bar=8@250 --cover=20).
TEST_F(SupportsTest, SpanTableOfTheContinuousSlabIsTheDesignFunctions) {
  choose(kWef);
  ContinuousSlab slab = threeSpans();
  slab.barDiameter = "8";
  slab.barSpacing = "250";
  logic.chooseContinuousSlab(slab);
  const design::DesignTable window = design::computeTable(logic.tableRequest(design::TableKind::Span));
  const design::DesignTable command = designFunctionsSpanTable({}, slab);

  const std::string text = design::formatSpanTable(window.spanRows, design::TableFormat::Text, '.');
  EXPECT_EQ(text, design::formatSpanTable(command.spanRows, design::TableFormat::Text, '.'));
  EXPECT_EQ(design::tableInputLines(window.request), design::tableInputLines(command.request));
  EXPECT_NE(text.find("连续板支座负弯矩"), std::string::npos) << text;
  logic.chooseContinuousSlab({});
  const design::DesignTable simple = design::computeTable(logic.tableRequest(design::TableKind::Span));
  EXPECT_NE(design::formatSpanTable(simple.spanRows, design::TableFormat::Text, '.'), text);
}

}  // namespace
}  // namespace deckslab::window

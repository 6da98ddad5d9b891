// --concrete, --deck-steel and --rebar: the grades fill the fields through
// the window's own decision, under the field options and over the table's
// model and an inputs file; what the run took is what --save-inputs keeps.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/cli/command_outcome.h"
#include "tests/cli/scratch_folder.h"

namespace deckslab {
namespace {

const std::string kTable = "--table=" DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT";

class GradeOptions : public ScratchFolder {
 protected:

  // The keys of the inputs file the run saves.
  std::map<std::string, std::string> savedKeys(std::vector<std::string> args) const {
    args.insert(args.begin(), "--Is=100");  // a section that runs: a failed run saves nothing
    args.push_back("--save-inputs=" + path("saved.deckslab"));
    const Outcome run = runCommand(args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(path("saved.deckslab"));
    std::map<std::string, std::string> keys;
    for (std::string line; std::getline(in, line);)
      if (const std::size_t eq = line.find('='); eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    return keys;
  }
};

struct FillCase {
  const char* name;
  std::vector<std::string> args;  // "FILE" stands for the inputs file below
  const char* file;               // an inputs file's text, or none
  const char* fc;
  const char* Ec;
  const char* ft;
  const char* fa;
  const char* concrete;  // the grade saved, "" for none
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

// C30: fc 14.3, Ec 3.00e4, ft 1.43; C40: 19.1, 3.25e4, 1.71 (GB 50010-2010
// tables 4.1.4, 4.1.5). S350 300 at any TK of 0.6 to 2 mm; S550 430 at the
// sample table's entry 0 (t = 0.8), 395 at entry 1 (t = 1.0).
const FillCase kFillCases[] = {
    {"concrete_and_deck_steel", {"--concrete=C30", "--deck-steel=S350"}, nullptr, "14.3", "30000", "1.43", "300", "C30"},
    {"a_field_option_wins", {"--concrete=C30", "--fc=12", "--deck-steel=S350", "--fa=280"}, nullptr, "12", "30000",
     "1.43", "280", "C30"},
    {"deck_steel_by_the_models_thickness", {kTable, "--entry=0", "--deck-steel=S550"}, nullptr, "11.9", "28000", "",
     "430", ""},
    {"deck_steel_by_another_models_thickness", {kTable, "--entry=1", "--deck-steel=S550"}, nullptr, "11.9", "28000", "",
     "395", ""},
    {"files_grade_fills_what_it_does_not_give", {"--inputs=FILE"}, "concrete=C40\nfa=205\ndeck_steel=S350\n", "19.1",
     "32500", "1.71", "205", "C40"},
    {"option_grade_over_the_files_fields", {"--inputs=FILE", "--concrete=C30"}, "concrete=C40\nfc=19.1\nEc=32500\n",
     "14.3", "30000", "1.43", "215", "C30"},
    {"comma_separator", {"--decimal-separator=,", "--concrete=C30"}, nullptr, "14,3", "30000", "1,43", "215", "C30"},
};

class GradeFill : public GradeOptions, public testing::WithParamInterface<FillCase> {};

TEST_P(GradeFill, FillsWhatNoHigherSourceGives) {
  const FillCase& c = GetParam();
  std::vector<std::string> args = c.args;
  for (std::string& arg : args)
    if (arg == "--inputs=FILE") arg = "--inputs=" + write("in.deckslab", c.file);
  const auto keys = savedKeys(args);
  EXPECT_EQ(keys.at("fc"), c.fc);
  EXPECT_EQ(keys.at("Ec"), c.Ec);
  EXPECT_EQ(keys.at("ft"), c.ft);
  EXPECT_EQ(keys.at("fa"), c.fa);
  EXPECT_EQ(keys.count("concrete") ? keys.at("concrete") : "", c.concrete);
}

INSTANTIATE_TEST_SUITE_P(Options, GradeFill, testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A grade is only a way to fill fields: the sheet is the one of the same
// texts typed.
TEST_F(GradeOptions, TheSheetIsThatOfTheFilledFields) {
  const Outcome graded = runCommand({"--Is=100", "--concrete=C30", "--deck-steel=S350", "--rebar=HRB400"});
  ASSERT_EQ(graded.status, 0) << graded.err;
  EXPECT_EQ(graded.out, runCommand({"--Is=100", "--fc=14.3", "--Ec=30000", "--fa=300"}).out);
  EXPECT_NE(graded.out.find("\nAp*f=388*300="), std::string::npos);
}

// The batch and the tables take the filled fields as their fixed ones; the
// concrete's fc moves the second-type and capacity columns.
TEST_F(GradeOptions, ABatchTakesTheFilledFields) {
  const std::string batch = "--batch=" + write("panels.csv", "id,Is,L\nA,100,3\n");
  const Outcome graded = runCommand({batch, "--concrete=C30"});
  ASSERT_EQ(graded.status, 0) << graded.err;
  EXPECT_EQ(graded.out, runCommand({batch, "--fc=14.3", "--Ec=30000"}).out);
  EXPECT_NE(graded.out, runCommand({batch}).out);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;  // standard error's first line
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

const RefusalCase kRefusals[] = {
    {"deck_too_thick_for_s550", {"--TK=1.8", "--deck-steel=S550"},
     "deckslab-report: --deck-steel=S550: TK=1.8 mm 不在 S550 钢材的厚度范围 0.6～1.5 mm 内 (GB/T 50018-2025 表 4.2.1)"},
    {"unknown_concrete", {"--concrete=C90"},
     "deckslab-report: --concrete=C90: 混凝土强度等级“C90”不在表中（C20、C25、C30、C35、C40、C45、C50、C55、C60、C65、"
     "C70、C75、C80）"},
    {"empty_rebar", {"--rebar="}, "deckslab-report: --rebar takes a grade"},
    {"grade_with_check", {kTable, "--check", "--concrete=C30"},
     "deckslab-report: --check reads only the table: no fields, factors or grades"},
    {"deck_steel_for_a_tables_models", {kTable, "--span-table", "--deck-steel=S350"},
     "deckslab-report: --deck-steel fills fa by the deck's TK, which differs between the table's models: give --fa"},
};

class GradeRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(GradeRefusal, IsAMalformedCommandLine) {
  const Outcome run = runCommand(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Options, GradeRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deckslab

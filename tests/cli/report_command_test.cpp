/*
 * Runs the report command through runCommand and checks its exit status, standard output and
 * standard error, mostly against the golden sheet for Is=100 with every other field at its
 * default. Status 0 is a finished sheet, 1 a run that failed after starting, keeping whatever
 * stdout it had written, and 2 a malformed command line with nothing on stdout. The second half
 * drives the section table through --table, --list, --entry and --check, using the example table
 * or one written by the TableFile fixture, which removes its file after each test.
 */
#include "tests/cli/command_outcome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace deckslab {
namespace {

// Reads the whole golden file; if it cannot be opened the result is an empty string, so
// comparisons fail instead of throwing.
std::string goldenReport() {
  std::ifstream file(DECKSLAB_SOURCE_DIR "/tests/calc/golden/report_is100.txt");
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Counts newline characters only, so a last line without '\n' is not counted: "a\nb" gives 1.
std::size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// The reference every other golden comparison relies on: Is=100 alone gives the golden sheet and
// an empty stderr.
TEST(ReportCommand, PrintsTheWholeSheet) {
  Outcome o = runCommand({"--Is=100"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, goldenReport());
  EXPECT_EQ(o.err, "");
}

// Spaces around " 2.4 " are accepted and give the golden sheet, so 2.4 is the default L; in
// "--Is=1=0" the value is "1=0", which is refused as a number.
TEST(ReportCommand, FieldTextIsEverythingAfterTheFirstEquals) {
  Outcome o = runCommand({"--Is=100", "--L= 2.4 "});
  EXPECT_EQ(o.out, goldenReport());
  o = runCommand({"--Is=1=0"});
  EXPECT_EQ(o.err, "'1=0' is not a valid floating point value.\n");
}

// Is=7 is overridden by the later Is=100, so the output is the golden sheet.
TEST(ReportCommand, LastRepeatedOptionWins) {
  EXPECT_EQ(runCommand({"--Is=7", "--Is=100"}).out, goldenReport());
}

// With ',' as the separator every decimal is typed and printed with a comma, e.g. L=2,4 prints as
// "L=2,400".
TEST(ReportCommand, DecimalSeparatorReadsAndPrints) {
  Outcome o = runCommand({"--decimal-separator=,", "--Is=100", "--TK=1,2", "--L=2,4", "--SDL=1,5", "--CONS=1,5",
                          "--LIVE=2,5", "--fc=11,9"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("楼板跨度 L=2,400 (m)\n"), std::string::npos);
  // The defaults are written with the comma too: the same sheet as the one
  // with every decimal given.
  const std::string allGiven = o.out;
  // Only Is given, yet the sheet equals the one above: the values typed there (TK 1,2, L 2,4, SDL
  // 1,5 and so on) are the defaults, now printed with the comma.
  o = runCommand({"--decimal-separator=,", "--Is=100"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, allGiven);
}

// The changed lines worked by hand in tests/calc/calculation_run_test.cpp.
TEST(ReportCommand, LoadFactorsReachTheSheet) {
  // Factors 1.3 and 1.5 change the g1, q1 and s2 lines of the sheet.
  Outcome o = runCommand({"--Is=100", "--load-factors=1.3,1.5"});
  EXPECT_EQ(o.status, 0) << o.err;
  for (const char* line : {"\ng1=1.3*g1k=0.74 kN/m\n", "\nq1=1.5*g1k=0.75 kN/m\n", "\ns2=M3/Wst+aE*M2/W01=199.42 MPa\n"})
    EXPECT_NE(o.out.find(line), std::string::npos) << line;
  // Under the comma separator the two factors are split by ';', since ',' is the decimal mark.
  o = runCommand({"--decimal-separator=,", "--load-factors=1,3;1,5", "--Is=100", "--TK=1,2", "--L=2,4", "--SDL=1,5",
                  "--CONS=1,5", "--LIVE=2,5", "--fc=11,9"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\ng1=1,3*g1k=1,13 kN/m\n"), std::string::npos);
  // The two bounds are factors too, and the defaults given explicitly are the default sheet.
  EXPECT_EQ(runCommand({"--Is=100", "--load-factors=1,2.00"}).status, 0);
  // The default factors 1.2,1.4 given explicitly leave the sheet unchanged.
  EXPECT_EQ(runCommand({"--Is=100", "--load-factors=1.2,1.4"}).out, goldenReport());
}

// One failing run: how many newline-ended lines reached stdout before the failure, the text stdout
// ends with, and the whole of stderr.
struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  std::size_t stdoutLines;
  const char* stdoutEnd;  // how stdout ends
  const char* stderrText;
};

// Input notices come first on stderr; they change nothing else.
const FailureCase kFailures[] = {
    {"default Is of 0", {}, 0, "",
     "提示：Is=0 cm4/m 与按 B1、B2、B3、hs、TK 的中心线截面算得的 178.84 cm4/m 相差 3 倍以上：请核对 Is，"
     "其单位是 cm4/m（每米宽度）\nFloating point division by zero.\n"},
    {"empty field", {"--Is=100", "--fa="}, 0, "", "'' is not a valid floating point value.\n"},
    {"use stage fails", {"--Is=100", "--TK=0"}, 38, "v<[v], 满足挠度设计要求\n\n",
     "提示：TK=0 mm：压型钢板厚度小于组合楼板通常的最小值 0.75 mm\nFloating point division by zero.\n"},
    {"deflection fails", {"--Is=100", "--Ec=1e307"}, 88, "(5) 使用阶段的挠度验算\n组合截面惯性矩: \n",
     "Floating point overflow.\n"},
};

// Each failure exits 1 and keeps its partial output: TK=0 writes 38 lines, ending with the
// deflection verdict, before dividing by zero; the default Is of 0 fails before any line.
TEST(ReportCommand, FailedRunKeepsWhatWasWrittenAndExitsOne) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    Outcome o = runCommand(c.args);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(lineCount(o.out), c.stdoutLines);
    EXPECT_EQ(o.err, c.stderrText);
    EXPECT_TRUE(o.out.ends_with(c.stdoutEnd)) << o.out;
  }
}

// Each line is refused with status 2, an empty stdout and the usage text; --list, --entry and
// --check are refused without --table, and "1.3,1.5" is refused under the comma separator just as
// "1,3;1,5" is refused without it.
TEST(ReportCommand, MalformedCommandLineExitsTwoWithUsage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--Foo=1"}, {"--Is"}, {"Is=100"}, {"--decimal-separator=ab"}, {"--decimal-separator=5"},
      {"--list"}, {"--entry=1"}, {"--table=x", "--entry=z"}, {"--check"},
      {"--table=x", "--check", "--list"}, {"--table=x", "--check", "--Is=100"},
      {"--table=x", "--check", "--load-factors=1.3,1.5"},
      // Load factors: two decimal numbers from 1 to 2, nothing else.
      {"--load-factors=1.3"}, {"--load-factors=1.3,1.5,1.6"}, {"--load-factors=0.9,1.4"},
      {"--load-factors=1.3,2.01"}, {"--load-factors=2.5,1.5"}, {"--load-factors=+1.3,1.5"},
      {"--load-factors=1.3, 1.5"}, {"--load-factors=1e0,1.5"}, {"--load-factors=1.,1.5"},
      {"--load-factors=,1.5"}, {"--load-factors=1.3;1.5"}, {"--load-factors=abc,1.5"},
      {"--load-factors="}, {"--decimal-separator=,", "--load-factors=1.3,1.5"},
      {"--load-factors=1,3;1,5"},
  };
  for (const auto& args : bad) {
    // The last argument names the failing case in the trace.
    SCOPED_TRACE(args.back());
    Outcome o = runCommand(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("Usage: deckslab-report"), std::string::npos);
  }
}

// A text that is not UTF-8 (GBK 工 from an older terminal) would be written
// into a book or an inputs file that cannot be read back: it is a malformed
// command line naming its option, refused before anything runs. File names
// are bytes and pass. Control bytes in an unknown option are shown as \xHH.
TEST(ReportCommand, OptionTextsAreUtf8AndMessagesShowNoControlBytes) {
  const std::string gbk = "\xB9\xA4";
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--Is=100", "--project-name=" + gbk, "--save-inputs=never.deckslab"},
       "deckslab-report: --project-name takes UTF-8 text: its value is not\n"},
      {{"--Is=100", "--L=2" + gbk}, "deckslab-report: --L takes UTF-8 text: its value is not\n"},
      {{"--Is=100", "--supplementary", "--P=" + gbk}, "deckslab-report: --P takes UTF-8 text: its value is not\n"},
      {{"--Is=100", "--span-table", "--thicknesses=" + gbk},
       "deckslab-report: --thicknesses takes UTF-8 text: its value is not\n"},
      {{"--Is=100", "--\x1B]0;PWNED\x07=1"}, "deckslab-report: unknown option '--\\x1B]0;PWNED\\x07=1'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome o = runCommand(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(o.err.starts_with(c.message)) << o.err;
  }
  // The project-name case was refused before running, so the inputs file it asked for was never
  // written in the working folder.
  EXPECT_FALSE(std::filesystem::exists("never.deckslab"));
  // Control bytes in a field's value pass option parsing and fail when the value is read as a
  // number: status 1, and the message shows them as \xHH.
  const Outcome failed = runCommand({"--Is=100", "--L=2\x1B[31m"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "'2\\x1B[31m' is not a valid floating point value.\n");
}

// Help lists the fields with units and defaults, and both factor pairs with their standards.
TEST(ReportCommand, HelpNamesEveryFieldWithItsUnitAndDefault) {
  Outcome o = runCommand({"--help"});
  EXPECT_EQ(o.status, 0);
  for (const char* text : {"--B1=TEXT", "--Ec=TEXT", "--Is=TEXT", "kN/m2", "MPa", "\"28000\"", "--table=FILE",
                           "--check", "--load-factors=G,Q", "1.2,1.4", "GB 50009-2012", "1.3,1.5", "GB 55001-2021"})
    EXPECT_NE(o.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace deckslab

namespace deckslab {
namespace {

// The sample table used by the tests below; it loads with 17 models.
const std::string kExampleTable = DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT";

// The first model listed is entry 0, the 0.8 mm YX75-200-600.
TEST(ReportCommandTable, ListsEveryModelButTheFirstLine) {
  Outcome o = runCommand({"--table=" + kExampleTable, "--list"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  ASSERT_GE(lineCount(o.out), 2u);
  EXPECT_TRUE(o.out.starts_with("开口型YX75-200-600 t=0.8\n")) << o.out;
}

// 178.84 cm4/m is 178.84e4 = 1 788 400 mm4 per metre, printed as 1.79E+006; adding --Is=100
// overrides only Is and gives the golden sheet, so entry 2's other deck fields match the defaults.
TEST(ReportCommandTable, ChosenEntryFillsTheDeckFieldsAndOptionsStillWin) {
  // Entry 2 is YX75-200-600 at 1.2 mm, Is = 178.84 cm4/m.
  Outcome o = runCommand({"--table=" + kExampleTable, "--entry=2"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("每米惯性矩 IX =1.79E+006 (mm4)\n"), std::string::npos);
  o = runCommand({"--table=" + kExampleTable, "--entry=2", "--Is=100"});
  EXPECT_EQ(o.out, goldenReport());
}

// A table in a temporary file, removed with the test.
class TableFile : public ::testing::Test {
 protected:
  // Writes the table in binary mode, truncating any earlier text, and returns the ready --table
  // option.
  std::string write(const std::string& text) {
    std::ofstream(path_, std::ios::binary) << text;
    return "--table=" + path_.string();
  }
  // Removes the file even when the test fails.
  void TearDown() override { std::filesystem::remove(path_); }

 private:
  // The random seed and the test's name keep concurrent runs and different tests from sharing a
  // file.
  std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                ("deckslab-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".TXT");
};

// As at start-up: entry 0 chooses nothing when the list is empty, and the
// selection then reads the first line -- or, for an empty file, the blank
// spare row, whose zeros make the run divide by zero.
TEST_F(TableFile, WithoutEntryTheTableIsChosenFromAsAtStartUp) {
  // A single-line table: without --entry that line is read and Is=200 shows as 2.00E+006 mm4, but
  // the model list holds 0 entries, so --entry=0 is refused with status 2.
  const std::string oneLine = write("1,YX,1.0,200,75,56,15,58\n");
  Outcome o = runCommand({oneLine});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\n每米惯性矩 IX =2.00E+006 (mm4)\n"), std::string::npos) << o.out;
  o = runCommand({oneLine, "--entry=0"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("--entry=0 is past the model list, which has 0 entries"), std::string::npos);

  // An empty table leaves the deck fields at zero: notices for hs and TK, then division by zero,
  // status 1.
  const std::string empty = write("");
  o = runCommand({empty, "--Is=100"});  // zeros for the deck, which the notices point at
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "提示：hs+hc=0+80 mm：组合楼板总厚度小于通常的最小值 90 mm\n"
            "提示：TK=0 mm：压型钢板厚度小于组合楼板通常的最小值 0.75 mm\n"
            "Floating point division by zero.\n");
  // Typing the deck fields over the empty table's zeros restores the golden sheet.
  EXPECT_EQ(runCommand({empty, "--B1=56", "--B2=15", "--B3=58", "--hs=75", "--TK=1.2", "--Is=100"}).out,
            goldenReport());
}

TEST_F(TableFile, CheckListsEveryProblemThenTheWindowsVerdict) {
  // --check writes each problem on stdout, several per line where a line has several faults, then
  // what the window would do; it exits 1 with an empty stderr.
  Outcome o = runCommand({write("Code,Model,TK,Is,hs,B1,B2,B3\n"
                                "1,YX75，1.0,149,75,56,15,58\n"
                                "\n"
                                "2,YX,1..2,1e400,75\n"
                                "3,YX,1.0,149.04,75,56,15,58\n"),
                          "--check"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            "line 1, column 3 (TK): a header line ('TK', ...): columns 3 to 8 hold no number; the first line is "
            "read like every other, so it must be a model too\n"
            "line 2, column 2 (Model): a full-width comma '，' in 'YX75，1.0'; fields are separated by ','\n"
            "line 2, column 8 (B3): only 7 fields, eight are needed: Code,Model,TK,Is,hs,B1,B2,B3\n"
            "line 3: an empty line; every line must be a model\n"
            "line 4, column 3 (TK): '1..2' is not a number\n"
            "line 4, column 4 (Is): '1e400' is beyond the range of a double-precision number\n"
            "line 4, column 6 (B1): only 5 fields, eight are needed: Code,Model,TK,Is,hs,B1,B2,B3\n"
            "The window does not load this table: its load stops with \"'TK' is not a valid floating point "
            "value.\" and lists no models.\n");
  // The sample table passes the check with status 0, under either decimal separator.
  o = runCommand({"--table=" + kExampleTable, "--check"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "The window loads this table and lists 17 models.\n");
  // A table holds its numbers with a point whatever separator the fields take.
  o = runCommand({"--table=" + kExampleTable, "--check", "--decimal-separator=,"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "The window loads this table and lists 17 models.\n");
  // A missing file is reported on stderr instead of as a finding, with status 1.
  o = runCommand({"--table=/nonexistent/SECTION.TXT", "--check"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "Cannot open file \"/nonexistent/SECTION.TXT\". No such file or directory.\n");
}

// A missing table stops the run with status 1 and no sheet; an entry past the list is a usage
// error with status 2.
TEST(ReportCommandTable, FailedLoadOrEntryPastTheListIsReported) {
  Outcome o = runCommand({"--table=/nonexistent/SECTION.TXT"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Cannot open file \"/nonexistent/SECTION.TXT\". No such file or directory.\n");
  o = runCommand({"--table=" + kExampleTable, "--entry=100000"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("--entry=100000 is past the model list"), std::string::npos);
}

}  // namespace
}  // namespace deckslab

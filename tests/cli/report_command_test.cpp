#include "report_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace deckslab {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome runCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = runReportCommand(args, out, err);
  return {status, out.str(), err.str()};
}

std::string goldenReport() {
  std::ifstream file(DECKSLAB_SOURCE_DIR "/tests/calc/golden/report_is100.txt");
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(ReportCommand, PrintsTheWholeSheet) {
  Outcome o = runCommand({"--Is=100"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, goldenReport());
  EXPECT_EQ(o.err, "");
}

TEST(ReportCommand, FieldTextIsEverythingAfterTheFirstEquals) {
  Outcome o = runCommand({"--Is=100", "--L= 2.4 "});
  EXPECT_EQ(o.out, goldenReport());
  o = runCommand({"--Is=1=0"});
  EXPECT_EQ(o.err, "'1=0' is not a valid floating point value.\n");
}

TEST(ReportCommand, LastRepeatedOptionWins) {
  EXPECT_EQ(runCommand({"--Is=7", "--Is=100"}).out, goldenReport());
}

TEST(ReportCommand, DecimalSeparatorReadsAndPrints) {
  Outcome o = runCommand({"--decimal-separator=,", "--Is=100", "--TK=1,2", "--L=2,4", "--SDL=1,5", "--CONS=1,5",
                          "--LIVE=2,5", "--fc=11,9"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("楼板跨度 L=2,400 (m)\n"), std::string::npos);
  // With the default texts, "1.2" is not a number under a comma separator.
  o = runCommand({"--decimal-separator=,", "--Is=100"});
  EXPECT_EQ(o.err, "'1.2' is not a valid floating point value.\n");
}

struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  std::size_t stdoutLines;
  const char* stdoutEnd;  // how stdout ends
  const char* stderrText;
};

const FailureCase kFailures[] = {
    {"default Is of 0", {}, 0, "", "Floating point division by zero.\n"},
    {"empty field", {"--Is=100", "--fa="}, 0, "", "'' is not a valid floating point value.\n"},
    {"use stage fails", {"--Is=100", "--TK=0"}, 38, "v<[v], 满足挠度设计要求\n\n", "Floating point division by zero.\n"},
    {"deflection fails", {"--Is=100", "--Ec=1e307"}, 88, "(5) 使用阶段的挠度验算\n组合截面惯性矩: \n",
     "Floating point overflow.\n"},
};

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

TEST(ReportCommand, MalformedCommandLineExitsTwoWithUsage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--Foo=1"}, {"--Is"}, {"Is=100"}, {"--decimal-separator=ab"}, {"--decimal-separator=5"},
      {"--list"}, {"--entry=1"}, {"--table=x", "--entry=z"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args.front());
    Outcome o = runCommand(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("Usage: deckslab-report"), std::string::npos);
  }
}

TEST(ReportCommand, HelpNamesEveryFieldWithItsUnitAndDefault) {
  Outcome o = runCommand({"--help"});
  EXPECT_EQ(o.status, 0);
  for (const char* text : {"--B1=TEXT", "--Ec=TEXT", "--Is=TEXT", "kN/m2", "MPa", "\"28000\"", "--table=FILE"})
    EXPECT_NE(o.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace deckslab

namespace deckslab {
namespace {

const std::string kExampleTable = DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT";

TEST(ReportCommandTable, ListsEveryModelButTheFirstLine) {
  Outcome o = runCommand({"--table=" + kExampleTable, "--list"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  ASSERT_GE(lineCount(o.out), 2u);
  EXPECT_TRUE(o.out.starts_with("开口型YX75-200-600 t=0.8\n")) << o.out;
}

TEST(ReportCommandTable, ChosenEntryFillsTheDeckFieldsAndOptionsStillWin) {
  // Entry 2 is YX75-200-600 at 1.2 mm, Is = 178.84 cm4/m.
  Outcome o = runCommand({"--table=" + kExampleTable, "--entry=2"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("每米惯性矩 IX =1.79E+006 (mm4)\n"), std::string::npos);
  o = runCommand({"--table=" + kExampleTable, "--entry=2", "--Is=100"});
  EXPECT_EQ(o.out, goldenReport());
}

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

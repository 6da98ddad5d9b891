// deckslab-report's design modes as a script sees them: exit statuses,
// standard output and error. The searches and the batch themselves are
// tested in tests/design/.

#include "tests/cli/command_outcome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "numeric/errors.h"

namespace deckslab {
namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder under the system temporary directory, and the folder is
// removed afterwards with all it holds, charts included.
class DesignCommand : public testing::Test {
 protected:
  void SetUp() override {
    // The name joins the run's random seed and the test's name, so two tests never share a folder
    // and a rerun with another seed does not land in a folder a crashed run left behind.
    dir_ = fs::temp_directory_path() / ("deckslab-design-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the bytes in binary mode so no newline is translated, and returns the full path ready
  // to paste into an option such as "--batch=".
  std::string write(const std::string& name, const std::string& content) {
    const fs::path file = dir_ / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the path is handed to the command.
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

  // Reads a whole file back byte for byte; a file that cannot be opened gives an empty string,
  // because the stream iterator starts at its end.
  static std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  fs::path dir_;
};

// The name becomes the test's suffix, and the message is what standard error must begin with after
// the "deckslab-report: " prefix.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class DesignUsage : public testing::TestWithParam<UsageCase> {};

// A usage error must give status 2 and leave standard output empty; only the start of standard
// error is checked, so text after the first line is free to change.
TEST_P(DesignUsage, ExitsTwoBeforeWritingAnything) {
  const Outcome o = runCommand(GetParam().args);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(o.err.starts_with(std::string("deckslab-report: ") + GetParam().message + "\n")) << o.err;
}

// The last argument names each instance after its case, so every name must be unique and use only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, DesignUsage,
    testing::Values(
        UsageCase{"two_modes", {"--span-table", "--batch=x.csv"}, "--span-table, --load-table and --batch cannot be combined"},
        UsageCase{"option_without_mode", {"--span-step=0.1"},
                  "--thicknesses, --span-*, --spans, --live-*, --format and --chart need --span-table or --load-table"},
        UsageCase{"chart_without_table", {"--chart=c.svg"},
                  "--thicknesses, --span-*, --spans, --live-*, --format and --chart need --span-table or --load-table"},
        UsageCase{"chart_without_name", {"--span-table", "--chart="}, "--chart takes a file name"},
        UsageCase{"span_option_on_load_table", {"--load-table", "--span-limit=3"}, "--span-step and --span-limit need --span-table"},
        UsageCase{"load_option_on_span_table", {"--span-table", "--spans=3"}, "--spans, --live-step and --live-limit need --load-table"},
        UsageCase{"format_on_batch", {"--batch=x.csv", "--format=csv"},
                  "--thicknesses, --format and --chart need --span-table or --load-table; --batch always writes CSV"},
        UsageCase{"entry_with_table_mode", {"--table=x", "--entry=1", "--span-table"},
                  "--entry cannot be combined with --span-table, --load-table or --batch"},
        UsageCase{"list_with_table_mode", {"--table=x", "--list", "--load-table"},
                  "--list cannot be combined with --span-table, --load-table or --batch"},
        UsageCase{"check_with_table_mode", {"--table=x", "--check", "--batch=x.csv"},
                  "--check cannot be combined with --span-table, --load-table or --batch"},
        UsageCase{"zero_step", {"--span-table", "--span-step=0"},
                  "--span-step takes a positive decimal number such as 12 or 0.05 (at most 9 digits each side of '.')"},
        UsageCase{"signed_limit", {"--load-table", "--live-limit=-1"},
                  "--live-limit takes a decimal number such as 12 or 0.05 (at most 9 digits each side of '.')"},
        UsageCase{"limit_below_step", {"--span-table", "--span-step=0.5", "--span-limit=0.4"},
                  "--span-step/--span-limit: the limit is below the first step"},
        UsageCase{"too_many_points", {"--span-table", "--span-step=0.000001"},
                  "--span-step/--span-limit: more than 1000000 grid points; choose a larger step or a smaller limit"},
        UsageCase{"empty_list_item", {"--load-table", "--spans=3,,4"},
                  "--spans takes a list of values separated by ',' with none empty"},
        UsageCase{"bad_format", {"--span-table", "--format=xml"}, "--format takes text or csv"},
        // A text the table would read at every grid point, not a number: no table of errors.
        UsageCase{"fixed_field_not_a_number", {"--load-table", "--fc=abc"}, "--fc: 'abc' is not a number"},
        UsageCase{"thickness_not_a_number", {"--span-table", "--thicknesses=80,abc"},
                  "--thicknesses: 'abc' is not a number"},
        UsageCase{"span_not_a_number", {"--load-table", "--spans=2,3x"}, "--spans: '3x' is not a number"},
        UsageCase{"block_input_not_a_number", {"--span-table", "--supplementary", "--m=1a"},
                  "--m: '1a' is not a number"},
        UsageCase{"hc_field_as_the_list", {"--span-table", "--hc=8O"}, "hc: '8O' is not a number"},
        UsageCase{"bearing_not_a_number", {"--span-table", "--deck-spans=2", "--bearing=4o"},
                  "施工阶段支承参数“支承长度lb(mm)”不是数值：'4o'"},
        UsageCase{"cover_not_a_number", {"--load-table", "--continuous=3", "--cover=x"},
                  "连续板参数“保护层厚度c(mm)”不是数值：'x'"},
        UsageCase{"redistribution_out_of_range", {"--span-table", "--continuous=2", "--redistribution=25"},
                  "连续板参数“支座弯矩调幅(%)”须在 0 至 20 之间：'25'"},
        UsageCase{"supplementary_input_without_block", {"--span-table", "--Pa=100"},
                  "--ft, --m, --k, --P, --Pa and --Pb need --supplementary (or supplementary=on in --inputs)"},
        UsageCase{"check_with_block", {"--table=x", "--check", "--supplementary"},
                  "--check reads only the table: no --supplementary"}),
    [](const auto& info) { return std::string(info.param.name); });

// Hand-worked in tests/design/table_search_test.cpp: on the 0.5 m grid the
// default section at Is = 100 passes up to 2.5 m and fails at 3 m.
TEST_F(DesignCommand, CommaSeparatorSpanTableInCsv) {
  // With ',' as the decimal separator the list options (--thicknesses here) and the CSV cells use
  // ';' instead, so "80;90" is two thicknesses and the output is ';'-separated.
  const Outcome o = runCommand({"--decimal-separator=,", "--Is=100", "--TK=1,2", "--SDL=1,5", "--CONS=1,5", "--LIVE=2,5",
                                "--fc=11,9", "--span-table", "--span-step=0,5", "--thicknesses=80;90", "--format=csv"});
  EXPECT_EQ(o.status, 0);
  // The model cell is empty because no table is given, and the governing cell is quoted because it
  // holds the ';' separator.
  EXPECT_TRUE(o.out.starts_with("model;hc;max_span;governing\n"
                                ";80;2,5;\"construction_bottom;construction_deflection;deck_stress\"\n;90;"))
      << o.out;
}

// m 10, k 0.01 on the default section: the longitudinal shear governs at
// 1.40 m (worked in tests/design/table_search_test.cpp). Columns 9 and 10 of
// the table give them to model A; B has none, so its shear is not checked;
// --m and --k win over the table, and without --supplementary nothing changes.
TEST_F(DesignCommand, SupplementaryChecksTakeMAndKFromTheTableUnlessGiven) {
  // Entry 0 gives no row of its own (the tables below list only A and B); A carries m and k in
  // columns 9 and 10, B has neither.
  const std::string table = write("SECTION.TXT",
                                  "0,first,1.2,100,75,56,15,58\n"
                                  "1,A,1.2,100,75,56,15,58,10,0.01\n"
                                  "2,B,1.2,100,75,56,15,58\n");
  const std::vector<std::string> span{"--table=" + table, "--span-table", "--format=csv"};
  // Finds the row that begins a line with the model's name and returns it without the newline, or
  // an empty string when no such row exists.
  auto rowOf = [](const Outcome& o, const std::string& model) {
    const std::size_t at = o.out.find("\n" + model + ",");
    return at == std::string::npos ? std::string() : o.out.substr(at + 1, o.out.find('\n', at + 1) - at - 1);
  };
  // Reruns the span table with the extra options appended to the common ones.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = span;
    args.insert(args.end(), extra.begin(), extra.end());
    return runCommand(args);
  };
  const Outcome off = with({}), on = with({"--supplementary"}), given = with({"--supplementary", "--m=184", "--k=0.053"});
  ASSERT_EQ(on.status, 0) << on.err;
  // With the table's m and k the longitudinal shear limits A to 1.35 m on the default grid.
  EXPECT_EQ(rowOf(on, "A"), "A,80,1.35,longitudinal_shear");
  // substr(1) drops the one-letter model name, so the rest of A's row must match B's: without
  // --supplementary the table's m and k change nothing.
  EXPECT_EQ(rowOf(off, "A").substr(1), rowOf(off, "B").substr(1));
  EXPECT_NE(rowOf(given, "A"), rowOf(on, "A"));
  // Given --m and --k replace the table's values for A, and B now gets the same ones, so the two
  // rows match again after the name.
  EXPECT_EQ(rowOf(given, "A").substr(1), rowOf(given, "B").substr(1));

  // The sheet of model A shows them substituted; an option replaces one.
  const Outcome sheet = runCommand({"--table=" + table, "--supplementary", "--k=0.02"});
  // The shear line shows m = 10.000 still taken from the table and k = 0.0200 from the option.
  EXPECT_NE(sheet.out.find("*(10.000*387.565/(200.000*600.000)+0.0200)/1.25="), std::string::npos) << sheet.out;
}

// The chart follows the table, and is put in place only once the whole
// run has succeeded, standard output included.
TEST_F(DesignCommand, ChartIsPutInPlaceAfterTheWholeRun) {
  // Content that must survive a failed run, so an earlier chart is not lost when the table cannot
  // be written.
  const std::string chart = write("c.svg", "an earlier chart\n");
  const std::vector<std::string> args{"--Is=100", "--load-table", "--spans=2.5", "--format=csv", "--chart=" + chart};
  std::ostringstream failedOut, failedErr;
  // The extra last argument reports a failure when standard output is finished, so the run fails
  // after the table is computed but before the chart is put in place.
  EXPECT_EQ(runReportCommand(args, failedOut, failedErr, {}, [] { return std::string("No space left on device"); }), 1);
  EXPECT_EQ(failedErr.str(), "deckslab-report: cannot write standard output: No space left on device\n");
  EXPECT_EQ(contents(chart), "an earlier chart\n");

  std::ostringstream out, err;
  EXPECT_EQ(runReportCommand(args, out, err), 0) << err.str();
  // No table is given, so the model cell is empty; the row is for hc 80 at the single span 2.5.
  const std::string header = "model,hc,span,max_live,governing\n,80,2.5,";
  ASSERT_TRUE(out.str().starts_with(header)) << out.str();
  // The max_live cell, read up to the next comma, must be the y value of the chart's marker at x =
  // 2.5.
  const std::string maxLive = out.str().substr(header.size(), out.str().find(',', header.size()) - header.size());
  const std::string written = contents(chart);
  EXPECT_TRUE(written.starts_with("<?xml")) << written.substr(0, 80);
  EXPECT_NE(written.find("data-label=\"hc=80\""), std::string::npos);
  EXPECT_NE(written.find("data-x=\"2.5\" data-y=\"" + maxLive + "\""), std::string::npos) << maxLive;
  // Only c.svg is left in the folder, so the chart was written without leaving a temporary file
  // next to it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary file

  // A chart that cannot be written stops the run before the table.
  std::ostringstream refusedOut, refusedErr;
  // The chart path names the scratch folder itself, which the command refuses to replace.
  const std::vector<std::string> toFolder{"--Is=100", "--load-table", "--chart=" + dir_.string()};
  EXPECT_EQ(runReportCommand(toFolder, refusedOut, refusedErr), 1);
  EXPECT_EQ(refusedOut.str(), "");
  // This refusal is reported without the "deckslab-report: " prefix and with status 1, and nothing
  // reaches standard output.
  EXPECT_EQ(refusedErr.str(), "无法写入文件“" + dir_.string() + "”：这是文件夹，不是普通文件，不会被替换.\n");
}

// A fixed field that is not a number stops the command before the table:
// the chart file is never written, not even an empty one.
TEST_F(DesignCommand, BadFixedFieldWritesNoChart) {
  const std::string chart = write("F.svg", "OLD");
  std::ostringstream out, err;
  // The fixed field is checked as a usage error, status 2, before any table or chart work begins.
  EXPECT_EQ(runReportCommand({"--load-table", "--fc=abc", "--chart=" + chart}, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(err.str().starts_with("deckslab-report: --fc: 'abc' is not a number\n")) << err.str();
  std::ifstream kept(chart, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "OLD");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary file
}

TEST_F(DesignCommand, TableGivesOneRowPerModelAndOptionsStillWin) {
  // Column 4 gives every model Is = 0.
  const std::string table = write("SECTION.TXT",
                                  "0,first,1.2,0,75,56,15,58\n"
                                  "1,A,1.2,0,75,56,15,58\n"
                                  "2,B,1.2,0,75,56,15,58\n");
  // Every model has Is = 0, which stops every run; --Is=100 wins over them.
  Outcome o = runCommand({"--table=" + table, "--span-table", "--span-step=0.5", "--format=csv"});
  // Each failing run shows as a row with an empty span and "error" as the governing cell, not as a
  // failed command.
  EXPECT_EQ(o.out, "model,hc,max_span,governing\nA,80,,error\nB,80,,error\n");
  // Step and limit both 2.5 make the live-load grid a single point, so a section that passes there
  // reports "limit" as governing.
  o = runCommand({"--table=" + table, "--Is=100", "--load-table", "--spans=2.5", "--live-step=2.5", "--live-limit=2.5",
                  "--format=csv"});
  EXPECT_EQ(o.out, "model,hc,span,max_live,governing\nA,80,2.5,2.5,limit\nB,80,2.5,2.5,limit\n");
}

// An office slab: hc 45 mm on YX75-200-600 t=1.0, L 3.0 m, LIVE 3.0, SDL 1.2,
// fa 205. Worked by hand, its deck stress is about 191 MPa under 1.2/1.4 and
// about 206 MPa under GB 55001-2021's 1.3/1.5: the factors must reach the
// batch and the tables, not only the sheet.
TEST_F(DesignCommand, LoadFactorsReachTheBatchAndTheTables) {
  // The real example table from the source tree, which holds the model named in the batch row.
  const std::string table = std::string(DECKSLAB_SOURCE_DIR) + "/examples/SECTION.TXT";
  const std::string panels = write("office.csv",
                                   "id,model,hc,L,LIVE,SDL,fa\n"
                                   "office,开口型YX75-200-600 t=1.0,45,3.0,3.0,1.2,205\n");
  const Outcome defaults = runCommand({"--table=" + table, "--batch=" + panels});
  const Outcome current = runCommand({"--table=" + table, "--batch=" + panels, "--load-factors=1.3,1.5"});
  ASSERT_EQ(defaults.status, 0) << defaults.err;
  ASSERT_EQ(current.status, 0) << current.err;
  // Under the default 1.2/1.4 the deck stress (about 191 MPa) stays within fa 205, so the row
  // passes with nothing governing.
  EXPECT_NE(defaults.out.find("\noffice,pass,,,"), std::string::npos) << defaults.out;
  // Under 1.3/1.5 the stress (about 206 MPa) exceeds 205, so deck_stress fails the same row.
  EXPECT_NE(current.out.find("\noffice,fail,deck_stress,,"), std::string::npos) << current.out;

  // The same slab in the span table: 3.0 m spans under 1.2/1.4, not under 1.3/1.5.
  const std::vector<std::string> span{"--table=" + table, "--span-table", "--format=csv", "--hc=45",
                                      "--LIVE=3.0",       "--SDL=1.2",    "--fa=205"};
  // Returns the max_span cell of the YX75 row at hc 45, or an empty string when the row is absent.
  auto spanOf = [&](const Outcome& o) {
    const std::string row = "\n开口型YX75-200-600 t=1.0,45,";
    const std::size_t at = o.out.find(row);
    return at == std::string::npos ? std::string() : o.out.substr(at + row.size(), o.out.find(',', at + row.size()) - at - row.size());
  };
  std::vector<std::string> spanCurrent = span;
  spanCurrent.push_back("--load-factors=1.3,1.5");
  const std::string before = spanOf(runCommand(span)), after = spanOf(runCommand(spanCurrent));
  // The span at 1.2/1.4 reaches at least 3.0 m, and at 1.3/1.5 it falls below, as the batch
  // results above imply.
  EXPECT_GE(std::stod(before), 3.0) << before;
  EXPECT_LT(std::stod(after), 3.0) << after;
}

TEST_F(DesignCommand, BatchStopsAtBrokenQuotingWithTheRowsBeforeWritten) {
  const std::string file = write("b.csv", "id,L\nok,2.4\nbad,\"2.4\n");
  const Outcome o = runCommand({"--Is=100", "--batch=" + file});
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.out.starts_with("id,status,")) << o.out;
  EXPECT_NE(o.out.find("\nok,pass,,,"), std::string::npos) << o.out;
  // Two newlines: the header and the "ok" row, written before the broken line stops the run with
  // status 1.
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 2);
  EXPECT_EQ(o.err, "deckslab-report: " + file + ": line 3: a quoted cell is not closed\n");
}

TEST_F(DesignCommand, BatchFileThatCannotBeReadStopsBeforeAnyRow) {
  // /proc/self/mem opens, but reading its first page fails (EIO).
  for (const std::string& file : {(dir_ / "missing.csv").string(), dir_.string(), std::string("/proc/self/mem")}) {
    const Outcome o = runCommand({"--batch=" + file});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(o.err.starts_with("deckslab-report: " + file + ": ")) << o.err;
  }
}

TEST_F(DesignCommand, FailingChecksAreResultsNotErrors) {
  const std::string file = write("b.csv", "L,Is\n3,100\n2.4,0\n");
  const Outcome o = runCommand({"--batch=" + file});
  // A failing check and a row that errors are both results, so the command still exits 0.
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("\n2,fail,"), std::string::npos);
  // Is = 0 makes the run divide by zero, and the row carries that message with its line number.
  EXPECT_NE(o.out.find("\n3,error,,line 3: Floating point division by zero,"), std::string::npos);
}

}  // namespace
}  // namespace deckslab

// --continuous, --top-bar, --cover, --psi-q, --exposure, --humidity and
// --redistribution: the slab continuous in use, from the command line and an
// inputs file to the sheet, the span table and the batch.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/command_outcome.h"
#include "tests/cli/scratch_folder.h"
#include "tests/cli/sheet_text.h"

namespace deckslab {
namespace {

class ContinuousOption : public ScratchFolder {};

TEST_F(ContinuousOption, OptionsReachTheSheet) {
  // Simply supported is the sheet, whatever the bars.
  EXPECT_EQ(runCommand({"--Is=100", "--continuous=1", "--top-bar=10@150", "--cover=20", "--exposure=3a"}).out,
            goldenReport());
  const Outcome o = runCommand({"--Is=100", "--continuous=3", "--top-bar=10@150", "--cover=20", "--rebar=HPB300",
                                "--concrete=C30", "--exposure=2a", "--psi-q=0.6", "--redistribution=10"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(o.out.starts_with(goldenReport().substr(0, goldenReport().find("(二) 使用阶段计算"))));
  for (const char* line : {
           "(三) 连续板支座验算（使用阶段按连续三跨）",
           "钢筋 HPB300：fy=270 N/mm2，Es=210000 N/mm2，ν=0.7（GB 50010-2010 表 4.2.3-1、4.2.5、7.1.2-2）",
           "混凝土 C30：ft=1.43 N/mm2，ftk=2.01 N/mm2（GB 50010-2010 表 4.1.3-2、4.1.4-2）；受弯承载力取 fc=14.30 N/mm2",
           "钢筋 d=10 mm，间距 s=150 mm，保护层 c=20 mm",
           "wlim=0.20 mm（表 3.4.5，环境类别二a，裂缝控制等级三级）",
       })
    EXPECT_TRUE(holdsLine(o.out, line)) << line << " in\n" << o.out;
  EXPECT_NE(o.out.find("支座弯矩调幅 β=0.10"), std::string::npos);
  EXPECT_NE(o.out.find("准永久组合 g1k+ψq*q1k，ψq=0.60（输入）"), std::string::npos);
  // Without the bars the checks over the supports are not made, and say so.
  const Outcome unchecked = runCommand({"--Is=100", "--continuous=2"});
  EXPECT_EQ(unchecked.status, 0);
  EXPECT_TRUE(unchecked.out.ends_with(
      "未给出支座上部钢筋直径 d、间距 s 或保护层厚度 c，支座负弯矩承载力、最小配筋率与裂缝宽度本项未验算★★★\n"))
      << unchecked.out;
}

TEST_F(ContinuousOption, MalformedIsExitTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--continuous=8"}, {"--continuous=0"}, {"--continuous=3x"}, {"--top-bar=10"}, {"--top-bar=@150"},
      {"--top-bar=10@"}, {"--exposure=4"}, {"--table=x", "--check", "--continuous=2"},
  };
  expectUsageErrors(bad);
  const Outcome o = runCommand({"--Is=100", "--continuous=2", "--redistribution=25"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "连续板参数“支座弯矩调幅(%)”须在 0 至 20 之间：'25'\n");
}

// Saved, the choice opens as the same sheet; an option beats the file.
TEST_F(ContinuousOption, SavedChoiceGivesTheSameSheet) {
  const Outcome saved =
      runCommand({"--Is=100", "--continuous=4", "--top-bar=8@200", "--cover=25", "--exposure=1", "--humidity=55",
                  "--rebar=HRB500", "--save-inputs=" + path("a.deckslab")});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const std::string file = read("a.deckslab");
  for (const char* line : {"continuous=4", "top_bar_diameter=8", "top_bar_spacing=200", "cover=25", "exposure=1",
                           "humidity=55", "rebar=HRB500"})
    EXPECT_TRUE(holdsLine(file, line)) << line << " in\n" << file;
  const Outcome opened = runCommand({"--inputs=" + path("a.deckslab")});
  EXPECT_EQ(opened.status, 0) << opened.err;
  EXPECT_EQ(opened.out, saved.out);
  EXPECT_NE(opened.out.find("钢筋 HRB500："), std::string::npos);
  EXPECT_EQ(runCommand({"--inputs=" + path("a.deckslab"), "--continuous=1"}).out, goldenReport());
  ASSERT_EQ(runCommand({"--Is=100", "--save-inputs=" + path("plain.deckslab")}).status, 0);
  EXPECT_EQ(read("plain.deckslab").find("continuous"), std::string::npos);
}

// Continuity never lengthens a span (the sagging checks stay the simple
// span's); where it shortens one, a check over the supports governs.
TEST_F(ContinuousOption, SpanTableNamesTheSupportCheckWhereItGoverns) {
  const auto simple = spanTableRecords({});
  const auto continuous = spanTableRecords({"--continuous=3", "--top-bar=8@200", "--cover=20"});
  ASSERT_EQ(simple.size(), 17u);
  ASSERT_EQ(continuous.size(), simple.size());
  int shorter = 0;
  for (std::size_t i = 0; i < simple.size(); ++i) {
    SCOPED_TRACE(simple[i][0]);
    ASSERT_EQ(continuous[i].size(), 4u);
    const double over = std::stod(continuous[i][2]), alone = std::stod(simple[i][2]);
    EXPECT_LE(over, alone);
    if (over < alone) {
      ++shorter;
      EXPECT_NE(continuous[i][3].find("slab_"), std::string::npos) << continuous[i][3];
    } else {
      EXPECT_EQ(continuous[i][3], simple[i][3]);
    }
  }
  EXPECT_GT(shorter, 0);
}

// The batch gets the four support columns with the choice or a column of it,
// and each row may choose its own.
TEST_F(ContinuousOption, BatchColumnsFollowTheChoice) {
  const std::string csv = write("rows.csv", "id,L,continuous,top_bar_spacing\na,2.4,1,\nb,4.63,3,150\nc,2.4,9,\n");
  const Outcome plain = runCommand({"--Is=100", "--batch=" + write("plain.csv", "id,L\na,2.4\n")});
  EXPECT_EQ(plain.out.find("slab_hogging"), std::string::npos);
  const Outcome o = runCommand({"--Is=100", "--batch=" + csv, "--top-bar=10@100", "--cover=20"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  std::string header, a, b, c;
  std::getline(lines, header);
  std::getline(lines, a);
  std::getline(lines, b);
  std::getline(lines, c);
  EXPECT_TRUE(header.ends_with(",notices,slab_hogging,slab_hogging_depth,slab_min_ratio,slab_crack_width")) << header;
  EXPECT_TRUE(a.starts_with("a,pass,") && a.ends_with(",,,,")) << a;
  // d10@150 at 4.63 m: M = 3.978 > Mu = 3.974 kNm.
  EXPECT_TRUE(b.starts_with("b,fail,")) << b;
  EXPECT_NE(b.find("slab_hogging"), std::string::npos) << b;
  EXPECT_TRUE(c.starts_with("c,error,,\"line 4, column continuous: '9' is not a whole number from 1 to 7\"")) << c;
}

}  // namespace
}  // namespace deckslab

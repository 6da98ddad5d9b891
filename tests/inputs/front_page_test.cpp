// The first page of a book says what the sheet of the same inputs says: with
// the block 补充验算 on, its checks join 验算结论 and its inputs the table of
// inputs; with it off, the page is that of the fourteen fields alone.

#include "front_page.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace deckslab::inputs {
namespace {

// The window's defaults with Is = 100, whose sheet holds every check, and a
// concentrated load just above what punching allows. Hand-worked, hc = 80:
// Pa x Pb = 300 x 100 mm, um = 2*400 + 4*80 = 1120 mm, betaS = 3, eta1 =
// 0.4 + 1.2/3 = 0.8 < eta2 = 0.5 + 40*80/4480 = 1.2143; ft = 1.27 (fc 11.9):
// Fu = 0.7*1.27*0.8*1120*80 = 63723.5 N < P = 63.8 kN, utilisation 1.0012.
// m and k give a longitudinal shear that holds (V = 2.087 kN against
// Vl,Rd = 200*111.230*(184*387.565/(200*600) + 0.053)/1.25 = 11.520 kN).
constexpr char kFailingPunching[] = "Is=100\nft=\nm=184\nk=0.053\nP=63.8\nPa=300\nPb=100\n";

struct BlockCase {
  const char* name;
  const char* block;  // the file's supplementary line
  std::size_t conclusions;
  const char* summary;
  std::size_t inputRows;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class FrontPageBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(FrontPageBlock, ConclusionsAndInputsFollowTheBlock) {
  const BlockCase& c = GetParam();
  const FrontPage page = makeFrontPage(parseInputsFile(std::string(kFailingPunching) + c.block, "f.deckslab"), '.');
  EXPECT_EQ(page.conclusions.rows.size(), c.conclusions);
  EXPECT_EQ(page.conclusions.summary, c.summary);
  EXPECT_EQ(page.inputRows().size(), c.inputRows);
  const auto punching = std::find_if(page.conclusions.rows.begin(), page.conclusions.rows.end(),
                                     [](const ConclusionRow& row) { return row.check == Check::Punching; });
  EXPECT_EQ(punching != page.conclusions.rows.end(), c.conclusions > 8);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FrontPageBlock,
    testing::Values(
        // The sheet's eight checks, all held.
        BlockCase{"off", "supplementary=off\n", 8, "结论：全部满足", 14},
        BlockCase{"not_given", "", 8, "结论：全部满足", 14},
        // And vertical shear, longitudinal shear, punching and ponding; a
        // first-type section has no second-type capacity to check.
        BlockCase{"on", "supplementary=on\n", 12, "结论：1 项不满足★★★", 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontPage, BlockRowsAsTheSheetPrintsThemAndItsInputsAsTyped) {
  const FrontPage page = makeFrontPage(parseInputsFile(std::string(kFailingPunching) + "supplementary=on\n", "f"), '.');
  const ConclusionRow& punching = page.conclusions.rows[10];
  EXPECT_EQ(punching.name, "受冲切");
  EXPECT_EQ(punching.demand, "P=63.800 kN");
  EXPECT_EQ(punching.limit, "Fu=63.724 kN");
  EXPECT_EQ(punching.utilisation, "1.002");
  EXPECT_EQ(punching.verdict, "不满足");
  EXPECT_TRUE(punching.fails);
  EXPECT_EQ(page.conclusions.rows[9].name, "纵向剪切");
  EXPECT_FALSE(page.conclusions.rows[9].fails);

  const std::vector<InputRow> rows = page.inputRows();
  const auto row = [&](std::size_t i) {
    return std::vector<std::string>{rows[i].caption, rows[i].symbol, rows[i].text, rows[i].unit};
  };
  EXPECT_EQ(row(13), (std::vector<std::string>{"混凝土弹性模量", "Ec", "28000", "MPa"}));
  EXPECT_EQ(row(14), (std::vector<std::string>{"混凝土抗拉强度设计值", "ft", "", "MPa"}));
  EXPECT_EQ(row(16), (std::vector<std::string>{"纵向剪切粘结系数", "k", "0.053", "N/mm2"}));
  EXPECT_EQ(row(19), (std::vector<std::string>{"集中荷载作用面边长", "Pb", "100", "mm"}));
}

}  // namespace
}  // namespace deckslab::inputs

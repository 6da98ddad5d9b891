// 验算结论 against the check-only run and the sheet's printed values.

#include "conclusions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace deckslab {
namespace {

Conclusions conclude(std::vector<std::pair<Field, const char*>> changes) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  for (const auto& [field, text] : changes) texts[field] = text;
  return concludeChecks(runChecks(texts, '.', sheetLoadFactors()), '.');
}

// The golden sheet: every check passes, printed as on lines 31 and 84.
TEST(Conclusions, AllPassingSheet) {
  const Conclusions c = conclude({});
  ASSERT_EQ(c.rows.size(), kSheetCheckCount);
  for (std::size_t i = 0; i < kSheetCheckCount; ++i) {
    EXPECT_EQ(c.rows[i].check, static_cast<Check>(i));
    EXPECT_EQ(c.rows[i].verdict, "满足");
    EXPECT_FALSE(c.rows[i].fails);
  }
  EXPECT_EQ(c.rows[0].name, "施工阶段受压区强度");
  EXPECT_EQ(c.rows[0].demand, "M=0.79 kNm");
  EXPECT_EQ(c.rows[0].limit, "fWsc=1.38 kNm");
  EXPECT_EQ(c.rows[3].demand, "Ap*f=83326 N");
  EXPECT_EQ(c.rows[3].limit, "a1*fc*B*hc=190400 N");
  EXPECT_EQ(c.rows[6].demand, "s2=184.31 MPa");
  EXPECT_EQ(c.rows[6].limit, "fa=215.00 MPa");
  EXPECT_EQ(c.rows[6].utilisation, "0.858");
  EXPECT_FALSE(c.error);
  EXPECT_EQ(c.summary, "结论：全部满足");
}

// LIVE = 10: the deck stress alone fails, as the sheet's only ★★★ line.
TEST(Conclusions, OneFailureIsCountedAndMarked) {
  const Conclusions c = conclude({{Field::LIVE, "10"}});
  std::vector<std::string> failed;
  for (const ConclusionRow& row : c.rows)
    if (row.fails) failed.push_back(row.name + " " + row.verdict);
  EXPECT_EQ(failed, std::vector<std::string>{"压型钢板应力 不满足"});
  EXPECT_EQ(c.summary, "结论：1 项不满足★★★");
}

// fa = 1000: Ap*f = 387560 N > 190400 N. No capacity is computed, none is
// concluded, and the type row claims no pass.
TEST(Conclusions, SecondTypeSectionClaimsNoPass) {
  const Conclusions c = conclude({{Field::fa, "1000"}});
  for (const ConclusionRow& row : c.rows) EXPECT_NE(row.check, Check::Capacity);
  ASSERT_GE(c.rows.size(), 4u);
  EXPECT_EQ(c.rows[3].check, Check::SecondType);
  EXPECT_TRUE(c.rows[3].fails);
  EXPECT_EQ(c.rows[3].verdict, "不满足：应按第二类截面方法验算承载力");
  EXPECT_EQ(c.rows[3].utilisation, "2.036");  // Ap = 83326 / 215 mm2: 387.56 * 1000 / 190400 = 2.0355
  EXPECT_TRUE(c.summary.ends_with("项不满足★★★"));
}

TEST(Conclusions, StoppedRunSaysSo) {
  const Conclusions atUseStage = conclude({{Field::TK, "0"}});
  EXPECT_EQ(atUseStage.rows.size(), 3u);  // the construction stage's checks were reached
  EXPECT_EQ(atUseStage.error, "计算中止：Floating point division by zero.");
  EXPECT_TRUE(atUseStage.summary.starts_with("结论：计算中止"));
  EXPECT_TRUE(atUseStage.summary.ends_with("★★★"));

  const Conclusions atReading = conclude({{Field::L, "x"}});
  EXPECT_TRUE(atReading.rows.empty());
  EXPECT_EQ(atReading.error, "计算中止：'x' is not a valid floating point value.");
  EXPECT_EQ(atReading.summary, "结论：计算中止，验算未完成★★★");
}

}  // namespace
}  // namespace deckslab

// 验算结论 against the check-only run and the sheet's printed values.

#include "calc/conclusions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace deckslab {
namespace {

Conclusions conclude(std::vector<std::pair<Field, const char*>> changes,
                     const std::optional<SupplementaryTexts>& supplementary = std::nullopt,
                     const LoadFactors& factors = sheetLoadFactors()) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  for (const auto& [field, text] : changes) texts[field] = text;
  return concludeChecks(runChecks(texts, '.', factors, supplementary), '.');
}

SupplementaryTexts shearBondGiven() {
  SupplementaryTexts inputs;
  inputs[SupplementaryInput::m] = "184";
  inputs[SupplementaryInput::k] = "0.053";
  return inputs;
}

// The sheet flags a second-type section; the block's second-type capacity
// answers the flag only when it was computed, with the sheet's own load
// factors, and holds. hc 30, L 3.6 (worked in supplementary_checks_test):
// Mu = 2.9386 kNm; M = (0.73913 + 0.28*LIVE)*1.62 under 1.2/1.4, 2.9210 at
// LIVE 3.8 and 2.9664 at 3.9; under 1.3/1.5 at 3.8, M = (0.80073 + 1.14)*1.62
// = 3.1440.
struct SecondTypeCase {
  const char* name;
  const char* live;
  bool block;
  bool currentCodeFactors;
  bool answered;
};

void PrintTo(const SecondTypeCase& c, std::ostream* out) { *out << c.name; }

class SecondTypeFlag : public testing::TestWithParam<SecondTypeCase> {};

TEST_P(SecondTypeFlag, AnsweredOnlyByAHoldingCapacity) {
  const SecondTypeCase& c = GetParam();
  const LoadFactors factors = c.currentCodeFactors ? loadCodeFactors(LoadCode::Gb55001, '.') : sheetLoadFactors();
  const Conclusions conclusions =
      conclude({{Field::hc, "30"}, {Field::L, "3.6"}, {Field::LIVE, c.live}},
               c.block ? std::optional(shearBondGiven()) : std::nullopt, factors);
  const auto type = std::find_if(conclusions.rows.begin(), conclusions.rows.end(),
                                 [](const ConclusionRow& row) { return row.check == Check::SecondType; });
  ASSERT_NE(type, conclusions.rows.end());
  EXPECT_EQ(type->fails, !c.answered);
  EXPECT_EQ(type->verdict, c.answered ? "M=2.921 kNm，Mu=2.939 kNm，按第二类截面承载力验算：满足"
                                      : "不满足：应按第二类截面方法验算承载力");
  EXPECT_EQ(conclusions.secondTypeAnswered, c.answered);
  // The summary counts exactly the red rows.
  const auto red = std::count_if(conclusions.rows.begin(), conclusions.rows.end(),
                                 [](const ConclusionRow& row) { return row.fails; });
  EXPECT_EQ(conclusions.summary, "结论：" + std::to_string(red) + " 项不满足★★★");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondTypeFlag,
    testing::Values(SecondTypeCase{"capacity_holds", "3.8", true, false, true},
                    SecondTypeCase{"capacity_fails", "3.9", true, false, false},
                    SecondTypeCase{"capacity_fails_under_current_code_factors", "3.8", true, true, false},
                    SecondTypeCase{"block_off", "3.8", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// fa 250, hc 40: Ap*f = 387.565*250 = 96891 N > 11.9*200*40 = 95200 N, a
// second-type section, and nothing else fails. With the block's capacity
// holding (M = 1.079 <= Mu = 3.944 kNm) the flag is answered: 全部满足.
TEST(Conclusions, AnsweredFlagAloneIsAllHolding) {
  const Conclusions c = conclude({{Field::fa, "250"}, {Field::hc, "40"}}, shearBondGiven());
  EXPECT_TRUE(c.secondTypeAnswered);
  EXPECT_EQ(c.summary, "结论：全部满足");
}

// The ponding trigger is a row that decides and never fails: L 3.05 gives
// deltaS = 15.478 <= 15.5 mm, L 3.06 gives 15.682 (supplementary_checks_test).
TEST(Conclusions, PondingTriggerNeverFails) {
  for (const auto& [span, verdict] : {std::pair{"3.05", "可不计积水"}, std::pair{"3.06", "须计积水"}}) {
    SCOPED_TRACE(span);
    const Conclusions c = conclude({{Field::L, span}}, shearBondGiven());
    const auto trigger = std::find_if(c.rows.begin(), c.rows.end(),
                                      [](const ConclusionRow& row) { return row.check == Check::Ponding; });
    ASSERT_NE(trigger, c.rows.end());
    EXPECT_EQ(trigger->verdict, verdict);
    EXPECT_EQ(trigger->utilisation, "—");
    EXPECT_FALSE(trigger->fails);
    EXPECT_EQ(trigger->limit, "(hs+hc)/10=15.500 mm");
  }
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

// A ratio that is no number is never printed as one: L = 0 makes both
// deflections 0 against a limit of 0 (0/0); fa = 0 the construction stage's
// moments over fWsc = fWst = 0, the moment over Mu = 0 (x = Ap*f/(a1*fc*B) is
// 0) and s2 over fa = 0 (M/0). Such a row shows "—" and says why.
TEST(Conclusions, ARatioThatIsNoNumberShowsADashAndWhy) {
  const struct {
    const char* name;
    Field field;
    std::vector<std::pair<Check, std::string>> rows;  // the rows without a number, with their verdicts
  } cases[] = {
      {"L=0", Field::L,
       {{Check::ConstructionDeflection, "不满足（作用与限值均为 0，利用率无定义）"},
        {Check::UseDeflection, "不满足（作用与限值均为 0，利用率无定义）"}}},
      {"fa=0", Field::fa,
       {{Check::ConstructionTop, "不满足（限值为 0，利用率无穷大）"},
        {Check::ConstructionBottom, "不满足（限值为 0，利用率无穷大）"},
        {Check::Capacity, "不满足（限值为 0，利用率无穷大）"},
        {Check::DeckStress, "不满足（限值为 0，利用率无穷大）"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Conclusions conclusions = conclude({{c.field, "0"}});
    std::vector<std::pair<Check, std::string>> dashed;
    for (const ConclusionRow& row : conclusions.rows) {
      for (const std::string& text : {row.demand, row.limit, row.utilisation}) {
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
      }
      if (row.utilisation == "—") dashed.emplace_back(row.check, row.verdict);
    }
    EXPECT_EQ(dashed, c.rows);
  }
}

// The block on: a check it cannot make for want of an input is a red row
// 未验算 and counted, as its sheet line ends in the failure mark; one that
// does not apply (punching without a load) has no row.
struct BlockCase {
  const char* name;
  std::vector<std::pair<Field, const char*>> changes;
  std::vector<std::pair<SupplementaryInput, const char*>> inputs;
  std::vector<std::string> unchecked;
  const char* summary;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class ConclusionsOfTheBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(ConclusionsOfTheBlock, CountWhatWasNotChecked) {
  const BlockCase& c = GetParam();
  SupplementaryTexts inputs;
  for (const auto& [input, text] : c.inputs) inputs[input] = text;
  const Conclusions conclusions = conclude(c.changes, inputs);
  std::vector<std::string> unchecked;
  for (const ConclusionRow& row : conclusions.rows) {
    if (row.verdict != "未验算") continue;
    unchecked.push_back(row.name);
    EXPECT_TRUE(row.fails);
    EXPECT_EQ(row.utilisation, "—");
  }
  EXPECT_EQ(unchecked, c.unchecked);
  EXPECT_EQ(conclusions.summary, c.summary);
}

// fc 11.9 gives ft 1.27 from the table; fc 12 is not in it. Under LIVE = 10
// the deck stress fails (as above) while V = 4.607 kN stays below Vu = 7.218 kN.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConclusionsOfTheBlock,
    testing::Values(
        BlockCase{"all_given", {}, {{SupplementaryInput::m, "184"}, {SupplementaryInput::k, "0.053"}}, {},
                  "结论：全部满足"},
        BlockCase{"no_m_k", {}, {}, {"纵向剪切"}, "结论：1 项未验算★★★"},
        BlockCase{"no_ft_no_loaded_area",
                  {{Field::fc, "12"}},
                  {{SupplementaryInput::P, "10"}, {SupplementaryInput::Pa, "0"}, {SupplementaryInput::Pb, "100"}},
                  {"斜截面受剪", "纵向剪切", "受冲切"},
                  "结论：3 项未验算★★★"},
        BlockCase{"failed_and_unchecked", {{Field::LIVE, "10"}}, {}, {"纵向剪切"}, "结论：1 项不满足，1 项未验算★★★"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deckslab

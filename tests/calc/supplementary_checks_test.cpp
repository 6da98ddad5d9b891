// The supplementary checks against cases worked by hand. Unless a row says
// otherwise, the slab is the window's default with Is = 100, whose sheet
// quantities are: B = 200, Ap = 387.565 mm2, xc = 31.230, h0 = 111.230 mm,
// use stage g1 = 1.2*0.86594 = 1.03913 kN/m, q1 = 1.4*0.5 = 0.7 kN/m,
// construction g1k = (0.14534 + 2.68438)*0.2 = 0.56594 kN/m.

#include "calc/supplementary_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculation_run.h"
#include "calc/check_run.h"
#include "tests/calc/lines_sink.h"

namespace deckslab {
namespace {

using Texts = std::map<std::string, std::string>;

FieldTexts fieldsWith(const Texts& overrides) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  for (const auto& [name, text] : overrides) {
    if (auto field = fieldNamed(name)) texts[*field] = text;
  }
  return texts;
}

SupplementaryTexts inputsWith(const Texts& overrides) {
  SupplementaryTexts inputs;
  for (const auto& [name, text] : overrides) {
    if (auto input = supplementaryInputNamed(name)) inputs[*input] = text;
  }
  return inputs;
}

struct Case {
  const char* name;
  Texts texts;                   // field and supplementary inputs, by name
  Check check;
  std::optional<bool> passes;    // none: the check has no verdict
  double utilisation = 0;        // demand / resistance, worked by hand
  const char* line = "";         // a line of the block that shows the working
};

// The hand working of each row is beside it; the utilisations are to 4 digits.
const Case kCases[] = {
    // Second type. hc = 30: a1*fc*B*hc = 11.9*200*30 = 71400 N < Ap*fa = 83326 N.
    // Ap2 = 0.5*(387.565 - 71400/215) = 27.736 mm2 <= 2*B1*TK = 134.4: top flanges only, yc = 0.
    // yt = 387.565*31.230/(387.565 - 27.736) = 33.637; y1 = 15 + 33.637 = 48.637; y2 = 33.637.
    // Mu = 0.8*(71400*48.637 + 27.736*215*33.637)/1E6 = 0.8*(3.47268 + 0.20059) = 2.9386 kNm.
    // L = 3.6: g1 = 1.2*(0.14534 + 1.43438 + 1.5)*0.2 = 0.73913, q1 = 0.28*LIVE;
    // M = (0.73913 + 0.28*LIVE)*1.62: LIVE 3.8 -> 2.9210, LIVE 3.9 -> 2.9664.
    {"SecondTypeJustHolds", {{"hc", "30"}, {"L", "3.6"}, {"LIVE", "3.8"}}, Check::SecondTypeCapacity, true, 0.99402,
     "Ap2<=2*B1*TK, 受压区在上翼缘内, yc=0 mm"},
    {"SecondTypeJustFails", {{"hc", "30"}, {"L", "3.6"}, {"LIVE", "3.9"}}, Check::SecondTypeCapacity, false, 1.00946,
     "Mu=0.8*(a1*fc*B*hc*y1+Ap2*fa*y2)=0.8*(71400.0*48.637+27.736*215.000*33.637)=2.939 kNm"},
    // TK = 3, hc = 20: Ap = 968.912, C = 47600 N; Ap2 = 0.5*(968.912 - 221.395) = 373.758
    // > 2*B1*TK = 336: 37.758 mm2 of the webs' 2*76.4853*3 = 458.912 mm2, so
    // d = 37.758/458.912*75 = 6.171 mm and yc = 37.758*6.171/2/373.758 = 0.3117.
    // yt = (968.912*31.230 - 373.758*0.3117)/595.154 = 50.647; y1 = 60.647, y2 = 50.335.
    // Mu = 0.8*(47600*60.647 + 373.758*215*50.335)/1E6 = 5.5453; M = 1.03065 (L 2.4).
    {"SecondTypeIntoTheWebs", {{"TK", "3"}, {"hc", "20"}}, Check::SecondTypeCapacity, true, 0.18586,
     "d=(Ap2-2*B1*TK)/(2*lw*TK)*hs=(373.758-336.000)/458.912*75.000=6.171 mm"},
    // B1 = B2 = 0, B3 = 200, hs = 10, hc = 1, TK = 1: Ap = 220, Ap2 = 0.5*(220 - 2380/215) = 104.465
    // > 0 + 2*10*1 = 20: 84.465 mm2 of the bottom flange at hs.
    // yc = (20*5 + 84.465*10)/104.465 = 9.0427; yt = (220*9.5455 - 104.465*9.0427)/115.535 = 10.000.
    // Mu = 0.8*(2380*10.5 + 104.465*215*0.9573)/1E6 = 0.037192; M = 0.82498.
    {"SecondTypeIntoTheBottomFlange",
     {{"B1", "0"}, {"B2", "0"}, {"B3", "200"}, {"hs", "10"}, {"hc", "1"}, {"TK", "1"}},
     Check::SecondTypeCapacity, false, 22.1815, "Ap2>2*B1*TK+2*lw*TK, 受压区进入下翼缘"},
    {"FirstTypeHasNoSecondTypeCheck", {}, Check::SecondTypeCapacity, std::nullopt, 0,
     "Ap*f<=a1*fc*B*hc, 第一类截面, 本项不适用"},

    // Vertical shear: Vu = 0.7*1*1.27*(15 + 58)*111.230/1000 = 7.2185 kN (h0 < 800: betaH = 1).
    // V = (1.03913 + 0.28*LIVE)*2.4/2: LIVE 17.7 -> 7.1942, LIVE 17.8 -> 7.2278.
    {"VerticalShearJustHolds", {{"LIVE", "17.7"}}, Check::VerticalShear, true, 0.99663,
     "Vu=0.7*βh*ft*b*h0=0.7*1.0000*1.270*73.000*111.230=7.218 kN"},
    {"VerticalShearJustFails", {{"LIVE", "17.8"}}, Check::VerticalShear, false, 1.00128,
     "ft=1.27 MPa (由 fc=11.9 MPa 按 GB 50010-2010 表 4.1.4)"},
    // ft given: Vu = 0.7*2*73*111.230/1000 = 11.3673; V = 1.73913*1.2 = 2.08696.
    {"VerticalShearWithGivenFt", {{"ft", "2"}}, Check::VerticalShear, true, 0.18359, "ft=2.000 MPa"},
    // fc = 14.3 (C30) gives ft = 1.43: Vu = 0.7*1.43*73*111.230/1000 = 8.1276.
    {"VerticalShearFtOfC30", {{"fc", "14.3"}}, Check::VerticalShear, true, 0.25677,
     "ft=1.43 MPa (由 fc=14.3 MPa 按 GB 50010-2010 表 4.1.4)"},
    {"VerticalShearNeedsFtForAnUntabulatedFc", {{"fc", "12"}}, Check::VerticalShear, std::nullopt, 0,
     "须输入 ft, 本项未验算★★★"},

    // m-k: B1 50, B2 0, B3 100, hs 50 -> B = 200, developed length 300, xc = (50*50 + 50*100)/300 = 25;
    // hc 95 -> h0 = 120; TK 0.79 -> Ap = 237, Ap/B = 1.185; L 4 -> Ls = 1000.
    // Vl,Rd = 200*120*(184*237/(200*1000) + 0.0530)/1.25 = 24000*0.27104/1.25 = 5203.97 N,
    // 26.02 kN per metre width. V = (g1 + 0.28*LIVE)*2 with g1 = 1.2*(0.088875 + 2.99 + 1.5)*0.2 = 1.10133:
    // LIVE 5.3 -> 5.17066, LIVE 5.4 -> 5.22666.
    {"LongitudinalShearJustHolds",
     {{"B1", "50"}, {"B2", "0"}, {"B3", "100"}, {"hs", "50"}, {"hc", "95"}, {"TK", "0.79"}, {"L", "4"},
      {"LIVE", "5.3"}, {"m", "184"}, {"k", "0.0530"}},
     Check::LongitudinalShear, true, 0.99360,
     "Vl,Rd=B*h0*(m*Ap/(B*Ls)+k)/γvs=200.000*120.000*(184.000*237.000/(200.000*1000.000)+0.0530)/1.25=5.204 kN"},
    {"LongitudinalShearJustFails",
     {{"B1", "50"}, {"B2", "0"}, {"B3", "100"}, {"hs", "50"}, {"hc", "95"}, {"TK", "0.79"}, {"L", "4"},
      {"LIVE", "5.4"}, {"m", "184"}, {"k", "0.0530"}},
     Check::LongitudinalShear, false, 1.00436, "V=5.227 kN>Vl,Rd, 不满足纵向剪切要求★★★"},
    {"LongitudinalShearNeedsBothMAndK", {{"m", "184"}}, Check::LongitudinalShear, std::nullopt, 0,
     "须给出压型钢板剪切粘结试验的 m、k 值 (型号表第 9、10 列或输入), 本项未验算★★★"},

    // Punching, hc = 80. 100 x 300 mm: um = 2*400 + 320 = 1120; betaS = 3 > 2, eta1 = 0.4 + 1.2/3 = 0.8,
    // eta2 = 0.5 + 40*80/4480 = 1.2143, eta = 0.8; Fu = 0.7*1.27*0.8*1120*80/1000 = 63.7235 kN.
    {"PunchingJustHolds", {{"P", "63.7"}, {"Pa", "100"}, {"Pb", "300"}}, Check::Punching, true, 0.99963,
     "η1=0.4+1.2/βs=0.8000"},
    {"PunchingJustFails", {{"P", "63.8"}, {"Pa", "300"}, {"Pb", "100"}}, Check::Punching, false, 1.00120,
     "Fu=0.7*βh*ft*η*um*hc=0.7*1.0000*1.270*0.8000*1120.000*80.000=63.724 kN"},
    // 100 x 100: betaS = 1, taken as 2, eta1 = 1; um = 720, eta2 = 1.6111; Fu = 0.7*1.27*720*80/1000 = 51.2064.
    {"PunchingSquareLoad", {{"P", "10"}, {"Pa", "100"}, {"Pb", "100"}}, Check::Punching, true, 0.19529,
     "βs=长边/短边=2.0000 (小于 2 时取 2)"},
    // 1000 x 1000: um = 4320, eta2 = 0.5 + 3200/17280 = 0.68519 < eta1 = 1; Fu = 0.7*1.27*0.68519*4320*80/1000 = 210.515.
    {"PunchingLargeAreaEta2Governs", {{"P", "10"}, {"Pa", "1000"}, {"Pb", "1000"}}, Check::Punching, true, 0.047503,
     "η=min(η1,η2)=0.6852, βh=1.0000"},
    {"PunchingWithoutLoad", {}, Check::Punching, std::nullopt, 0, "无集中荷载 (P<=0), 本项不适用"},
    {"PunchingNeedsTheLoadedArea", {{"P", "10"}, {"Pa", "100"}}, Check::Punching, std::nullopt, 0,
     "作用面的边长 Pa、Pb 须大于 0, 本项未验算★★★"},

    // Ponding: ds = 5*0.565944*(1000*L)^4/(79104000*200000), no CONS; (hs + hc)/10 = 15.5 mm.
    // L 3.05: ds = 2.82972*8.6536E13/1.58208E13 = 15.478 <= 15.5: not counted, nothing repeated.
    {"PondingNotCounted", {{"L", "3.05"}}, Check::PondingBottom, std::nullopt, 0, "δs<=(hs+hc)/10, 可不计积水"},
    // L 3.06: ds = 15.682 > 15.5. Extra concrete 0.7*15.682*25/1000 = 0.27443 kN/m2: g1k = 0.62083,
    // with CONS kept M = (1.2*0.62083 + 1.4*0.3)*0.125*3.06^2 = 1.36357 >= fWst = 0.98241: 1.38799.
    // (Without CONS it would be 0.94357, a pass.)
    {"PondingCountedStrengthKeepsCons", {{"L", "3.06"}}, Check::PondingBottom, false, 1.38799,
     "δs>(hs+hc)/10, 须计积水: 混凝土厚度全跨增加 0.7*δs, 重新验算施工阶段"},
    // hs 50, hc 40: (hs + hc)/10 = 9; deck alone: developed 2*56 + 2*52.2015 + 58 = 274.403,
    // Ap = 329.284, xc = 18.955, deck weight 0.12348, concrete 0.25*(40*200 + 3650)/200*0.1 = 1.45625 kN/m2,
    // g1k = 0.31595. The repeated deflection has no CONS: v = 5*g1k'*L^4/(79104000*200000) against
    // min(l/180, 20). L 3.2: ds = 10.470 > 9, g1k' = 0.35260, v = 11.685 < 17.778 even under CONS 1
    // (which the old rule added: 18.312, a failure).
    {"PondingDeflectionWithoutCons", {{"hs", "50"}, {"hc", "40"}, {"L", "3.2"}, {"CONS", "1"}},
     Check::PondingDeflection, true, 0.65727, "v=5*gk*L^4/(384*Es*Is)=11.685 mm<[v], 满足"},
    // L 3.6: ds = 16.771, g1k' = 0.37465, v = 19.887 < 20; L 3.65: ds = 17.723, g1k' = 0.37798, v = 21.202 >= 20.
    {"PondingDeflectionJustHolds", {{"hs", "50"}, {"hc", "40"}, {"L", "3.6"}}, Check::PondingDeflection, true,
     0.99437, "v=5*gk*L^4/(384*Es*Is)=19.887 mm<[v], 满足"},
    {"PondingDeflectionFails", {{"hs", "50"}, {"hc", "40"}, {"L", "3.65"}}, Check::PondingDeflection, false,
     1.06011, "v=5*gk*L^4/(384*Es*Is)=21.202 mm>=[v], 不满足★★★"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SupplementaryCase : public testing::TestWithParam<Case> {};

TEST_P(SupplementaryCase, VerdictUtilisationAndWorking) {
  const Case& c = GetParam();
  const FieldTexts fields = fieldsWith(c.texts);
  const SupplementaryTexts inputs = inputsWith(c.texts);

  const CheckResults results = runChecks(fields, '.', sheetLoadFactors(), inputs);
  ASSERT_FALSE(results.error) << *results.error;
  const std::optional<Verdict>& verdict = results[c.check];
  ASSERT_EQ(verdict.has_value(), c.passes.has_value()) << checkKey(c.check);
  if (verdict) {
    EXPECT_EQ(verdict->passes, *c.passes);
    EXPECT_NEAR(verdict->utilisation, c.utilisation, 5e-5 * c.utilisation);
  }

  LinesSink sheet;
  runCalculation(fields, '.', sheet, sheetLoadFactors(), inputs);
  EXPECT_NE(std::find(sheet.lines.begin(), sheet.lines.end(), c.line), sheet.lines.end())
      << "missing: " << c.line;
}

INSTANTIATE_TEST_SUITE_P(HandWorked, SupplementaryCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Without the block nothing of it is computed or written: the sheet is the
// one it always was, and the check-only run reaches none of its checks.
TEST(SupplementaryChecks, OffLeavesTheSheetAndTheChecksAsTheyWere) {
  LinesSink without, with;
  runCalculation(fieldsWith({}), '.', without, sheetLoadFactors());
  runCalculation(fieldsWith({}), '.', with, sheetLoadFactors(), SupplementaryTexts{});
  ASSERT_GT(with.lines.size(), without.lines.size());
  EXPECT_TRUE(std::equal(without.lines.begin(), without.lines.end(), with.lines.begin()));
  EXPECT_EQ(with.lines[without.lines.size()], "");
  EXPECT_EQ(with.lines[without.lines.size() + 1], "(三) 补充验算");

  const CheckResults results = runChecks(fieldsWith({}), '.', sheetLoadFactors());
  for (std::size_t c = kSheetCheckCount; c < kCheckCount; ++c) EXPECT_FALSE(results.verdicts[c]) << c;
}

// An input that is not a number ends the run before the report is touched,
// as a field's does, with a message naming the input, which the window does
// not show; an empty one is an input not given.
TEST(SupplementaryChecks, AnInputThatIsNotANumberFailsLikeAField) {
  LinesSink sheet;
  sheet.lines = {"previous"};
  try {
    runCalculation(fieldsWith({}), '.', sheet, sheetLoadFactors(), inputsWith({{"Pa", "1,5"}}));
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "补充验算参数“集中荷载作用面边长Pa(mm)”不是数值：'1,5'");
    EXPECT_EQ(e.kind(), ErrorKind::Convert);
  }
  EXPECT_EQ(sheet.lines, std::vector<std::string>{"previous"});
  EXPECT_EQ(runChecks(fieldsWith({}), '.', sheetLoadFactors(), inputsWith({{"ft", "x"}})).error,
            "补充验算参数“混凝土抗拉强度设计值ft(MPa)”不是数值：'x'");
  EXPECT_EQ(runChecks(fieldsWith({}), '.', sheetLoadFactors(), inputsWith({{"P", "1e400"}})).error,
            "补充验算参数“集中荷载设计值P(kN)”超出数值范围：'1e400'");
}

}  // namespace
}  // namespace deckslab

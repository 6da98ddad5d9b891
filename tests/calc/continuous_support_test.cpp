// The slab continuous over its supports, worked by hand on the default
// section (B = 200, B2 = 15, B3 = 58, hs = 75, hc = 80 mm, TK = 1.2 mm,
// SDL 1.5, LIVE 2.5 kN/m2, factors 1.2/1.4):
//   g1k = (0.14632 + 2.68397 + 1.5)*0.2 = 0.865942 kN/m, q1k = 0.5 kN/m
//   g1  = 1.039131 kN/m,                               q1  = 0.7 kN/m
// Three equal spans, the first interior support (handbook coefficients,
// code-sources: 0.100 for every span loaded, 0.1167 = 7/60 for spans 1+2):
//   M  = (0.1*g1 + 7/60*q1)*L²          = 0.185580*L²
//   Mq = (0.1*g1k + 7/60*0.5*q1k)*L²    = 0.115761*L²
// Bars d10@150, c = 20, HRB400, C25 (fc 11.9 is C25's):
//   As = 104.720 mm², h0 = 130 mm; the block 360*104.720/11.9 = 3168.0 mm²
//   fills the rib to x (58x + 15x²/75 = 3168.0): x = 47.003 mm,
//   yc = 24.594 mm, Mu = 37699*(130 - 24.594)/1e6 = 3.97372 kNm;
//   xb = 0.8/(1 + 360/(2e5*0.0033))*130 = 67.294 mm, 0.35*h0 = 45.5 mm.

#include "calc/continuous_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/calculation_run.h"
#include "calc/check_run.h"
#include "calc/load_factors.h"
#include "numeric/errors.h"
#include "tests/calc/lines_sink.h"

namespace deckslab {
namespace {

ContinuousSlab threeSpans(std::string d = "10", std::string s = "150") {
  ContinuousSlab slab;
  slab.spans = 3;
  slab.barDiameter = std::move(d);
  slab.barSpacing = std::move(s);
  slab.cover = "20";
  return slab;
}

FieldTexts slabOver(std::string L, std::string fc = "11.9") {
  FieldTexts texts;
  texts[Field::Is] = "100";
  texts[Field::L] = std::move(L);
  texts[Field::fc] = std::move(fc);
  return texts;
}

CheckResults run(const FieldTexts& texts, const ContinuousSlab& slab, LinesSink* sink = nullptr) {
  RunInputs read(texts, '.');
  read.setContinuousSlab(slab);
  CheckResults r;
  runCalculation(read, sheetLoadFactors(), sink, r);
  return r;
}

TEST(ContinuousSupport, HoggingCapacityEitherSideOfTheDesignMoment) {
  struct Row {
    std::string name;
    int spans;
    std::string L;
    double M;
    bool passes;
  };
  const Row rows[] = {
      // 0.185580*4.62² = 3.961088 < 3.973718 < 0.185580*4.63² = 3.978255
      {"three spans, just below Mu", 3, "4.62", 3.961088, true},
      {"three spans, just above Mu", 3, "4.63", 3.978255, false},
      // Two spans: 0.125*(g1 + q1)*L², every span loaded.
      {"two spans", 2, "2.4", 1.252174, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ContinuousSlab slab = threeSpans();
    slab.spans = row.spans;
    const CheckResults r = run(slabOver(row.L), slab);
    ASSERT_TRUE(r[Check::SlabHogging]);
    EXPECT_NEAR(r[Check::SlabHogging]->demand, row.M, 1e-6);
    EXPECT_NEAR(r[Check::SlabHogging]->limit, 3.973718, 1e-6);
    EXPECT_EQ(r[Check::SlabHogging]->passes, row.passes);
    EXPECT_NEAR(r[Check::SlabHoggingDepth]->demand, 47.002508, 1e-6);
    EXPECT_NEAR(r[Check::SlabHoggingDepth]->limit, 67.294118, 1e-6);
    EXPECT_EQ(r.counts(Check::SlabHogging), !row.passes);
  }
}

TEST(ContinuousSupport, CrackWidthEitherSideOfItsLimit) {
  // d8@200: As = 50.265 mm², h0 = 131 mm, rho_te = 50.265/15817.5 -> 0.01.
  // L = 4.37: Mq = 2.210702 kNm, sigma_sq = 385.891 MPa,
  //   psi = 1.1 - 0.65*1.78/(0.01*385.891) = 0.800174,
  //   w = 1.9*0.800174*385.891/2e5*(1.9*20 + 0.08*8/0.01) = 0.299208 mm;
  // L = 4.38: sigma_sq = 387.659, psi = 0.801542, w = 0.301092 mm.
  struct Row {
    std::string name;
    std::string L;
    Exposure exposure;
    std::string humidity;
    double w, limit;
    bool passes;
  };
  const Row rows[] = {
      {"class 一, just below 0.30", "4.37", Exposure::I, "", 0.299208, 0.3, true},
      {"class 一, just above 0.30", "4.38", Exposure::I, "", 0.301092, 0.3, false},
      {"class 一, dry: 0.40", "4.38", Exposure::I, "55", 0.301092, 0.4, true},
      {"class 一, humidity 60 is not below 60", "4.38", Exposure::I, "60", 0.301092, 0.3, false},
      {"class 二a: 0.20", "4.37", Exposure::IIa, "", 0.299208, 0.2, false},
      {"class 三b: 0.20, humidity no matter", "4.37", Exposure::IIIb, "40", 0.299208, 0.2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ContinuousSlab slab = threeSpans("8", "200");
    slab.exposure = row.exposure;
    slab.humidity = row.humidity;
    const CheckResults r = run(slabOver(row.L), slab);
    ASSERT_TRUE(r[Check::SlabCrackWidth]);
    EXPECT_NEAR(r[Check::SlabCrackWidth]->demand, row.w, 1e-6);
    EXPECT_EQ(r[Check::SlabCrackWidth]->limit, row.limit);
    EXPECT_EQ(r[Check::SlabCrackWidth]->passes, row.passes);
  }
}

TEST(ContinuousSupport, MinimumRatioBetweenItsTwoFloors) {
  // Ac = 200*80 + 73*75 = 21475 mm². d6@147: 0.179131 %, d6@148: 0.177921 %.
  // C30 with HRB400: 45*1.43/360 = 0.17875 % over note 2's 0.15 %; C25:
  // 45*1.27/360 = 0.15875 %; HPB300 keeps 0.20 %, 45*1.43/270 = 0.23833 %.
  struct Row {
    std::string name;
    std::string fc, spacing, rebar;
    double rho, rhoMin;
    bool passes;
  };
  const Row rows[] = {
      {"C30 HRB400 d6@147", "14.3", "147", "", 0.179131, 0.17875, true},
      {"C30 HRB400 d6@148", "14.3", "148", "", 0.177921, 0.17875, false},
      {"C25 HRB400 d6@148", "11.9", "148", "HRB400", 0.177921, 0.15875, true},
      {"C30 HPB300 d6@147", "14.3", "147", "HPB300", 0.179131, 0.238333, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ContinuousSlab slab = threeSpans("6", row.spacing);
    slab.rebar = row.rebar;
    const CheckResults r = run(slabOver("2.4", row.fc), slab);
    ASSERT_TRUE(r[Check::SlabMinimumRatio]);
    EXPECT_NEAR(r[Check::SlabMinimumRatio]->limit, row.rho, 1e-6);
    EXPECT_NEAR(r[Check::SlabMinimumRatio]->demand, row.rhoMin, 1e-6);
    EXPECT_EQ(r[Check::SlabMinimumRatio]->passes, row.passes);
  }
}

TEST(ContinuousSupport, RedistributionAndItsDepthLimit) {
  // L = 4.63: Me = 3.978255 kNm fails against Mu = 3.973718. Taking 20 % off
  // passes it (3.182604) but holds x = 47.003 to 0.35*h0 = 45.5 mm, which
  // fails; in 三a none is taken and the depth keeps xb = 67.294 mm.
  struct Row {
    std::string name;
    Exposure exposure;
    std::string percent;
    double M, xLimit;
    bool moment, depth;
  };
  const Row rows[] = {
      {"none", Exposure::I, "", 3.978255, 67.294118, false, true},
      {"20 % in 一", Exposure::I, "20", 3.182604, 45.5, true, false},
      {"20 % in 二b", Exposure::IIb, "20", 3.182604, 45.5, true, false},
      {"20 % asked in 三a: none", Exposure::IIIa, "20", 3.978255, 67.294118, false, true},
      {"20 % asked in 三b: none", Exposure::IIIb, "20", 3.978255, 67.294118, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ContinuousSlab slab = threeSpans();
    slab.exposure = row.exposure;
    slab.redistribution = row.percent;
    LinesSink sheet;
    const CheckResults r = run(slabOver("4.63"), slab, &sheet);
    EXPECT_NEAR(r[Check::SlabHogging]->demand, row.M, 1e-6);
    EXPECT_EQ(r[Check::SlabHogging]->passes, row.moment);
    EXPECT_NEAR(r[Check::SlabHoggingDepth]->limit, row.xLimit, 1e-6);
    EXPECT_EQ(r[Check::SlabHoggingDepth]->passes, row.depth);
    // The sheet marks exactly the failed checks of its section.
    const auto from = std::find_if(sheet.lines.begin(), sheet.lines.end(),
                                   [](const std::string& l) { return l.starts_with("(三) 连续板支座验算"); });
    ASSERT_NE(from, sheet.lines.end());
    const auto marked = std::count_if(from, sheet.lines.end(), marksFailure);
    EXPECT_EQ(marked, !row.moment + !row.depth);
  }
}

TEST(ContinuousSupport, UncheckedWithoutBarsOrConcreteGrade) {
  struct Row {
    std::string name;
    ContinuousSlab slab;
    std::string fc;
    bool checked;
    std::string reason;
  };
  ContinuousSlab noCover = threeSpans();
  noCover.cover.clear();
  ContinuousSlab namedGrade = threeSpans();
  namedGrade.concrete = "C30";
  const Row rows[] = {
      {"no cover", noCover, "11.9", false, "未给出支座上部钢筋直径 d、间距 s 或保护层厚度 c"},
      {"fc of no grade", threeSpans(), "12", false, "不是 GB 50010-2010 表 4.1.4-1 中任一强度等级的值"},
      {"fc of no grade, grade chosen", namedGrade, "12", true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinesSink sheet;
    const CheckResults r = run(slabOver("2.4", row.fc), row.slab, &sheet);
    for (Check c : {Check::SlabHogging, Check::SlabHoggingDepth, Check::SlabMinimumRatio, Check::SlabCrackWidth}) {
      EXPECT_EQ(r.unchecked[static_cast<std::size_t>(c)], !row.checked) << checkKey(c);
      EXPECT_EQ(r[c].has_value(), row.checked) << checkKey(c);
    }
    EXPECT_EQ(r.passes(), row.checked);
    if (row.checked) continue;
    ASSERT_FALSE(sheet.lines.empty());
    EXPECT_NE(sheet.lines.back().find(row.reason), std::string::npos) << sheet.lines.back();
    EXPECT_TRUE(marksFailure(sheet.lines.back()));
  }
}

// With the block on, its shear is the interior support's: three spans, the
// first interior support's face under spans 1 and 2 loaded (handbook
// 0.600 wL under g1 on every span, 0.617 wL = 37/60 wL for spans 1+2):
//   V  = (0.6*1.039131 + 37/60*0.7)*2.4 = 2.532348 kN
//   Ls = 0.9*2400/4 = 540 mm, for the m-k method's equivalent simple span;
//   Vl,Rd = 200*111.230*(184*387.565/(200*540) + 0.053)/1.25/1000 = 12.694 kN
// and the block is numbered after the section over the supports.
TEST(ContinuousSupport, BlockShearIsTheSupports) {
  SupplementaryTexts inputs;
  inputs[SupplementaryInput::m] = "184";
  inputs[SupplementaryInput::k] = "0.053";
  RunInputs read(slabOver("2.4"), '.', inputs);
  read.setContinuousSlab(threeSpans());
  LinesSink sheet;
  CheckResults r;
  runCalculation(read, sheetLoadFactors(), &sheet, r);
  ASSERT_TRUE(r[Check::VerticalShear] && r[Check::LongitudinalShear]);
  EXPECT_NEAR(r[Check::VerticalShear]->demand, 2.532348, 1e-6);
  EXPECT_NEAR(r[Check::LongitudinalShear]->demand, 2.532348, 1e-6);
  EXPECT_NEAR(r[Check::LongitudinalShear]->limit, 12.694, 1e-3);
  EXPECT_NE(std::find(sheet.lines.begin(), sheet.lines.end(), "(四) 补充验算"), sheet.lines.end());
  EXPECT_NE(std::find(sheet.lines.begin(), sheet.lines.end(), "Ls=540.000 mm（连续板按等效简支跨度取，见 (三)）, γvs=1.25"),
            sheet.lines.end());
}

TEST(ContinuousSupport, SimplySupportedIsTheSheet) {
  FieldTexts texts = slabOver("2.4");
  LinesSink plain, chosen;
  runCalculation(texts, '.', plain, sheetLoadFactors());
  ContinuousSlab simple = threeSpans();
  simple.spans = 1;
  const CheckResults r = run(texts, simple, &chosen);
  EXPECT_EQ(chosen.lines, plain.lines);
  for (std::size_t c = kContinuousCheckBegin; c < kCheckCount; ++c) {
    EXPECT_FALSE(r.verdicts[c]) << c;
    EXPECT_FALSE(r.unchecked[c]) << c;
  }
  // Continuous, the sheet's own lines stand as they were before its section.
  LinesSink continuous;
  run(texts, threeSpans(), &continuous);
  ASSERT_GT(continuous.lines.size(), plain.lines.size());
  EXPECT_TRUE(std::equal(plain.lines.begin(), plain.lines.end(), continuous.lines.begin()));
}

TEST(ContinuousSupport, InputsThatStopTheRun) {
  struct Row {
    std::string name;
    ContinuousSlab slab;
    std::string message;
  };
  const auto with = [](auto change) {
    ContinuousSlab slab = threeSpans();
    change(slab);
    return slab;
  };
  const Row rows[] = {
      {"diameter no number", with([](ContinuousSlab& s) { s.barDiameter = "1o"; }),
       "连续板参数“钢筋直径d(mm)”不是数值：'1o'"},
      {"spacing zero", with([](ContinuousSlab& s) { s.barSpacing = "0"; }), "连续板参数“钢筋间距s(mm)”须大于 0：'0'"},
      {"redistribution above 20", with([](ContinuousSlab& s) { s.redistribution = "25"; }),
       "连续板参数“支座弯矩调幅(%)”须在 0 至 20 之间：'25'"},
      {"psi above 1", with([](ContinuousSlab& s) { s.psiQ = "1.2"; }),
       "连续板参数“准永久值系数ψq”须在 0 至 1 之间：'1.2'"},
      {"unknown rebar", with([](ContinuousSlab& s) { s.rebar = "HRB335"; }),
       "连续板参数“钢筋牌号”不在表中（HPB300、HRB400、HRB500）：'HRB335'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinesSink sheet;
    sheet.lines = {"earlier"};
    RunInputs read(slabOver("2.4"), '.');
    read.setContinuousSlab(row.slab);
    CheckResults r;
    EXPECT_THROW(runCalculation(read, sheetLoadFactors(), &sheet, r), Error);
    EXPECT_EQ(r.error, row.message);
    EXPECT_EQ(sheet.lines, std::vector<std::string>{"earlier"});
  }
}

}  // namespace
}  // namespace deckslab

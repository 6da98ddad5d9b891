// The construction stage as the deck is carried, on a section set by hand so
// that every number can be worked on paper:
//   B = 200 mm, deck 0.1 kN/m2, wet concrete 2.5 kN/m2, CONS 1.5 kN/m2,
//   gammaG 1.2, gammaQ 1.4: g1k = 0.02, gck = 0.5, q1k = 0.3 kN/m,
//   g1 = 0.024, p1 = 1.2*0.5 + 1.4*0.3 = 1.02 kN/m, g1 + p1 = 1.044 kN/m;
//   ISX = 2e5 mm4, xc = 30, hs = 75: fWsc = 215*2e5/30 = 1.4333 kNm,
//   fWst = gross hogging f*W- = 215*2e5/45 = 0.95556 kNm;
//   t = 0.8, B2 = 15 (sinθ = 75/√(15²+75²) = 0.98058).

#include "calc/construction_as_built.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/calculation_run.h"
#include "calc/construction_stage.h"
#include "tests/calc/lines_sink.h"

namespace deckslab {
namespace {

struct HandSection {
  SlabInputs in;
  SectionProperties s;
  HandSection(double L, double deckWeight = 0.1) {
    in.B2 = 15;
    in.hs = 75;
    in.TK = 0.8;
    in.L = L;
    in.fa = 215;
    in.CONS = 1.5;
    in.gammaG = 1.2_ext;
    in.gammaQ = 1.4_ext;
    s.Es = 206000;
    s.B = 200;
    s.ISX = 200000;
    s.xc = 30;
    s.deckWeight = deckWeight;
    s.concreteWeight = 2.5;
  }
};

DeckLayoutValues layout(int deckSpans, int props, std::optional<double> lb = 50, std::optional<double> ri = 0.8) {
  DeckLayoutValues v;
  v.deckSpans = deckSpans;
  v.props = props;
  v.bearing = lb;
  v.cornerRadius = ri;
  return v;
}

// Rw of the two webs at lb = 50, ri = 0.8 = t, by hand:
// 13.875*0.64*215*0.98058*(1-0.32)*(1+0.1*√62.5)*(1-0.01*√93.75) = 2.0588 kN a web.
constexpr double kRw = 4.11753;

// The t = 0.8 deck over its middle beam, two spans L: M = -(g1+p1)L²/8 and
// R = 1.25(g1+p1)L with every span loaded. At L = 2.4 the single span still
// passes (its M = (g1+p1)L²/8 = 0.7517 < fWst) while over the beam
// M/Mu + R/Rw = 0.7517/0.95556 + 3.132/4.1175 = 1.547 > 1.25; at L = 1.5
// 0.2936/0.95556 + 1.9575/4.1175 = 0.783.
TEST(AsBuiltConstruction, DeckOverItsBeamFailsWhereTheSingleSpanPasses) {
  struct Row {
    const char* name;
    double L;
    double M, R, combined;
    bool passes;
  } rows[] = {
      {"L = 2.4: fails over the beam", 2.4, -0.75168, 3.132, 1.54729, false},
      {"L = 1.5: passes", 1.5, -0.293625, 1.9575, 0.78269, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HandSection h(row.L);
    const ConstructionStage single = computeConstructionStage(h.in, h.s);
    EXPECT_TRUE(single.top.passes && single.bottom.passes && single.deflection.passes);

    const AsBuiltConstruction c = computeAsBuiltConstruction(h.in, h.s, layout(2, 0));
    ASSERT_EQ(c.supports.size(), 1u);
    const AsBuiltSupport& beam = c.supports[0];
    EXPECT_FALSE(beam.prop);
    EXPECT_NEAR(beam.M, row.M, 1e-9);
    EXPECT_NEAR(beam.R, row.R, 1e-9);
    EXPECT_NEAR(beam.check.Rw, kRw, 5e-5);
    EXPECT_NEAR(beam.check.combined, row.combined, 5e-5);
    EXPECT_NEAR(c.MuHog, 0.955556, 5e-6);
    ASSERT_TRUE(c.supportVerdict);
    EXPECT_EQ(c.supportVerdict->passes, row.passes);
    EXPECT_TRUE(c.hoggingVerdict.passes);  // M/Mu < 1 alone in both
  }
}

// One prop at L/2: two spans of L/2, its reaction 1.25(g1+p1)L/2 with both
// loaded; per metre over B = 0.2 m; what it releases when taken away. The sagging peak loads one half:
// M_B = -(g1/8 + p1/16)l², R_A = (g1+p1)l/2 + M_B/l, M+ = R_A²/(2(g1+p1)).
TEST(AsBuiltConstruction, OnePropByHand) {
  const HandSection h(3);
  const AsBuiltConstruction c = computeAsBuiltConstruction(h.in, h.s, layout(1, 1));
  EXPECT_DOUBLE_EQ(c.l, 1.5);
  EXPECT_NEAR(c.g1, 0.024, 1e-12);
  EXPECT_NEAR(c.p1, 1.02, 1e-12);
  ASSERT_EQ(c.supports.size(), 1u);
  EXPECT_TRUE(c.supports[0].prop);
  EXPECT_NEAR(c.supports[0].R, 1.25 * 1.044 * 1.5, 1e-9);
  EXPECT_NEAR(c.supports[0].RperMetre, 9.7875, 1e-9);
  // Taken away, it hands over 1.25(g1k+gck)L/2 = 1.25*0.52*1.5, without CONS.
  EXPECT_NEAR(c.supports[0].released, 0.975, 1e-9);
  EXPECT_NEAR(c.supports[0].releasedPerMetre, 4.875, 1e-9);
  const double MB = -(0.024 / 8 + 1.02 / 16) * 2.25, RA = 1.044 * 0.75 + MB / 1.5;
  EXPECT_NEAR(c.Msag, RA * RA / (2 * 1.044), 1e-9);
  EXPECT_EQ(c.sagging.pattern, 1u);
  // The deflection limit takes the span between supports: 1500/180.
  EXPECT_NEAR(c.vLimit, 1500.0 / 180, 1e-12);
}

// The end of two spans with the far one cast: R = (0.375 g1k - 0.0625 p1) l,
// the deck's weight unfactored. It lifts while g1k < p1/6.
TEST(AsBuiltConstruction, EndUpliftByHand) {
  struct Row {
    const char* name;
    double deckWeight;  // kN/m2
    double Rmin;
    bool lifts;
  } rows[] = {
      {"light deck lifts", 0.1, (0.375 * 0.02 - 0.0625 * 1.02) * 2.4, true},
      {"heavy deck holds", 1.0, (0.375 * 0.2 - 0.0625 * 1.02) * 2.4, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HandSection h(2.4, row.deckWeight);
    const AsBuiltConstruction c = computeAsBuiltConstruction(h.in, h.s, layout(2, 0));
    EXPECT_NEAR(c.RendMin, row.Rmin, 1e-9);
    EXPECT_EQ(c.endLifts, row.lifts);
  }
}

// The deflection of two spans under the wet concrete cast on one of them
// and the deck on both: 0.0092 wL4/EI for the one loaded (code-sources §6),
// here with the small deck weight adding its 0.0054 at about the same point.
TEST(AsBuiltConstruction, DeflectionOfTwoSpansCastOneByOne) {
  const HandSection h(2.4);
  const AsBuiltConstruction c = computeAsBuiltConstruction(h.in, h.s, layout(2, 0));
  const double scale = 2400.0 * 2400 * 2400 * 2400 / (206000.0 * 200000);
  EXPECT_NEAR(c.deflection.variableFactor, 0.0092, 0.00005);
  EXPECT_NEAR(c.v, (0.0092 * 0.5 + 0.0054 * 0.02) * scale, 0.0001 * 0.52 * scale);
  EXPECT_EQ(c.deflection.pattern & 1u, 1u);
}

// Without lb or ri, or where the formula does not hold, the check over the
// supports is not made: no verdict, and the sheet says why with the mark.
TEST(AsBuiltConstruction, SupportCheckNotMadeWithoutItsInputs) {
  struct Row {
    const char* name;
    std::optional<double> lb, ri;
    const char* line;
  } rows[] = {
      {"no lb", std::nullopt, 0.8, "未给出支承长度 lb 或内弯角半径 ri，支座处共同作用本项未验算★★★"},
      {"no ri", 50, std::nullopt, "未给出支承长度 lb 或内弯角半径 ri，支座处共同作用本项未验算★★★"},
      {"ri above t", 50, 1.2, "ri/t=1.50>1，超出表 5.3.9 系数的适用范围，本项未验算★★★"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HandSection h(2.4);
    const AsBuiltConstruction c = computeAsBuiltConstruction(h.in, h.s, layout(2, 0, row.lb, row.ri));
    EXPECT_FALSE(c.supportVerdict);
    LinesSink sink;
    ReportWriter out(sink, '.');
    writeAsBuiltConstruction(out, h.in, h.s, c, sheetLoadFactors());
    EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(), row.line), sink.lines.end());
  }
}

// The sheet's single span, whatever else the layout holds, is the sheet as
// it always was; any other choice replaces its construction stage only.
TEST(AsBuiltConstruction, SingleSpanWithoutPropsIsTheSheet) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  LinesSink plain, withInputs, twoSpans;
  runCalculation(texts, '.', plain, sheetLoadFactors());
  DeckLayout sheet;
  sheet.bearing = "40";
  sheet.cornerRadius = "1";
  sheet.hoggingModulus = "5";
  RunInputs read(texts, '.');
  read.setDeckLayout(sheet);
  CheckResults results;
  runCalculation(read, sheetLoadFactors(), &withInputs, results);
  EXPECT_EQ(withInputs.lines, plain.lines);
  EXPECT_TRUE(results[Check::ConstructionTop]);
  EXPECT_FALSE(results[Check::AsBuiltSagging]);

  DeckLayout two = sheet;
  two.deckSpans = 2;
  read.setDeckLayout(two);
  CheckResults twoResults;
  runCalculation(read, sheetLoadFactors(), &twoSpans, twoResults);
  EXPECT_FALSE(twoResults[Check::ConstructionTop]);
  EXPECT_TRUE(twoResults[Check::AsBuiltSagging]);
  const auto useStage = [](const std::vector<std::string>& lines) {
    return std::vector<std::string>(std::find(lines.begin(), lines.end(), "(二) 使用阶段计算"), lines.end());
  };
  EXPECT_EQ(useStage(twoSpans.lines), useStage(plain.lines));
  EXPECT_EQ(twoSpans.lines[9], "(一) 施工阶段计算（施工阶段支承：压型钢板连续两跨）");
  // lb = 40 mm on steel beams is below 8.2.8's 50 mm; W-ef given: the effective section.
  EXPECT_NE(std::find(twoSpans.lines.begin(), twoSpans.lines.end(),
                      "提示：支承长度 lb=40 mm 小于钢支承上的最小值 50 mm（GB/T 50018-2025 8.2.8）"),
            twoSpans.lines.end());
  EXPECT_NE(std::find(twoSpans.lines.begin(), twoSpans.lines.end(), "W-=W-ef*B=5.00*0.20*1000=1000 mm3（按压型钢板有效截面）"),
            twoSpans.lines.end());
}

// The webs over the beam of two spans under M and the shear at its faces,
// V = 5/8*(g1+p1)*L with both spans loaded. A steel of f = 2000 keeps Mu and
// Rw high while a slender web's shear buckling stress does not grow with f:
// h/t = 95.6066 above 100*√(235/2000) = 34.278, τcr = 855000/95.6066² =
// 93.538, Vv = 2*75*0.8*93.538 = 11.2246 kN; Mu = 2000*2e5/45 = 8.8889 kNm,
// Rw = 4.11753*2000/215 = 38.3026 kN. At L = 8: M = 1.044*64/8 = 8.352,
// V = 5.22, R = 10.44: M/Mu + R/Rw = 0.9396 + 0.27257 = 1.2122 passes the
// bearing check, (M/Mu)² + (V/Vv)² = 0.88285 + 0.21627 = 1.0991 fails; at
// L = 7 0.51751 + 0.16558 = 0.68309 passes both.
TEST(AsBuiltConstruction, ShearOverTheBeamJoinsTheSupportCheck) {
  struct Row {
    const char* name;
    double L;
    double V, combined;
    bool shearPasses, bearingPasses;
    double utilisation;  // the worst ratio: (M/Mu + R/Rw)/1.25 at L = 7, the shear's at L = 8
  } rows[] = {
      {"L = 7: both pass", 7, 4.5675, 0.68309, true, true, 0.95788 / 1.25},
      {"L = 8: bearing passes, shear fails", 8, 5.22, 1.09912, false, true, 1.09912},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HandSection h(row.L);
    h.in.fa = 2000;
    const AsBuiltConstruction c = computeAsBuiltConstruction(h.in, h.s, layout(2, 0));
    ASSERT_EQ(c.supports.size(), 1u);
    const AsBuiltSupport& beam = c.supports[0];
    EXPECT_NEAR(beam.V, row.V, 1e-9);
    EXPECT_NEAR(beam.shear.Vv, 11.224615, 1e-6);
    EXPECT_NEAR(beam.shear.combined, row.combined, 1e-5);
    EXPECT_EQ(beam.shear.verdict.passes, row.shearPasses);
    EXPECT_EQ(beam.check.passes(), row.bearingPasses);
    ASSERT_TRUE(c.supportVerdict);
    EXPECT_EQ(c.supportVerdict->passes, row.shearPasses && row.bearingPasses);
    EXPECT_NEAR(c.supportVerdict->utilisation, row.utilisation, 1e-5);
  }
}

// The shear part needs neither lb nor ri: without them it is printed all
// the same, and the support check stays unchecked. The default pitch at
// t = 1.2, fa = 215: h/t = 63.738 below 104.55, τcr = 8550/63.738*
// √(215/235) = 128.31 above fv = 215/√3 = 124.13, Vv = 2*75*1.2*124.13 =
// 22.343 kN; one prop at L = 2.4: V = 5/8*(g1+p1)*l.
TEST(AsBuiltConstruction, ShearLinesWithoutBearingInputs) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  DeckLayout propped;
  propped.props = 1;
  RunInputs read(texts, '.');
  read.setDeckLayout(propped);
  LinesSink sheet;
  CheckResults results;
  runCalculation(read, sheetLoadFactors(), &sheet, results);
  EXPECT_FALSE(results[Check::AsBuiltSupport]);
  EXPECT_TRUE(results.unchecked[static_cast<std::size_t>(Check::AsBuiltSupport)]);
  const auto has = [&](const std::string& line) {
    return std::find(sheet.lines.begin(), sheet.lines.end(), line) != sheet.lines.end();
  };
  EXPECT_TRUE(has("h/t<100*√(235/fy)：τcr=8550/(h/t)*√(fy/235)=128.31 N/mm2，τ=min(τcr,fv)=124.13 N/mm2（fv=fa/√3）"));
  EXPECT_TRUE(has("Vv=hs*t*τ=75*1.20*124.13/1000=11.172 kN（每个腹板），计算宽度内 2 个腹板 Vv=22.343 kN"));
  EXPECT_TRUE(has("支座1（临时支撑）：M=0.20 kNm，V=0.82 kN"));
  EXPECT_TRUE(has("(M/Mu)^2+(V/Vv)^2=0.201^2+0.037^2=0.042 <= 1，满足"));
}

// The block's ponding trigger on the deck as carried. Two spans of 3.6 m,
// Is = 60: the concrete on one span deflects it most, δs = (0.00533*0.029 +
// 0.00915*0.537)*3600^4/(206000*1.2e5) = 34.43 mm (the one-span-loaded
// peak 0.0092 wL^4/EI) > (75 + 80)/10 = 15.5: the concrete is 0.7*34.433*
// 25/1000 = 0.6026 kN/m2 heavier in the as-built stage itself, and the
// single span's three repeated checks are not reached. At 2.4 m δs = 6.80
// mm does not count, and the stage is the one without the block.
TEST(AsBuiltConstruction, PondingAllowanceJoinsTheWetConcrete) {
  struct Row {
    const char* name;
    const char* L;
    double deltaS;
    bool counts;
  } rows[] = {
      {"L = 3.6: counts", "3.6", 34.43, true},
      {"L = 2.4: does not count", "2.4", 6.80, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FieldTexts texts;
    texts[Field::Is] = "60";
    texts[Field::L] = row.L;
    DeckLayout two;
    two.deckSpans = 2;
    RunInputs plain(texts, '.'), withBlock(texts, '.', SupplementaryTexts{});
    plain.setDeckLayout(two);
    withBlock.setDeckLayout(two);
    LinesSink sheet;
    CheckResults r;
    runCalculation(withBlock, sheetLoadFactors(), &sheet, r);
    const CheckResults without = runChecks(plain, sheetLoadFactors());

    ASSERT_TRUE(r[Check::Ponding]);
    EXPECT_NEAR(r[Check::Ponding]->demand, row.deltaS, 0.01);
    EXPECT_EQ(r[Check::Ponding]->demand, without[Check::AsBuiltDeflection]->demand);
    EXPECT_EQ(r.pondingCounts, row.counts);
    for (Check repeated : {Check::PondingTop, Check::PondingBottom, Check::PondingDeflection})
      EXPECT_FALSE(r[repeated]) << checkKey(repeated);
    const auto has = [&](const std::string& line) {
      return std::find(sheet.lines.begin(), sheet.lines.end(), line) != sheet.lines.end();
    };
    if (row.counts) {
      EXPECT_GT(r[Check::AsBuiltDeflection]->demand, without[Check::AsBuiltDeflection]->demand);
      EXPECT_GT(r[Check::AsBuiltSagging]->demand, without[Check::AsBuiltSagging]->demand);
      EXPECT_TRUE(has("增加的混凝土自重: 0.7*δs*25/1000=0.7*34.433*25/1000=0.6026 kN/m2"));
      EXPECT_TRUE(has("gck=(2.684+0.6026)*0.20=0.657 kN/m（湿混凝土，含积水增加的 0.7*δs，见补充验算(5)；逐跨布置）"));
    } else {
      EXPECT_EQ(r[Check::AsBuiltDeflection]->demand, without[Check::AsBuiltDeflection]->demand);
      EXPECT_TRUE(has("δs<=(hs+hc)/10, 可不计积水"));
    }
  }
}

TEST(AsBuiltConstruction, LayoutTextThatIsNoNumberStopsTheRun) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  DeckLayout bad;
  bad.deckSpans = 3;
  bad.bearing = "4o";
  RunInputs read(texts, '.');
  read.setDeckLayout(bad);
  const CheckResults r = runChecks(read, sheetLoadFactors());
  EXPECT_EQ(r.error, "施工阶段支承参数“支承长度lb(mm)”不是数值：'4o'");
}

}  // namespace
}  // namespace deckslab

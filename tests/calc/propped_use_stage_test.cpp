// The use stage of a propped deck, on a section set by hand so that every
// number can be worked on paper:
//   B = 200 mm, deck + wet concrete 0.1 + 2.4 kN/m2, gammaG 1.2, gammaQ 1.4:
//   gd = 1.2*2.5*0.2 = 0.6 kN/m; SDL 1.5, LIVE 2.5: qc = (1.8 + 3.5)*0.2 = 1.06;
//   W0C = 4e5, Wst = 5000, W01 = 2e5 mm3, aE = 8: s1 = 2.5*Mc, and
//   s2 = 200*Md + 40*Mc (moments in kNm, stresses in MPa); L = 2.4 m.
// The deck's moments come from the handbook's coefficients of equal spans,
// not from the solver under test.

#include "calc/propped_use_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/calculation_run.h"
#include "calc/check_run.h"
#include "tests/calc/lines_sink.h"

namespace deckslab {
namespace {

struct HandSection {
  SlabInputs in;
  SectionProperties s;
  ElasticCheck e;
  HandSection() {
    in.L = 2.4;
    in.SDL = 1.5;
    in.LIVE = 2.5;
    in.fa = 215;
    in.fc = 11.9;
    in.gammaG = 1.2_ext;
    in.gammaQ = 1.4_ext;
    s.B = 200;
    s.aE = 8;
    s.deckWeight = 0.1;
    s.concreteWeight = 2.4;
    e.W0C = 400000;
    e.Wst = 5000;
    e.W01 = 200000;
  }
};

DeckLayoutValues layout(int deckSpans, int props) {
  DeckLayoutValues v;
  v.deckSpans = deckSpans;
  v.props = props;
  return v;
}

const ProppedStressPoint* pointAt(const ProppedUseStage& p, double x) {
  const auto found = std::find_if(p.points.begin(), p.points.end(),
                                  [&](const ProppedStressPoint& q) { return std::fabs(q.x - x) < 1e-9; });
  return found == p.points.end() ? nullptr : &*found;
}

// One prop: two spans l = 1.2, Md = 0.27x - 0.3x² (end reaction 3/8*gd*l),
// Mc = 0.83x(2.4 - x) - Md, so s2 = 122.88x - 81.2x² in the first half,
// largest at x = 122.88/162.4 = 0.75665 m (0.315L): 122.88²/324.8 = 46.48859
// MPa. At the prop (mid-span) Md = -gd*l²/8 = -0.108, Mc = 1.3032: s2 =
// -21.6 + 52.128 = 30.528, and s1 = 3.258 is the largest s1 (Mc rises to
// the prop). At the deck's own sagging peak 3l/8 = 0.45: s2 = 38.853.
// Two props: three spans l = 0.8, Md over the props -0.1*gd*l² = -0.0384;
// in the middle span s2 peaks at mid-span: Md = -0.0384 + 0.3*0.16 = 0.0096,
// Mc = 0.83*1.44 - 0.0096 = 1.1856, s2 = 1.92 + 47.424 = 49.344; the end
// span's peak is lower (110.4²/324.8 = 37.52512 at 0.67980 m).
TEST(ProppedUseStage, StressesFollowTheLoadHistoryByHand) {
  struct Row {
    const char* name;
    int props;
    double deckMaxX, deckMaxS2;
    double concreteMaxX, concreteMaxS1;
    double midS2;
  } rows[] = {
      {"one prop: s2 off mid-span", 1, 0.7566502463, 46.488591, 1.2, 3.258, 30.528},
      {"two props: s2 at mid-span", 2, 1.2, 49.344, 1.2, 2.964, 49.344},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HandSection h;
    const ProppedUseStage p = computeProppedUseStage(h.in, h.s, h.e, layout(1, row.props));
    EXPECT_NEAR(p.gd, 0.6, 1e-12);
    EXPECT_NEAR(p.qc, 1.06, 1e-12);
    EXPECT_NEAR(p.deckMax.x, row.deckMaxX, 1e-6);
    EXPECT_NEAR(p.deckMax.s2, row.deckMaxS2, 1e-6);
    EXPECT_NEAR(p.concreteMax.x, row.concreteMaxX, 1e-6);
    EXPECT_NEAR(p.concreteMax.s1, row.concreteMaxS1, 1e-6);
    const ProppedStressPoint* mid = pointAt(p, 1.2);
    ASSERT_NE(mid, nullptr);
    EXPECT_NEAR(mid->s2, row.midS2, 1e-6);
    EXPECT_EQ(p.deck.demand, p.deckMax.s2);
    EXPECT_EQ(p.concrete.demand, p.concreteMax.s1);
  }
  // The deck's own sagging peak is listed, and is not where s2 peaks.
  const HandSection h;
  const ProppedUseStage one = computeProppedUseStage(h.in, h.s, h.e, layout(1, 1));
  const ProppedStressPoint* peak = pointAt(one, 0.45);
  ASSERT_NE(peak, nullptr);
  EXPECT_NEAR(peak->s2, 38.853, 1e-6);
}

// The deck over two beams and a prop in each span: four spans l = 1.2, the
// deck's moments -3/28, -2/28, -3/28 gd*l² (-0.0925714, -0.0617143 over the
// beam). Taking a prop away hands the composite span its reaction,
// 8/7*gd*l = 0.822857 kN, so at the prop Mc = R*L/4 + qc*L²/8 = 0.493714 +
// 0.7632 = 1.256914; the deck keeps its moment over the beam, and Mc there
// is 0.
TEST(ProppedUseStage, DeckOverBeamsKeepsItsMomentOverThem) {
  const HandSection h;
  const ProppedUseStage p = computeProppedUseStage(h.in, h.s, h.e, layout(2, 1));
  ASSERT_EQ(p.deckMoments.size(), 5u);
  EXPECT_NEAR(p.deckMoments[1], -0.6 * 1.44 * 3 / 28, 1e-9);
  EXPECT_NEAR(p.deckMoments[2], -0.6 * 1.44 * 2 / 28, 1e-9);
  const ProppedStressPoint* prop = pointAt(p, 1.2);
  ASSERT_NE(prop, nullptr);
  EXPECT_NEAR(prop->Md, -0.6 * 1.44 * 3 / 28, 1e-9);
  EXPECT_NEAR(prop->Mc, 1.2569143, 1e-6);
  EXPECT_EQ(p.deckMax.slabSpan, 0u);
  // s2 at a point past the slab span's largest stays below the maximum.
  EXPECT_GE(p.deckMax.s2, prop->s2);
}

// The default section (Is = 100) with one prop: s2 = 50.77 MPa at 0.303L
// against 29.34 at mid-span, where the sheet's own deck carrying everything
// gives 184.31; the run's verdict is the propped one, on both sides of fa.
TEST(ProppedUseStage, RunDecidesTheDeckStressByTheLoadHistory) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  DeckLayout propped;
  propped.props = 1;
  struct Row {
    const char* name;
    const char* fa;
    bool props;
    bool passes;
  } rows[] = {
      {"props, fa = 50.8 above s2", "50.8", true, true},
      {"props, fa = 50.7 below s2", "50.7", true, false},
      {"no props, fa = 50.8 below the sheet's s2", "50.8", false, false},
      {"no props, fa = 185", "185", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    texts[Field::fa] = row.fa;
    RunInputs read(texts, '.');
    if (row.props) read.setDeckLayout(propped);
    LinesSink sheet;
    CheckResults results;
    runCalculation(read, sheetLoadFactors(), &sheet, results);
    ASSERT_TRUE(results[Check::DeckStress]);
    EXPECT_EQ(results[Check::DeckStress]->passes, row.passes);
    EXPECT_NEAR(results[Check::DeckStress]->demand, row.props ? 50.77 : 184.31, 0.005);
    // The check-only run and the sheet decide alike.
    const CheckResults checked = runChecks(read, sheetLoadFactors());
    EXPECT_EQ(checked[Check::DeckStress]->passes, row.passes);
    EXPECT_EQ(checked[Check::DeckStress]->demand, results[Check::DeckStress]->demand);
    const auto has = [&](const std::string& line) {
      return std::find(sheet.lines.begin(), sheet.lines.end(), line) != sheet.lines.end();
    };
    if (row.props) {
      EXPECT_TRUE(has("s2=Md/Wst+aE*Mc/W01=0.043*10^6/4569+7.357*1.015*10^6/180256=50.77 MPa"));
      EXPECT_TRUE(has("第1跨 x=0.303L=0.727 m：Md=0.043 kNm，Mc=1.015 kNm，s1=2.22 MPa，s2=50.77 MPa"));
      EXPECT_TRUE(has("第1跨 x=0.500L=1.200 m：Md=-0.122 kNm，Mc=1.374 kNm，s1=3.01 MPa，s2=29.34 MPa"));
      EXPECT_TRUE(has(row.passes ? "s2<fa, 满足规范要求" : "s2>fa, 不满足规范要求★★★"));
      EXPECT_FALSE(has("s2=M3/Wst+aE*M2/W01=184.31 MPa"));
    } else {
      EXPECT_TRUE(has("s2=M3/Wst+aE*M2/W01=184.31 MPa"));
    }
  }
}

}  // namespace
}  // namespace deckslab

// The top bars over a support, worked by hand on the default section
// (B = 2*56 + 2*15 + 58 = 200, B2 = 15, B3 = 58, hs = 75, hc = 80 mm):
//   b = B3 + B2 = 73 mm, h = 155 mm
//   Ac  = 200*80 + 73*75 = 21475 mm²
//   Ate = 0.5*73*155 + (200 - 73)*80 = 15817.5 mm²
// Bars d10 @ 150 with 20 mm cover: As = π*10²/4 * 200/150 = 104.720 mm²,
// h0 = 155 - 20 - 5 = 130 mm.

#include "calc/top_bars.h"

#include <gtest/gtest.h>

#include <string>

namespace deckslab {
namespace {

TopBarSection bars(double d, double s, double cover) { return {200, 15, 58, 75, 80, d, s, cover}; }

// C30 with HRB400 bars, or with HPB300 when `plainBars`.
TopBarMaterials c30(bool plainBars = false) {
  if (plainBars) return {1.43, 2.01, 270, 210000, 0.7, false};
  return {1.43, 2.01, 360, 200000, 1.0, true};
}

TEST(TopBarMinimumRatio, HandWorkedSides) {
  struct Row {
    std::string name;
    TopBarSection section;
    TopBarMaterials materials;
    double rho, rhoMin;
    bool passes;
  };
  TopBarMaterials c20 = c30();
  c20.ft = 1.10;
  const Row rows[] = {
      // 45*1.43/360 = 0.17875 % over the 0.15 % floor of note 2.
      {"C30 HRB400 d10@150", bars(10, 150, 20), c30(), 0.487636, 0.17875, true},
      // d6: 28.274 mm² a bar; @147 gives 0.17913 %, @148 0.17792 %.
      {"d6@147 just above", bars(6, 147, 20), c30(), 0.179131, 0.17875, true},
      {"d6@148 just below", bars(6, 148, 20), c30(), 0.177921, 0.17875, false},
      // 45*1.10/360 = 0.1375 %: the floor 0.15 % governs.
      {"C20 HRB400 floor", bars(6, 148, 20), c20, 0.177921, 0.15, true},
      // Plain bars keep the 0.20 % floor; 45*1.43/270 = 0.23833 % governs.
      {"C30 HPB300", bars(6, 148, 20), c30(true), 0.177921, 0.238333, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const MinimumRatio r = computeMinimumRatio(row.section, row.materials);
    EXPECT_NEAR(r.Ac, 21475, 1e-9);
    EXPECT_NEAR(r.rho, row.rho, 1e-6);
    EXPECT_NEAR(r.rhoMin, row.rhoMin, 1e-6);
    EXPECT_EQ(r.verdict.passes, row.passes);
  }
}

TEST(TopBarCrackWidth, HandWorkedCase) {
  // Mq = 2 kNm per 200 mm: sigma_sq = 2e6/(0.87*130*104.720) = 168.865 MPa;
  // rho_te = 104.720/15817.5 = 0.00662, taken as 0.01;
  // psi = 1.1 - 0.65*2.01/(0.01*168.865) = 0.326303;
  // w = 1.9*0.326303*168.865/2e5*(1.9*20 + 0.08*10/0.01) = 0.061768 mm.
  const CrackWidth w = computeCrackWidth(bars(10, 150, 20), c30(), 2.0, 0.3);
  EXPECT_NEAR(w.h0, 130, 1e-12);
  EXPECT_NEAR(w.As, 104.719755, 1e-6);
  EXPECT_NEAR(w.Ate, 15817.5, 1e-9);
  EXPECT_NEAR(w.rhoTe, 0.01, 1e-15);
  EXPECT_NEAR(w.sigmaSq, 168.864661, 1e-6);
  EXPECT_NEAR(w.psi, 0.326303, 1e-6);
  EXPECT_NEAR(w.wMax, 0.0617684, 1e-7);
  EXPECT_TRUE(w.verdict.passes);
}

// Each bound of 7.1.2 entered from its own side.
TEST(TopBarCrackWidth, BoundsOfTheFormula) {
  struct Row {
    std::string name;
    TopBarSection section;
    TopBarMaterials materials;
    double Mq;
    double psi, cs, dEq, wMax;
    bool passes;  // against 0.3 mm
  };
  const Row rows[] = {
      // w = 0.3 at Mq = 4.2882 kNm.
      {"just under 0.3 mm", bars(10, 150, 20), c30(), 4.28, 0.738460, 20, 10, 0.299147, true},
      {"just over 0.3 mm", bars(10, 150, 20), c30(), 4.30, 0.740141, 20, 10, 0.301229, false},
      // 1.1 - 0.65*2.01/(0.01*42.216) < 0.2: psi = 0.2.
      {"psi floor", bars(10, 150, 20), c30(), 0.5, 0.2, 20, 10, 0.00946486, true},
      // d12@100, 70 mm cover: cs = 65, rho_te = 0.0143, sigma = 1930 MPa,
      // 1.1 - 0.65*2.01/(0.0143*1930) > 1: psi = 1.
      {"psi ceiling, cs 65", bars(12, 100, 70), c30(), 30, 1.0, 65, 12, 3.494708, false},
      // HPB300 d8@200, 15 mm cover: cs = 20, d_eq = 8/0.7 = 11.4286 mm.
      {"plain bars, cs 20", bars(8, 200, 15), c30(true), 1.0, 0.322971, 20, 11.428571, 0.0635916, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CrackWidth w = computeCrackWidth(row.section, row.materials, row.Mq, 0.3);
    EXPECT_NEAR(w.psi, row.psi, 1e-6);
    EXPECT_EQ(w.cs, row.cs);
    EXPECT_NEAR(w.dEq, row.dEq, 1e-6);
    EXPECT_NEAR(w.wMax, row.wMax, 1e-6);
    EXPECT_EQ(w.verdict.passes, row.passes);
  }
}

// Hogging capacity, d10@150 with C30 and HRB400, worked by hand:
//   fy*As = 360*104.720 = 37699 N; the block's area 37699/(1.0*14.3) =
//   2636.3 mm² < (B3 + B2)*hs = 5475 mm², so x lies in the rib:
//   0.2*x² + 58*x = 2636.3 -> x = 39.950 mm;
//   yc = (58*x²/2 + 2*15*x³/(3*75))/2636.3 = 20.781 mm;
//   Mu = 37699*(130 - 20.781)/1e6 = 4.1175 kNm per 200 mm;
//   xi_b = 0.8/(1 + 360/(2e5*0.0033)) = 0.51765, xi_b*h0 = 67.294 mm.
TEST(TopBarHogging, HandWorkedSides) {
  struct Row {
    std::string name;
    TopBarSection section;
    TopBarMaterials materials;
    double fc, fcuK, M;
    bool redistributed;
    double alpha1, beta1, xiB, x, xLimit, Mu;
    bool depthPasses, momentPasses;
  };
  TopBarMaterials hrb500 = c30();
  hrb500.fy = 435;
  const Row rows[] = {
      {"M just under Mu", bars(10, 150, 20), c30(), 14.3, 30, 4.11, false, 1, 0.8, 0.517647, 39.950014, 67.294118,
       4.117452, true, true},
      {"M just over Mu", bars(10, 150, 20), c30(), 14.3, 30, 4.12, false, 1, 0.8, 0.517647, 39.950014, 67.294118,
       4.117452, true, false},
      // 81430 N needs 5694.4 mm²: the rib is full and x = 75 + 219.4/200.
      {"block above the rib, over xi_b", bars(12, 100, 20), c30(), 14.3, 30, 4.0, false, 1, 0.8, 0.517647, 76.097056,
       66.776471, 7.130378, false, true},
      // Redistributed: x <= 0.35*h0 = 45.5 mm.
      {"redistributed, inside 0.35 h0", bars(10, 150, 20), c30(), 14.3, 30, 4.0, true, 1, 0.8, 0.517647, 39.950014,
       45.5, 4.117452, true, true},
      {"redistributed, over 0.35 h0", bars(10, 120, 20), c30(), 14.3, 30, 4.0, true, 1, 0.8, 0.517647, 48.654033,
       45.5, 4.924822, false, true},
      // C60: alpha1 = 0.98, beta1 = 0.78, eps_cu = 0.0032.
      {"C60 HRB500", bars(10, 150, 20), hrb500, 27.5, 60, 4.0, false, 0.98, 0.78, 0.464372, 26.686950, 60.368372,
       5.296992, true, true},
      // C80: alpha1 = 0.94, beta1 = 0.74, eps_cu = 0.0030.
      {"C80", bars(10, 150, 20), c30(), 35.9, 80, 4.0, false, 0.94, 0.74, 0.4625, 18.127912, 60.125, 4.552480, true,
       true},
      // HPB300: xi_b = 0.8/(1 + 270/(2.1e5*0.0033)) = 0.57570.
      {"HPB300", bars(10, 150, 20), c30(true), 14.3, 30, 4.0, false, 1, 0.8, 0.575701, 30.815616, 74.841121,
       3.226069, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HoggingCapacity c =
        computeHoggingCapacity(row.section, row.materials, row.fc, row.fcuK, row.M, row.redistributed);
    EXPECT_NEAR(c.alpha1, row.alpha1, 1e-12);
    EXPECT_NEAR(c.beta1, row.beta1, 1e-12);
    EXPECT_NEAR(c.xiB, row.xiB, 1e-6);
    EXPECT_NEAR(c.x, row.x, 1e-6);
    EXPECT_NEAR(c.xLimit, row.xLimit, 1e-6);
    EXPECT_NEAR(c.Mu, row.Mu, 1e-6);
    EXPECT_EQ(c.depth.passes, row.depthPasses);
    EXPECT_EQ(c.moment.passes, row.momentPasses);
  }
}

}  // namespace
}  // namespace deckslab

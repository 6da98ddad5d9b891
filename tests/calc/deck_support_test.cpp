// The deck over an interior support, worked by hand.
//
// The default deck's pitch, t = 0.8, hs = 75, B2 = 15, ri = 0.8, lb = 100,
// f = 300, two webs:
//   sinθ    = 75/√(15² + 75²) = 75/76.48529 = 0.9805807, θ = atan(5) = 78.69007°
//   corner  = 1 - 0.32*√(0.8/0.8)        = 0.68
//   bearing = 1 + 0.10*√(100/0.8)        = 1 + 0.1*11.180340 = 2.1180340
//   web     = 1 - 0.01*√(75/0.8)         = 1 - 0.01*9.682458 = 0.9031754
//   Rw      = 13.875*0.8²*300*0.9805807*0.68*2.1180340*0.9031754
//           = 3398.0635 N a web, 6.7961271 kN for the two
// With W = 2000 mm³, Mu = 2000*300 = 0.6 kNm.

#include "calc/deck_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace deckslab {
namespace {

DeckSupportInputs defaultPitch(double M, double R) {
  return {.t = 0.8, .hs = 75, .B2 = 15, .cornerRadius = 0.8, .bearingLength = 100, .f = 300, .webs = 2,
          .grossModulus = 2000, .effectiveModulus = std::nullopt, .M = M, .R = R};
}

TEST(DeckSupport, HandWorkedWebs) {
  struct Row {
    std::string name;
    DeckSupportInputs in;
    double theta, sinTheta, corner, bearing, web, lb, RwWeb, Rw, Mu, moment, bearingRatio;
    bool effective, capped, passes;
  };
  // A metre of a 50 mm deck with ten webs: t = 1, B2 = 20, ri = 0.5, lb = 60,
  // f = 205, the maker's W = 8000 mm³ beside the gross 10000:
  //   sinθ = 50/√(20² + 50²) = 0.9284767, θ = 68.19859°
  //   corner = 1 - 0.32*√0.5 = 0.7737258, bearing = 1 + 0.1*√60 = 1.7745967,
  //   web = 1 - 0.01*√50 = 0.9292893
  //   Rw = 13.875*1*205*0.9284767*0.7737258*1.7745967*0.9292893 = 3.3697336 kN a web
  //   Mu = 8000*205 = 1.64 kNm; 1.2/1.64 + 15/33.697336 = 0.7317073 + 0.4451391 = 1.1768464
  const DeckSupportInputs metre{.t = 1, .hs = 50, .B2 = 20, .cornerRadius = 0.5, .bearingLength = 60, .f = 205,
                                 .webs = 10, .grossModulus = 10000, .effectiveModulus = 8000, .M = 1.2, .R = 15};
  // lb = 200 over a 75 mm web is taken as 150: bearing = 1 + 0.1*√187.5 =
  // 2.3693064, Rw = 3.8011919 kN a web.
  DeckSupportInputs wideFlange = defaultPitch(0.3, 5);
  wideFlange.bearingLength = 200;
  // B2 = hs: θ = 45° exactly, the formula's edge, sinθ = 0.7071068;
  // Rw = 3398.0635*0.7071068/0.9805807 = 2450.3785 N a web, and the 5 kN
  // of the default row is 5/4.9007569 = 1.0202506 of the two webs' Rw.
  DeckSupportInputs steepest = defaultPitch(0.3, 5);
  steepest.B2 = 75;
  const Row rows[] = {
      // 0.3/0.6 + 5/6.7961271 = 0.5 + 0.7357131 = 1.2357131 <= 1.25
      {"default pitch", defaultPitch(0.3, 5), 78.690068, 0.98058068, 0.68, 2.1180340, 0.90317542, 100, 3.3980635,
       6.7961271, 0.6, 0.5, 0.73571314, false, false, true},
      // Each ratio alone below 1, their sum 0.6 + 0.7357131 = 1.3357131 above 1.25.
      {"bending and bearing together", defaultPitch(0.36, 5), 78.690068, 0.98058068, 0.68, 2.1180340, 0.90317542,
       100, 3.3980635, 6.7961271, 0.6, 0.6, 0.73571314, false, false, false},
      {"a metre, maker's modulus", metre, 68.198591, 0.92847669, 0.77372583, 1.7745967, 0.92928932, 60, 3.3697336,
       33.697336, 1.64, 0.73170732, 0.44513906, true, false, true},
      {"bearing beyond 2hw", wideFlange, 78.690068, 0.98058068, 0.68, 2.3693064, 0.90317542, 150, 3.8011919,
       7.6023838, 0.6, 0.5, 0.65768845, false, true, true},
      {"web at 45 degrees", steepest, 45, 0.70710678, 0.68, 2.1180340, 0.90317542, 100, 2.4503785, 4.9007569, 0.6,
       0.5, 1.0202506, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DeckSupportCheck c = checkDeckSupport(row.in);
    ASSERT_TRUE(c.checked());
    EXPECT_NEAR(c.theta, row.theta, 1e-6);
    EXPECT_NEAR(c.sinTheta, row.sinTheta, 1e-8);
    EXPECT_EQ(c.C, 13.875);
    EXPECT_NEAR(c.cornerFactor, row.corner, 1e-8);
    EXPECT_NEAR(c.bearingFactor, row.bearing, 1e-7);
    EXPECT_NEAR(c.webFactor, row.web, 1e-8);
    EXPECT_EQ(c.lb, row.lb);
    EXPECT_EQ(c.bearingCapped, row.capped);
    EXPECT_NEAR(c.RwWeb, row.RwWeb, 1e-7);
    EXPECT_NEAR(c.Rw, row.Rw, 1e-6);
    EXPECT_EQ(c.resistance.effectiveSection, row.effective);
    EXPECT_NEAR(c.resistance.Mu, row.Mu, 1e-12);
    EXPECT_NEAR(c.moment, row.moment, 1e-7);
    EXPECT_NEAR(c.bearing, row.bearingRatio, 1e-7);
    EXPECT_NEAR(c.combined, row.moment + row.bearingRatio, 1e-7);
    EXPECT_EQ(c.passes(), row.passes);
  }
}

// Every limit of 5.3.7 belongs to the safe side: at the limit the check
// passes, a hair above it fails. W = 3125 mm³ at f = 320 makes Mu exactly
// 1 kNm, so M is its own ratio; R is set from the Rw found, its ratio exact.
TEST(DeckSupport, EachLimitFromBothSides) {
  DeckSupportInputs probe = defaultPitch(0, 0);
  probe.f = 320;
  probe.grossModulus = 3125;
  const DeckSupportCheck found = checkDeckSupport(probe);
  ASSERT_EQ(found.resistance.Mu, 1.0);
  const double Rw = found.Rw;
  const double justAboveM = std::nextafter(1.0, 2.0);
  const double justAboveRw = std::nextafter(Rw, 2 * Rw);
  // 0.75 and 0.5 sum to 1.25 exactly; one step of 0.75 above would fall on
  // the tie half an ulp of 1.25 above it and round back, two do not.
  const double sumJustAbove = 0.75 + std::ldexp(1.0, -52);

  struct Row {
    std::string name;
    double M, R;
    bool moment, bearing, interaction;
  };
  const Row rows[] = {
      {"M at Mu", 1.0, 0, true, true, true},
      {"M above Mu", justAboveM, 0, false, true, true},
      {"R at Rw", 0, Rw, true, true, true},
      {"R above Rw", 0, justAboveRw, true, false, true},
      {"sum at 1.25", 0.75, Rw / 2, true, true, true},
      {"sum above 1.25", sumJustAbove, Rw / 2, true, true, false},
      {"hogging given negative", -0.75, Rw / 2, true, true, true},
      {"hogging negative above 1.25", -sumJustAbove, Rw / 2, true, true, false},
      // A support that holds the deck down puts no reaction on its webs.
      {"end held down", 0.75, -Rw, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DeckSupportInputs in = probe;
    in.M = row.M;
    in.R = row.R;
    const DeckSupportCheck c = checkDeckSupport(in);
    EXPECT_EQ(c.momentVerdict.passes, row.moment);
    EXPECT_EQ(c.bearingVerdict.passes, row.bearing);
    EXPECT_EQ(c.interactionVerdict.passes, row.interaction);
    EXPECT_EQ(c.passes(), row.moment && row.bearing && row.interaction);
  }
}

// Without lb or ri, or outside the formula's range, there is no check, and
// no check is no pass.
TEST(DeckSupport, NotMadeWithoutInputsOrOutsideTheFormula) {
  struct Row {
    std::string name;
    std::optional<double> ri, lb;
    double B2;
    bool bearingGiven, radiusGiven, angle, radius;
  };
  const double t = 0.8, hs = 75;
  const Row rows[] = {
      {"both given", 0.8, 100, 15, true, true, true, true},
      {"no bearing length", 0.8, std::nullopt, 15, false, true, true, true},
      {"no corner radius", std::nullopt, 100, 15, true, false, true, false},
      {"neither", std::nullopt, std::nullopt, 15, false, false, true, false},
      {"ri/t at 1", t, 100, 15, true, true, true, true},
      {"ri/t above 1", std::nextafter(t, 1.0), 100, 15, true, true, true, false},
      {"θ at 45 degrees", 0.8, 100, hs, true, true, true, true},
      {"θ below 45 degrees", 0.8, 100, std::nextafter(hs, 100.0), true, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DeckSupportInputs in = defaultPitch(0.01, 0.01);
    in.cornerRadius = row.ri;
    in.bearingLength = row.lb;
    in.B2 = row.B2;
    const DeckSupportCheck c = checkDeckSupport(in);
    EXPECT_EQ(c.bearingGiven, row.bearingGiven);
    EXPECT_EQ(c.cornerRadiusGiven, row.radiusGiven);
    EXPECT_EQ(c.angleInRange, row.angle);
    EXPECT_EQ(c.radiusInRange, row.radius);
    const bool made = row.bearingGiven && row.radiusGiven && row.angle && row.radius;
    EXPECT_EQ(c.checked(), made);
    // Far below every limit: made means passed, not made means failed.
    EXPECT_EQ(c.passes(), made);
    if (!made) {
      EXPECT_EQ(c.Rw, 0);
    }
  }
}

TEST(DeckSupportShear, HandWorkedWebs) {
  struct Row {
    std::string name;
    DeckSupportInputs in;
    double fy, fv, V;
    double h, slenderness, limit, tauCr, tau, VvWeb, Vv, moment, shear;
    bool passes;
  };
  // The default pitch: h = √(15² + 75²) = 76.485293, h/t = 95.606616 above
  // 100*√(235/350) = 81.940745, so τcr = 855000/(5850/0.8²) = 93.538462;
  // Vv = 75*0.8*93.538462 = 5.6123077 kN a web, 11.224615 for two;
  // (0.3/0.6)² + (6/11.224615)² = 0.25 + 0.5345395² = 0.5357324.
  // Neither lb nor ri enters.
  const DeckSupportInputs stocky{.t = 1.2, .hs = 50, .B2 = 20, .cornerRadius = std::nullopt,
                                 .bearingLength = std::nullopt, .f = 205, .webs = 10, .grossModulus = 10000,
                                 .effectiveModulus = std::nullopt, .M = 1.025, .R = 0};
  const DeckSupportInputs belowFv{.t = 0.75, .hs = 48, .B2 = 36, .cornerRadius = std::nullopt,
                                  .bearingLength = std::nullopt, .f = 205, .webs = 2, .grossModulus = 2000,
                                  .effectiveModulus = std::nullopt, .M = 0.328, .R = 0};
  const Row rows[] = {
      {"slender web", defaultPitch(0.3, 0), 350, 175, 6, 76.485293, 95.606616, 81.940745, 93.538462, 93.538462,
       5.6123077, 11.224615, 0.5, 0.53453947, true},
      // h = √(20² + 50²) = 53.851648, h/t = 44.876373: τcr = 8550/44.876373*
      // √(350/235) = 232.51365 above fv; Vv = 50*1.2*175 = 10.5 kN a web.
      // Mu = 10000*205 = 2.05 kNm: 0.5² + (84/105)² = 0.89.
      {"stocky web, fv governs", stocky, 350, 175, 84, 53.851648, 44.876373, 81.940745, 232.51365, 175, 10.5, 105,
       0.5, 0.8, true},
      // h = √(36² + 48²) = 60, h/t = 80 below 100: τcr = 8550/80 = 106.875
      // under fv = 120; Vv = 48*0.75*106.875 = 3.8475 kN a web.
      // Mu = 0.41 kNm: (0.328/0.41)² + (5.3865/7.695)² = 0.64 + 0.49 = 1.13.
      {"stocky web, τcr governs", belowFv, 235, 120, 5.3865, 60, 80, 100, 106.875, 106.875, 3.8475, 7.695, 0.8, 0.7,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DeckSupportShear s = checkDeckSupportShear(row.in, row.fy, row.fv, row.V);
    EXPECT_NEAR(s.h, row.h, 1e-6);
    EXPECT_NEAR(s.slenderness, row.slenderness, 1e-6);
    EXPECT_NEAR(s.slendernessLimit, row.limit, 1e-6);
    EXPECT_NEAR(s.tauCr, row.tauCr, 1e-5);
    EXPECT_NEAR(s.tau, row.tau, 1e-5);
    EXPECT_NEAR(s.VvWeb, row.VvWeb, 1e-7);
    EXPECT_NEAR(s.Vv, row.Vv, 1e-6);
    EXPECT_NEAR(s.moment, row.moment, 1e-9);
    EXPECT_NEAR(s.shear, row.shear, 1e-8);
    EXPECT_NEAR(s.combined, row.moment * row.moment + row.shear * row.shear, 1e-8);
    EXPECT_EQ(s.verdict.passes, row.passes);
  }
}

// (M/Mu)² + (V/Vv)² <= 1 from both sides, Mu = 1 kNm exactly as above.
TEST(DeckSupportShear, LimitFromBothSides) {
  DeckSupportInputs in = defaultPitch(0, 0);
  in.f = 320;
  in.grossModulus = 3125;
  const double Vv = checkDeckSupportShear(in, 350, 175, 0).Vv;
  struct Row {
    std::string name;
    double M, V;
    bool passes;
  };
  const Row rows[] = {
      {"M at Mu", 1.0, 0, true},
      {"M above Mu", std::nextafter(1.0, 2.0), 0, false},
      {"V at Vv", 0, Vv, true},
      {"V above Vv", 0, std::nextafter(Vv, 2 * Vv), false},
      {"V given negative, at Vv", 0, -Vv, true},
      // Each three quarters of its own, together 0.5625 + 0.5625 = 1.125.
      {"both at 0.75", 0.75, 0.75 * Vv, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    in.M = row.M;
    EXPECT_EQ(checkDeckSupportShear(in, 350, 175, row.V).verdict.passes, row.passes);
  }
}

TEST(DeckSupport, GrossHoggingModulusTakesTheFartherFibre) {
  // I = 900000 mm⁴: the bottom 45 mm away governs when xc = 30, the top when xc = 50.
  EXPECT_EQ(grossHoggingModulus(900000, 30, 75), 20000);
  EXPECT_EQ(grossHoggingModulus(900000, 50, 75), 18000);
}

TEST(DeckSupport, ShortBearingNotice) {
  EXPECT_FALSE(bearingTooShort(50, SupportMaterial::Steel));
  EXPECT_TRUE(bearingTooShort(std::nextafter(50.0, 0.0), SupportMaterial::Steel));
  EXPECT_FALSE(bearingTooShort(75, SupportMaterial::Concrete));
  EXPECT_TRUE(bearingTooShort(74, SupportMaterial::Concrete));
}

}  // namespace
}  // namespace deckslab

// The continuous beam against published coefficients for equal spans, hand
// workings, statics, and a second solver written here by another method.
//
// Every coefficient row uses L = 4 m, w = 3 kN/m and EI = 2000 kNm2, so a
// moment is the coefficient x wL2 = 48 kNm, a reaction x wL = 12 kN and a
// deflection x wL4/EI = 0.384 m.

#include "calc/continuous_beam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace deckslab {
namespace {

constexpr double kL = 4, kW = 3, kEI = 2000;

enum class Quantity { SupportMoment, Sagging, SaggingAt, Deflection, DeflectionAt, MidSpanDeflection, Reaction };

const char* nameOf(Quantity q) {
  switch (q) {
    case Quantity::SupportMoment: return "support moment";
    case Quantity::Sagging: return "sagging peak";
    case Quantity::SaggingAt: return "sagging peak at";
    case Quantity::Deflection: return "deflection peak";
    case Quantity::DeflectionAt: return "deflection peak at";
    case Quantity::MidSpanDeflection: return "mid-span deflection";
    case Quantity::Reaction: return "reaction";
  }
  return "";
}

struct Expected {
  Quantity quantity;
  int index;           // the support or the span, from the left, from 0
  double coefficient;  // of wL2, L, wL4/EI or wL
  double tolerance;    // on the coefficient: a unit of the last digit a source prints, or 1e-12 where exact
};

struct CoefficientCase {
  const char* name;
  int spans;
  unsigned loaded;  // bit i: span i carries w
  std::vector<Expected> expected;
};

constexpr double kExact = 1e-12;

// Sources: beam handbook pages for two and three equal spans (fractions where
// they print fractions), and a Chinese table that gives the deflection at
// mid-span as a coefficient of wL4/(100EI). Rows marked "by hand" are worked
// below them from the three-moment equation.
const CoefficientCase kCoefficientCases[] = {
    // One span: wL2/8 at mid-span, 5wL4/384EI, wL/2 at each end.
    {"OneSpan",
     1,
     0b1,
     {{Quantity::Sagging, 0, 1.0 / 8, kExact},
      {Quantity::SaggingAt, 0, 0.5, kExact},
      {Quantity::Deflection, 0, 5.0 / 384, kExact},
      {Quantity::DeflectionAt, 0, 0.5, kExact},
      {Quantity::Reaction, 0, 0.5, kExact},
      {Quantity::Reaction, 1, 0.5, kExact}}},
    // R1 = R3 = 3wL/8, R2 = 10wL/8, M at R2 = wL2/8, M at 3L/8 = 9wL2/128,
    // 0.00541 wL4/EI at 0.4215L.
    {"TwoSpansBothLoaded",
     2,
     0b11,
     {{Quantity::SupportMoment, 1, -1.0 / 8, kExact},
      {Quantity::Sagging, 0, 9.0 / 128, kExact},
      {Quantity::Sagging, 0, 0.0703, 1e-4},
      {Quantity::SaggingAt, 0, 3.0 / 8, kExact},
      {Quantity::Sagging, 1, 9.0 / 128, kExact},
      {Quantity::SaggingAt, 1, 5.0 / 8, kExact},
      {Quantity::Deflection, 0, 0.00541, 1e-5},
      {Quantity::DeflectionAt, 0, 0.4215, 1e-4},
      {Quantity::Reaction, 0, 3.0 / 8, kExact},
      {Quantity::Reaction, 1, 10.0 / 8, kExact},
      {Quantity::Reaction, 2, 3.0 / 8, kExact}}},
    // R1 = 7wL/16, R2 = 5wL/8, R3 = -wL/16, M at R2 = wL2/16,
    // Mmax = 49wL2/512 at 7L/16, 0.0092 wL4/EI at 0.472L.
    {"TwoSpansOneLoaded",
     2,
     0b01,
     {{Quantity::SupportMoment, 1, -1.0 / 16, kExact},
      {Quantity::Sagging, 0, 49.0 / 512, kExact},
      {Quantity::Sagging, 0, 0.0957, 1e-4},
      {Quantity::SaggingAt, 0, 7.0 / 16, kExact},
      {Quantity::Deflection, 0, 0.0092, 1e-4},
      {Quantity::DeflectionAt, 0, 0.472, 1e-3},
      {Quantity::Reaction, 0, 7.0 / 16, kExact},
      {Quantity::Reaction, 1, 5.0 / 8, kExact},
      {Quantity::Reaction, 2, -1.0 / 16, kExact}}},
    // M at R2 = 0.100wL2, M1 = 0.080wL2 at 0.4L, centre span 0.025wL2,
    // R 0.400/1.100 wL, 0.0069 wL4/EI at 0.446L; mid-span 0.677 and 0.052
    // wL4/(100EI).
    {"ThreeSpansAllLoaded",
     3,
     0b111,
     {{Quantity::SupportMoment, 1, -0.100, 1e-3},
      {Quantity::SupportMoment, 2, -0.100, 1e-3},
      {Quantity::Sagging, 0, 0.080, 1e-3},
      {Quantity::SaggingAt, 0, 0.4, 1e-1},
      {Quantity::Sagging, 1, 0.025, 1e-3},
      {Quantity::SaggingAt, 1, 0.5, kExact},
      {Quantity::Deflection, 0, 0.0069, 1e-4},
      {Quantity::DeflectionAt, 0, 0.446, 1e-3},
      {Quantity::MidSpanDeflection, 0, 0.677 / 100, 1e-5},
      {Quantity::MidSpanDeflection, 1, 0.052 / 100, 1e-5},
      {Quantity::Reaction, 0, 0.400, 1e-3},
      {Quantity::Reaction, 1, 1.100, 1e-3},
      // By hand: MB = MC = -wL2/10 from 4MB + MC = -1/2; R1 = 1/2 - 1/10,
      // zero shear at 0.4L, M = 0.4^2/2 = 0.08.
      {Quantity::SupportMoment, 1, -0.1, kExact},
      {Quantity::Reaction, 0, 0.4, kExact},
      {Quantity::SaggingAt, 0, 0.4, kExact},
      {Quantity::Sagging, 0, 0.08, kExact}}},
    // End spans loaded: 0.1013wL2 at 0.45L, support moment 0.050wL2,
    // R 0.450/0.550 wL, 0.0099 wL4/EI at 0.479L.
    {"ThreeSpansEndSpansLoaded",
     3,
     0b101,
     {{Quantity::SupportMoment, 1, -0.050, 1e-3},
      {Quantity::Sagging, 0, 0.1013, 1e-4},
      {Quantity::SaggingAt, 0, 0.45, 1e-2},
      {Quantity::Sagging, 2, 0.1013, 1e-4},
      {Quantity::Deflection, 0, 0.0099, 1e-4},
      {Quantity::DeflectionAt, 0, 0.479, 1e-3},
      {Quantity::Reaction, 0, 0.450, 1e-3},
      {Quantity::Reaction, 1, 0.550, 1e-3},
      // By hand: 4MB + MC = -1/4 and MB + 4MC = -1/4 give MB = -1/20;
      // x = 1/2 - 1/20 = 0.45 and M = 0.45^2/2 = 0.10125.
      {Quantity::Sagging, 0, 0.10125, kExact},
      {Quantity::SaggingAt, 0, 0.45, kExact}}},
    // Two adjacent spans loaded: R 0.383/1.200/0.450/-0.033 wL, M1 0.0735wL2
    // at 0.383L, M2 0.0534wL2, M at R3 -0.0333wL2, 0.0059 wL4/EI at 0.430L.
    {"ThreeSpansTwoAdjacentLoaded",
     3,
     0b011,
     {{Quantity::Reaction, 0, 0.383, 1e-3},
      {Quantity::Reaction, 1, 1.200, 1e-3},
      {Quantity::Reaction, 2, 0.450, 1e-3},
      {Quantity::Reaction, 3, -0.033, 1e-3},
      {Quantity::Sagging, 0, 0.0735, 1e-4},
      {Quantity::SaggingAt, 0, 0.383, 1e-3},
      {Quantity::Sagging, 1, 0.0534, 1e-4},
      {Quantity::SupportMoment, 2, -0.0333, 1e-4},
      {Quantity::Deflection, 0, 0.0059, 1e-4},
      {Quantity::DeflectionAt, 0, 0.430, 1e-3},
      // By hand: 4MB + MC = -1/2, MB + 4MC = -1/4 give MB = -7/60, MC = -1/30.
      {Quantity::SupportMoment, 1, -7.0 / 60, kExact},
      {Quantity::SupportMoment, 2, -1.0 / 30, kExact}}},
};

void PrintTo(const CoefficientCase& c, std::ostream* os) { *os << c.name; }

class BeamCoefficients : public testing::TestWithParam<CoefficientCase> {};

TEST_P(BeamCoefficients, MatchThePublishedOnes) {
  const CoefficientCase& c = GetParam();
  const std::vector<double> lengths(c.spans, kL);
  std::vector<double> loads(c.spans);
  for (int i = 0; i < c.spans; ++i) loads[i] = (c.loaded >> i & 1u) ? kW : 0;
  const BeamResponse r = analyseBeam(lengths, kEI, loads);
  for (const Expected& e : c.expected) {
    double value = 0, unit = 0;
    switch (e.quantity) {
      case Quantity::SupportMoment: value = r.supportMoments[e.index], unit = kW * kL * kL; break;
      case Quantity::Sagging: value = saggingPeak(r.spans[e.index]).value, unit = kW * kL * kL; break;
      case Quantity::SaggingAt: value = saggingPeak(r.spans[e.index]).at, unit = kL; break;
      case Quantity::Deflection: value = deflectionPeak(r.spans[e.index]).value, unit = kW * kL * kL * kL * kL / kEI; break;
      case Quantity::DeflectionAt: value = deflectionPeak(r.spans[e.index]).at, unit = kL; break;
      case Quantity::MidSpanDeflection:
        value = r.spans[e.index].deflection(kL / 2), unit = kW * kL * kL * kL * kL / kEI;
        break;
      case Quantity::Reaction: value = r.reactions[e.index], unit = kW * kL; break;
    }
    EXPECT_NEAR(value / unit, e.coefficient, e.tolerance) << nameOf(e.quantity) << " " << e.index;
  }
}

INSTANTIATE_TEST_SUITE_P(EqualSpans, BeamCoefficients, testing::ValuesIn(kCoefficientCases),
                         [](const testing::TestParamInfo<CoefficientCase>& info) { return info.param.name; });

// The variable load alone (no permanent load), so each envelope value is one
// of the arrangements above, named by its mask.
TEST(BeamEnvelope, PicksTheGoverningArrangementOfEqualSpans) {
  const double wL2 = kW * kL * kL, wL = kW * kL, wL4 = wL2 * kL * kL / kEI;
  {
    SCOPED_TRACE("two spans");
    const BeamEnvelope e = beamEnvelope(std::vector<double>(2, kL), kEI, 0, kW);
    EXPECT_NEAR(e.supports[1].hogging, -wL2 / 8, 1e-12);
    EXPECT_EQ(e.supports[1].hoggingPattern, 0b11u);
    EXPECT_NEAR(e.spans[0].sagging.value, 49 * wL2 / 512, 1e-12);
    EXPECT_EQ(e.spans[0].saggingPattern, 0b01u);
    EXPECT_EQ(e.spans[1].saggingPattern, 0b10u);
    EXPECT_NEAR(e.spans[1].sagging.at, kL - 7 * kL / 16, 1e-12);
    EXPECT_EQ(e.spans[0].deflectionPattern, 0b01u);
    EXPECT_NEAR(e.spans[0].deflection.value, 0.0092 * wL4, 1e-4 * wL4);
    // Interior faces: 5wL/8 with both spans loaded beats 9wL/16 with one.
    EXPECT_NEAR(e.spans[0].endShear, 5 * wL / 8, 1e-12);
    EXPECT_NEAR(e.spans[0].startShear, 7 * wL / 16, 1e-12);
    EXPECT_NEAR(e.supports[0].maxReaction, 7 * wL / 16, 1e-12);
    EXPECT_NEAR(e.supports[0].minReaction, -wL / 16, 1e-12);
    EXPECT_NEAR(e.supports[1].maxReaction, 10 * wL / 8, 1e-12);
    EXPECT_NEAR(e.supports[1].minReaction, 0, 1e-12);
  }
  {
    SCOPED_TRACE("three spans");
    const BeamEnvelope e = beamEnvelope(std::vector<double>(3, kL), kEI, 0, kW);
    EXPECT_NEAR(e.supports[1].hogging, -7 * wL2 / 60, 1e-12);
    EXPECT_EQ(e.supports[1].hoggingPattern, 0b011u);
    EXPECT_EQ(e.supports[2].hoggingPattern, 0b110u);
    EXPECT_NEAR(e.spans[0].sagging.value, 0.10125 * wL2, 1e-12);
    EXPECT_EQ(e.spans[0].saggingPattern, 0b101u);
    // The centre span alone: MB = MC = -wL2/20, so 1/8 - 1/20 = 0.075.
    EXPECT_NEAR(e.spans[1].sagging.value, 0.075 * wL2, 1e-12);
    EXPECT_EQ(e.spans[1].saggingPattern, 0b010u);
    EXPECT_NEAR(e.spans[0].deflection.value, 0.0099 * wL4, 1e-4 * wL4);
    EXPECT_EQ(e.spans[0].deflectionPattern, 0b101u);
    // The centre span alone lifts the ends by MB/L = -wL/20.
    EXPECT_NEAR(e.supports[0].minReaction, -wL / 20, 1e-12);
    EXPECT_NEAR(e.supports[0].maxReaction, 0.45 * wL, 1e-12);
  }
}

// Support moments and reactions are linear in the loads, so with both loads
// the envelope is the permanent load's value plus the worst the variable one
// adds, each span loaded or not by the sign of its own contribution. Three
// equal spans, by hand: span 1 alone gives MB = -1/15, MC = 1/60 (wL2), so
// RA = 1/2 - 1/15; span 2 alone MB = MC = -1/20; span 3 alone MB = 1/60.
TEST(BeamEnvelope, PermanentAndVariableLoadsAddAtTheSupports) {
  const double g = 2, q = 5, L2 = kL * kL;
  const BeamEnvelope e = beamEnvelope(std::vector<double>(3, kL), kEI, g, q);
  EXPECT_NEAR(e.supports[1].hogging, -(g / 10 + q * 7 / 60) * L2, 1e-12);
  EXPECT_NEAR(e.supports[0].maxReaction, (g * 0.4 + q * (0.5 - 1.0 / 15 + 1.0 / 60)) * kL, 1e-12);
  EXPECT_NEAR(e.supports[0].minReaction, (g * 0.4 - q / 20) * kL, 1e-12);
  // The sagging peaks of different arrangements lie at different points, so
  // the envelope lies between the all-spans value at 0.4L (a point the peak
  // beats) and the sum of the separate peaks.
  EXPECT_GT(e.spans[0].sagging.value, (0.08 * g + 0.1 * q) * L2);
  EXPECT_LT(e.spans[0].sagging.value, (0.08 * g + 0.10125 * q) * L2);
}

TEST(BeamEnvelope, OneSpanIsTheSimplySupportedBeam) {
  const double g = 1.5, q = 2.5, L = 3.7, w = g + q;
  const BeamEnvelope e = beamEnvelope(std::vector<double>{L}, kEI, g, q);
  EXPECT_NEAR(e.spans[0].sagging.value, w * L * L / 8, 1e-12);
  EXPECT_NEAR(e.spans[0].deflection.value, 5 * w * L * L * L * L / (384 * kEI), 1e-15);
  EXPECT_NEAR(e.spans[0].deflection.at, L / 2, 1e-9);
  EXPECT_NEAR(e.supports[1].maxReaction, w * L / 2, 1e-12);
  EXPECT_NEAR(e.supports[1].minReaction, g * L / 2, 1e-12);
  EXPECT_EQ(e.supports[0].hogging, 0);
}

struct EquilibriumCase {
  const char* name;
  std::vector<double> lengths;
  std::vector<double> loads;
};

const EquilibriumCase kEquilibriumCases[] = {
    {"ShortSpanBetweenLongOnes", {6.0, 1.2, 6.0}, {4.0, 4.0, 4.0}},
    {"RisingSpans", {1.0, 2.0, 3.0, 4.0, 5.0}, {10.0, 0.0, 7.5, 0.0, 2.5}},
    {"NineUnequalSpans", {3.1, 4.7, 2.2, 5.9, 3.3, 1.8, 4.4, 2.6, 3.8}, {3, 1, 4, 1, 5, 9, 2, 6, 5}},
    {"UpliftOnOneSpan", {2.5, 4.0}, {-1.5, 6.0}},
};

void PrintTo(const EquilibriumCase& c, std::ostream* os) { *os << c.name; }

class BeamEquilibrium : public testing::TestWithParam<EquilibriumCase> {};

// The reactions carry the load and its moment about the left end.
TEST_P(BeamEquilibrium, ReactionsBalanceTheLoad) {
  const EquilibriumCase& c = GetParam();
  const BeamResponse r = analyseBeam(c.lengths, kEI, c.loads);
  double load = 0, loadMoment = 0, reaction = 0, reactionMoment = 0, x = 0;
  for (std::size_t i = 0; i < c.lengths.size(); ++i) {
    const double L = c.lengths[i];
    load += c.loads[i] * L;
    loadMoment += c.loads[i] * L * (x + L / 2);
    reaction += r.reactions[i];
    reactionMoment += r.reactions[i] * x;
    x += L;
  }
  reaction += r.reactions.back();
  reactionMoment += r.reactions.back() * x;
  EXPECT_NEAR(reaction, load, 1e-12 * x * 10);
  EXPECT_NEAR(reactionMoment, loadMoment, 1e-12 * x * x * 10);
  // Continuity: the moment over each support is the same from both sides,
  // and zero over the two ends.
  EXPECT_EQ(r.spans.front().moment(0), 0);
  EXPECT_NEAR(r.spans.back().moment(c.lengths.back()), 0, 1e-12);
  for (std::size_t i = 0; i + 1 < c.lengths.size(); ++i)
    EXPECT_NEAR(r.spans[i].moment(c.lengths[i]), r.spans[i + 1].moment(0), 1e-12) << "support " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(UnequalSpans, BeamEquilibrium, testing::ValuesIn(kEquilibriumCases),
                         [](const testing::TestParamInfo<EquilibriumCase>& info) { return info.param.name; });

// A second solver by another method, in doubles: slope-deflection with the
// joint rotations as unknowns, a dense system solved by Gaussian elimination,
// each span's shape a cubic from its end rotations plus the fixed-ended
// beam's w x^2 (L-x)^2 / 24EI, and the peaks read off a grid.
struct NaiveBeam {
  std::vector<double> supportMoments, reactions, sagging, deflection;
};

constexpr int kGrid = 400;

NaiveBeam slopeDeflection(const std::vector<double>& L, double EI, const std::vector<double>& w) {
  const std::size_t n = L.size(), m = n + 1;
  std::vector<std::vector<double>> K(m, std::vector<double>(m + 1, 0));
  for (std::size_t i = 0; i < n; ++i) {
    const double k = 2 * EI / L[i], fixedEnd = w[i] * L[i] * L[i] / 12;
    K[i][i] += 2 * k, K[i][i + 1] += k, K[i][m] += fixedEnd;
    K[i + 1][i + 1] += 2 * k, K[i + 1][i] += k, K[i + 1][m] -= fixedEnd;
  }
  for (std::size_t c = 0; c < m; ++c) {
    std::size_t p = c;
    for (std::size_t r = c + 1; r < m; ++r)
      if (std::fabs(K[r][c]) > std::fabs(K[p][c])) p = r;
    std::swap(K[c], K[p]);
    for (std::size_t r = 0; r < m; ++r) {
      if (r == c) continue;
      const double f = K[r][c] / K[c][c];
      for (std::size_t k = c; k <= m; ++k) K[r][k] -= f * K[c][k];
    }
  }
  std::vector<double> theta(m);
  for (std::size_t j = 0; j < m; ++j) theta[j] = K[j][m] / K[j][j];

  NaiveBeam b;
  b.supportMoments.assign(m, 0);
  b.reactions.assign(m, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // End moments clockwise on the span; a sagging moment is near, -far.
    const double k = 2 * EI / L[i], fixedEnd = w[i] * L[i] * L[i] / 12;
    const double nearEnd = k * (2 * theta[i] + theta[i + 1]) - fixedEnd;
    const double farEnd = k * (2 * theta[i + 1] + theta[i]) + fixedEnd;
    const double vNear = w[i] * L[i] / 2 - (nearEnd + farEnd) / L[i];
    b.reactions[i] += vNear;
    b.reactions[i + 1] += w[i] * L[i] - vNear;
    b.supportMoments[i] = nearEnd;
    double sag = -1e300, sink = -1e300;
    for (int s = 0; s <= kGrid; ++s) {
      const double xi = double(s) / kGrid, x = xi * L[i];
      sag = std::max(sag, nearEnd + vNear * x - w[i] * x * x / 2);
      const double cubic = theta[i] * L[i] * xi * (1 - xi) * (1 - xi) - theta[i + 1] * L[i] * xi * xi * (1 - xi);
      sink = std::max(sink, cubic + w[i] * x * x * (L[i] - x) * (L[i] - x) / (24 * EI));
    }
    b.sagging.push_back(sag);
    b.deflection.push_back(sink);
  }
  return b;
}

TEST(BeamEnvelope, AgreesWithSlopeDeflectionOverRandomSpans) {
  std::mt19937 random(20261216);
  std::uniform_real_distribution<double> span(0.8, 7.5), permanent(0, 6), variable(0, 12), stiffness(500, 50000);
  for (int set = 0; set < 18; ++set) {
    const std::size_t n = 1 + set % kMaxBeamSpans;
    std::vector<double> L(n);
    for (double& l : L) l = span(random);
    const double g = permanent(random), q = variable(random), EI = stiffness(random);
    const double Lmax = *std::max_element(L.begin(), L.end()), wmax = g + q;
    const double momentScale = wmax * Lmax * Lmax, deflectionScale = momentScale * Lmax * Lmax / EI;
    SCOPED_TRACE("spans " + std::to_string(n) + ", set " + std::to_string(set));

    std::vector<double> hogging(n + 1, 1e300), maxR(n + 1, -1e300), minR(n + 1, 1e300);
    std::vector<double> sagging(n, -1e300), deflection(n, -1e300);
    for (unsigned pattern = 0; pattern < (1u << n); ++pattern) {
      std::vector<double> w(n);
      for (std::size_t i = 0; i < n; ++i) w[i] = (pattern >> i & 1u) ? g + q : g;
      const NaiveBeam b = slopeDeflection(L, EI, w);
      for (std::size_t j = 0; j <= n; ++j) {
        hogging[j] = std::min(hogging[j], b.supportMoments[j]);
        maxR[j] = std::max(maxR[j], b.reactions[j]);
        minR[j] = std::min(minR[j], b.reactions[j]);
      }
      for (std::size_t i = 0; i < n; ++i) {
        sagging[i] = std::max(sagging[i], b.sagging[i]);
        deflection[i] = std::max(deflection[i], b.deflection[i]);
      }
    }

    const BeamEnvelope e = beamEnvelope(L, EI, g, q);
    for (std::size_t j = 0; j <= n; ++j) {
      EXPECT_NEAR(e.supports[j].hogging, hogging[j], 1e-9 * momentScale) << "support " << j;
      EXPECT_NEAR(e.supports[j].maxReaction, maxR[j], 1e-9 * wmax * Lmax) << "support " << j;
      EXPECT_NEAR(e.supports[j].minReaction, minR[j], 1e-9 * wmax * Lmax) << "support " << j;
    }
    // A grid misses a peak by at most w*(L/2N)^2/2 in moment, and by
    // |M|*(L/2N)^2/2EI in deflection; it never finds more than the peak.
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_GE(e.spans[i].sagging.value, sagging[i] - 1e-9 * momentScale) << "span " << i;
      EXPECT_LE(e.spans[i].sagging.value, sagging[i] + 2e-6 * momentScale) << "span " << i;
      EXPECT_GE(e.spans[i].deflection.value, std::max(deflection[i], 0.0) - 1e-9 * deflectionScale) << "span " << i;
      EXPECT_LE(e.spans[i].deflection.value, std::max(deflection[i], 0.0) + 2e-6 * deflectionScale) << "span " << i;
    }
  }
}

struct RefusedCase {
  const char* name;
  std::vector<double> lengths;
  double stiffness;
  std::vector<double> loads;
  const char* message;
};

const RefusedCase kRefusedCases[] = {
    {"NoSpan", {}, kEI, {}, "a continuous beam has 1 to 9 spans"},
    {"TenSpans", std::vector<double>(10, 1.0), kEI, std::vector<double>(10, 1.0), "a continuous beam has 1 to 9 spans"},
    {"ZeroSpan", {3.0, 0.0}, kEI, {1.0, 1.0}, "a continuous beam's span lengths and EI must be positive and finite"},
    {"NegativeSpan", {-3.0}, kEI, {1.0}, "a continuous beam's span lengths and EI must be positive and finite"},
    {"ZeroStiffness", {3.0}, 0, {1.0}, "a continuous beam's span lengths and EI must be positive and finite"},
    {"InfiniteSpan", {HUGE_VAL}, kEI, {1.0}, "a continuous beam's span lengths and EI must be positive and finite"},
    {"NotALoadEachSpan", {3.0, 3.0}, kEI, {1.0}, "a continuous beam needs one load a span"},
    {"NaNLoad", {3.0}, kEI, {NAN}, "a continuous beam's loads must be finite"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class BeamRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(BeamRefused, WithItsMessage) {
  const RefusedCase& c = GetParam();
  try {
    analyseBeam(c.lengths, c.stiffness, c.loads);
    ADD_FAILURE() << "not refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, BeamRefused, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace deckslab

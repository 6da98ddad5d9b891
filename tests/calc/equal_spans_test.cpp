// The envelope of equal spans by superposition against the one that solves
// every arrangement (continuous_beam.h), over random loads, lengths and
// stiffnesses for every number of spans, and against published coefficients
// where the arrangement is known.

#include "calc/equal_spans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace deckslab {
namespace {

// Equal to a few units of the last place of the larger; the two ways round
// and sum differently.
void expectClose(double actual, double expected, double scale, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-12 * scale) << what;
}

TEST(EqualSpanEnvelope, EnvelopeIsEveryArrangementsEnvelope) {
  std::mt19937_64 random(1217);
  std::uniform_real_distribution<double> load(0, 5), length(0.5, 4), stiffness(100, 5000);
  for (std::size_t n = 1; n <= kMaxBeamSpans; ++n) {
    for (int trial = 0; trial < 6; ++trial) {
      const double L = length(random), EI = stiffness(random), g = load(random);
      // One trial a count with a negative variable load: a typed one can be.
      const double q = trial == 0 ? -load(random) : 2 * load(random);
      SCOPED_TRACE("n=" + std::to_string(n) + " g=" + std::to_string(g) + " q=" + std::to_string(q));
      const std::vector<double> lengths(n, L);
      const BeamEnvelope all = beamEnvelope(lengths, EI, g, q);
      const BeamEnvelope fast = equalSpanBeamEnvelope(n, L, EI, g, q);
      const double w = std::fabs(g) + std::fabs(q), M = w * L * L, R = w * L, v = w * L * L * L * L / EI;
      for (std::size_t j = 0; j < n; ++j) {
        const std::string span = "span " + std::to_string(j);
        expectClose(fast.spans[j].sagging.value, all.spans[j].sagging.value, M, span + " sagging");
        expectClose(fast.spans[j].deflection.value, all.spans[j].deflection.value, v, span + " deflection");
        expectClose(fast.spans[j].startShear, all.spans[j].startShear, R, span + " start shear");
        expectClose(fast.spans[j].endShear, all.spans[j].endShear, R, span + " end shear");
      }
      for (std::size_t k = 0; k <= n; ++k) {
        const std::string support = "support " + std::to_string(k);
        expectClose(fast.supports[k].hogging, all.supports[k].hogging, M, support + " hogging");
        expectClose(fast.supports[k].maxReaction, all.supports[k].maxReaction, R, support + " largest reaction");
        expectClose(fast.supports[k].minReaction, all.supports[k].minReaction, R, support + " smallest reaction");
        EXPECT_EQ(fast.supports[k].hoggingPattern, all.supports[k].hoggingPattern) << support;
      }
    }
  }
}

// The arrangement and the factors the sheet prints, for two and three equal
// spans, against the handbooks' coefficients (code-sources §6): with no
// permanent load the factors are the coefficients themselves.
TEST(EqualSpanEnvelope, ArrangementsAndFactorsOfTheHandbooks) {
  const EqualSpanEnvelope two = equalSpanEnvelope(2, 0, 1);
  EXPECT_EQ(two.sagging[0].pattern, 1u);  // one span loaded: 49/512 wL2 at 7L/16
  EXPECT_NEAR(two.sagging[0].variableFactor, 49.0 / 512, 1e-12);
  EXPECT_NEAR(two.sagging[0].at, 7.0 / 16, 1e-12);
  EXPECT_EQ(two.hogging[1].pattern, 3u);  // both loaded: -wL2/8
  EXPECT_NEAR(two.hogging[1].variableFactor, -0.125, 1e-12);
  EXPECT_NEAR(two.maxReaction[1].variableFactor, 1.25, 1e-12);
  EXPECT_NEAR(two.minReaction[0].variableFactor, -1.0 / 16, 1e-12);  // the far span loaded lifts the end
  EXPECT_NEAR(two.deflection[0].value, 0.0092, 0.00005);              // 0.0092 wL4/EI at 0.472L
  EXPECT_NEAR(two.deflection[0].at, 0.472, 0.0005);

  const EqualSpanEnvelope three = equalSpanEnvelope(3, 0, 1);
  EXPECT_EQ(three.sagging[0].pattern, 0b101u);  // end spans loaded: 0.1013 wL2, 0.45^2/2 by hand
  EXPECT_NEAR(three.sagging[0].value, 0.10125, 1e-12);
  EXPECT_EQ(three.sagging[1].pattern, 0b010u);  // the middle one alone: 0.075 wL2
  EXPECT_NEAR(three.sagging[1].value, 0.075, 1e-12);
  EXPECT_EQ(three.hogging[1].pattern, 0b011u);  // two adjacent: -0.1167 wL2
  EXPECT_NEAR(three.hogging[1].value, -0.1167, 0.00005);
  EXPECT_NEAR(three.deflection[0].value, 0.0099, 0.00005);  // end spans loaded: 0.0099 wL4/EI

  // With a permanent load the factors split the value: g x permanent + q x variable.
  const EqualSpanEnvelope both = equalSpanEnvelope(3, 2, 5);
  for (const PatternedValue& v : {both.sagging[0], both.hogging[1], both.maxReaction[1], both.deflection[1]})
    EXPECT_NEAR(2 * v.permanentFactor + 5 * v.variableFactor, v.value, 1e-12 * std::fabs(v.value));
  EXPECT_NEAR(both.hogging[1].permanentFactor, -0.1, 1e-12);  // all loaded: -0.100 wL2
}

TEST(EqualSpanEnvelope, RefusesWhatTheBeamRefuses) {
  EXPECT_THROW(equalSpanEnvelope(0, 1, 1), std::invalid_argument);
  EXPECT_THROW(equalSpanEnvelope(10, 1, 1), std::invalid_argument);
  EXPECT_THROW(equalSpanEnvelope(2, INFINITY, 1), std::invalid_argument);
}

}  // namespace
}  // namespace deckslab

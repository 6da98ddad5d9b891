/*
 * Tests the section properties of one slab built from two field texts, Is and B3, and read with
 * the sheet's load factors. One test compares each derived quantity with a hand calculation of the
 * default section. Another rebuilds Ic from the parallel-axis theorem. A third widens B3 from 58
 * to 108 so that B becomes 250, and checks the self weights against Ap and Ac.
 */
#include "calc/section_properties.h"

#include <gtest/gtest.h>

namespace deckslab {
namespace {

struct Derived {
  SlabInputs in;
  SectionProperties s;
};

// readInputs fills both in and s before computeSectionProperties works on them; '.' is the texts'
// decimal separator.
Derived derive(const char* is, const char* b3 = "58") {
  FieldTexts texts;
  texts[Field::Is] = is;
  texts[Field::B3] = b3;
  Derived d;
  readInputs(FieldValues(texts, '.'), d.in, d.s, sheetLoadFactors());
  computeSectionProperties(d.in, d.s);
  return d;
}

// The default section with Is = 100, worked by hand to the digits shown.
TEST(SectionProperties, DefaultSectionMatchesTheHandCalculation) {
  const SectionProperties s = derive("100").s;
  struct {
    const char* name;
    double value, expected, tolerance;
  } rows[] = {
      {"B", s.B, 200, 0},
      {"aE", s.aE, 7.357142857, 5e-10},
      {"IX", s.IX, 1000000, 0},
      {"ISX", s.ISX, 200000, 0},
      {"ribTopWidth", s.ribTopWidth, 88, 0},
      {"webLength", s.webLength, 76.485293, 5e-7},
      {"xc", s.xc, 31.230079, 5e-7},
      {"Ap", s.Ap, 387.564702, 5e-7},
      {"h", s.h, 155, 0},
      {"ribArea", s.ribArea, 5475, 0},
      {"Ac", s.Ac, 21475, 0},
      {"hc1", s.hc1, 59.103609, 5e-7},
      {"Ic", s.Ic, 33967015.30, 5e-3},
      {"h0", s.h0, 111.230079, 5e-7},
      {"xn", s.xn, 65.213514, 5e-7},
      {"deckWeight", s.deckWeight, 0.145337, 5e-7},
      {"concreteWeight", s.concreteWeight, 2.684375, 0},
  };
  // A zero tolerance demands exact equality; the streamed name tells which quantity failed.
  for (const auto& row : rows) EXPECT_NEAR(row.value, row.expected, row.tolerance) << row.name;
}

// Ic subtracts the whole concrete area: it equals the parallel-axis sum over
// the slab and the rib about the concrete centroid.
TEST(SectionProperties, ConcreteInertiaIsTheParallelAxisSum) {
  const SectionProperties s = derive("100").s;
  const double hc = 80, hs = 75, B = 200, B3 = 58, top = 88;
  const double slabArea = B * hc, slabCentroid = hc / 2;
  // The rib is a trapezoid hs deep with the side top at the slab; its centroid lies hs*(top +
  // 2*B3)/(3*(top + B3)) below that side.
  const double ribCentroid = hc + (2 * B3 + top) * hs / (3 * (top + B3));
  const double ribOwn = hs * hs * hs * (top * top + 4 * top * B3 + B3 * B3) / (36 * (top + B3));
  const double expected = B * hc * hc * hc / 12 + slabArea * (slabCentroid - s.hc1) * (slabCentroid - s.hc1) + ribOwn +
                          s.ribArea * (ribCentroid - s.hc1) * (ribCentroid - s.hc1);
  EXPECT_NEAR(s.Ic, expected, 1e-6 * expected);
}

TEST(SectionProperties, SelfWeightsScaleWithOneOverB) {
  const SectionProperties s = derive("100", "108").s;
  ASSERT_EQ(s.B, 250);
  // In the default section 0.145337/387.565 = 0.075/200, so 0.0003 here is 0.075/250.
  EXPECT_NEAR(s.deckWeight, s.Ap * 0.0003, 1e-15);
  EXPECT_NEAR(s.concreteWeight, s.Ac * 0.0001, 1e-15);
}

}  // namespace
}  // namespace deckslab

// Span and load searches at their boundaries, each answer worked out by hand
// from the default section at Is = 100, whose sheet at L = 2.4 m passes every
// check (tests/calc/golden): M = 0.79 kNm against fWsc = 1.38 and fWst = 0.98,
// v = 9.08 mm against l/180 = 13.33 mm, s1 = 1.10 MPa against fc = 11.9,
// s2 = 184.31 MPa against fa = 215, the capacity 6.25 kNm against M = 1.25 kNm,
// and the use deflection 0.81 mm against L/360 = 6.67 mm. Moments and
// stresses grow with L², deflections with L⁴, the limits of deflection with
// L; the section type does not depend on L. So at
//   L = 2.5 (x1.085 and x1.177): every check passes (s2 = 200.0 < 215);
//   L = 3.0 (x1.5625 and x2.441): M = 1.23 >= fWst but < fWsc, v = 22.2 mm
//     > 16.67 mm, s2 = 288 > 215; the use stage passes otherwise;
//   L = 5.0 (x4.34 and x18.8): M = 3.43 fails both resistances, v = 171 mm
//     > 20 mm, s2 = 800 > 215, the use deflection 15.3 mm > 13.9 mm; the
//     capacity (5.43 < 6.25) and s1 (4.8) still pass.

#include "design/table_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deckslab::design {
namespace {

using Keys = std::vector<std::string>;

DesignSlab defaultSlab(std::vector<std::pair<Field, std::string>> overrides = {}) {
  DesignSlab slab{"m", {}};
  slab.fields[Field::Is] = "100";
  for (const auto& [field, text] : overrides) slab.fields[field] = text;
  return slab;
}

struct SpanCase {
  const char* name;
  Decimal step, limit;
  std::optional<std::string> maxSpan;
  Keys governing;
};

class SpanSearch : public testing::TestWithParam<SpanCase> {};

TEST_P(SpanSearch, FindsTheHandWorkedMaximum) {
  const SpanCase& c = GetParam();
  SpanTableOptions options{.factors = sheetLoadFactors()};
  options.step = c.step;
  options.limit = c.limit;
  const std::vector<SpanRow> rows = spanTable({defaultSlab()}, options);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].model, "m");
  EXPECT_EQ(rows[0].hc, "80");
  EXPECT_EQ(rows[0].maxSpan.value, c.maxSpan);
  EXPECT_EQ(rows[0].maxSpan.governing, c.governing);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, SpanSearch,
    testing::Values(
        // 0.5 ... 2.5 pass, 3.0 fails.
        SpanCase{"next_point_fails", {5, 1}, {12, 0}, "2.5",
                 {"construction_bottom", "construction_deflection", "deck_stress"}},
        // The limit itself is a grid point and fails there: not "limit".
        SpanCase{"run_at_the_limit_fails", {5, 1}, {30, 1}, "2.5",
                 {"construction_bottom", "construction_deflection", "deck_stress"}},
        SpanCase{"limit_reached", {5, 1}, {25, 1}, "2.5", {"limit"}},
        // 2.75 is not on the 0.5 grid: the last point below it is the limit.
        SpanCase{"limit_between_points", {5, 1}, {275, 2}, "2.5", {"limit"}},
        SpanCase{"first_point_fails", {5, 0}, {12, 0}, std::nullopt,
                 {"construction_top", "construction_bottom", "construction_deflection", "deck_stress",
                  "use_deflection"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanSearch, ErrorAtTheFirstSpanHasNoMaximum) {
  // Is = 0: the construction deflection divides by a zero inertia.
  const auto rows = spanTable({defaultSlab({{Field::Is, "0"}})}, {.factors = sheetLoadFactors()});
  EXPECT_EQ(rows[0].maxSpan.value, std::nullopt);
  EXPECT_EQ(rows[0].maxSpan.governing, Keys{"error"});
}

// With the supplementary checks the deck's m and k can govern. m 10, k 0.01:
// V = 1.73913*L/2 = 0.86957*L against
// Vl,Rd = 200*111.230*(10*387.565/(200*250*L) + 0.01)/1.25/1000 = 1.3795/L + 0.17797 kN,
// so L = 1.35 passes (1.1739 <= 1.1998) and 1.40 fails (1.2174 > 1.1633). Without
// them the same slab spans at least 2.5 m (table above).
TEST(SpanSearch, SupplementaryChecksJoinTheSearchWithTheSlabsInputs) {
  DesignSlab slab = defaultSlab();
  slab.inputs[SupplementaryInput::m] = "10";
  slab.inputs[SupplementaryInput::k] = "0.01";
  SpanTableOptions options{.factors = sheetLoadFactors()};
  options.supplementary = true;
  const auto rows = spanTable({slab}, options);
  EXPECT_EQ(rows[0].maxSpan.value, "1.35");
  EXPECT_EQ(rows[0].maxSpan.governing, Keys{"longitudinal_shear"});
  options.supplementary = false;
  EXPECT_NE(spanTable({slab}, options)[0].maxSpan.value, "1.35");
}

TEST(SpanSearch, OneRowPerModelAndThickness) {
  SpanTableOptions options{.factors = sheetLoadFactors()};
  options.thicknesses = {"80", "abc"};
  options.step = {5, 1};
  options.limit = {25, 1};
  const auto rows = spanTable({defaultSlab(), DesignSlab{"second", defaultSlab().fields}}, options);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].hc, "abc");
  EXPECT_EQ(rows[1].maxSpan.governing, Keys{"error"});
  EXPECT_EQ(rows[2].model, "second");
  EXPECT_EQ(rows[2].maxSpan.value, "2.5");
}

TEST(LoadSearch, SpansAndLiveLoadsOnTheGrid) {
  LoadTableOptions options{.factors = sheetLoadFactors()};
  options.spans = {"2.5", "5", "x"};
  options.step = {25, 1};  // LIVE = 0, 2.5, 5
  options.limit = {25, 1};
  const auto rows = loadTable({defaultSlab()}, options);
  ASSERT_EQ(rows.size(), 3u);
  // L = 2.5 passes at LIVE = 2.5 (above) and, with less load, at 0: the limit.
  EXPECT_EQ(rows[0].span, "2.5");
  EXPECT_EQ(rows[0].maxLive.value, "2.5");
  EXPECT_EQ(rows[0].maxLive.governing, Keys{"limit"});
  // L = 5 fails the construction stage, which no live load relieves.
  EXPECT_EQ(rows[1].maxLive.value, std::nullopt);
  EXPECT_EQ(rows[1].maxLive.governing.front(), "construction_top");
  // A span that is not a number stops every run.
  EXPECT_EQ(rows[2].maxLive.value, std::nullopt);
  EXPECT_EQ(rows[2].maxLive.governing, Keys{"error"});
}

// fc = 0: at LIVE = 0 the concrete stress s1 = 0 equals its strength and
// fails; the slab force a1*fc*B*hc = 0 is below Ap*f: a second-type section.
TEST(LoadSearch, StressEqualToItsStrengthAtZeroLiveLoadFails) {
  LoadTableOptions options{.factors = sheetLoadFactors()};
  options.spans = {"2.4"};
  const auto rows = loadTable({defaultSlab({{Field::fc, "0"}})}, options);
  EXPECT_EQ(rows[0].maxLive.value, std::nullopt);
  EXPECT_EQ(rows[0].maxLive.governing, (Keys{"second_type", "concrete_stress"}));
}

TEST(LoadSearch, DefaultSpansFollowTheDecimalSeparator) {
  EXPECT_EQ(defaultLoadTableSpans('.'), (Keys{"2", "2.5", "3", "3.5", "4", "4.5", "5"}));
  EXPECT_EQ(defaultLoadTableSpans(',')[1], "2,5");
}

struct GridCase {
  Decimal step, limit;
  std::uint64_t first, k;
  std::uint64_t last;
  const char* text;
};

TEST(DecimalGrid, PointsAreExactDecimals) {
  const GridCase cases[] = {
      {{5, 2}, {12, 0}, 1, 69, 240, "3.45"},          // 69 x 0.05, never 3.4500000000000002
      {{1, 1}, {50, 0}, 0, 0, 500, "0.0"},
      {{1, 2}, {12, 0}, 1, 1200, 1200, "12.00"},
      {{3, 1}, {1, 0}, 1, 3, 3, "0.9"},               // 1 is not on the grid of 0.3
      {{25, 2}, {1, 3}, 1, 1, 0, "0.25"},              // a limit below the first step: an empty grid
      {{7, 9}, {999999999, 0}, 1, 3, 142857142714285714, "0.000000021"},
  };
  for (const GridCase& c : cases) {
    const DecimalGrid grid(c.step, c.limit, c.first);
    EXPECT_EQ(grid.last(), c.last) << c.text;
    EXPECT_EQ(grid.text(c.k, '.'), c.text);
  }
  EXPECT_EQ(DecimalGrid({5, 2}, {12, 0}, 1).text(69, ','), "3,45");
  EXPECT_EQ(DecimalGrid({25, 2}, {1, 3}, 1).size(), 0u);
}

TEST(DecimalGrid, ReadsPlainDecimalsOnly) {
  EXPECT_EQ(parseDecimal("0.05", '.')->units, 5u);
  EXPECT_EQ(parseDecimal("0.05", '.')->decimals, 2);
  EXPECT_EQ(parseDecimal("12", '.')->units, 12u);
  EXPECT_EQ(parseDecimal("3.", '.')->decimals, 0);
  EXPECT_EQ(parseDecimal(".5", '.')->units, 5u);
  EXPECT_EQ(parseDecimal("0,1", ',')->units, 1u);
  for (const char* bad : {"", ".", "-1", "+1", "1e2", " 1", "1 ", "1.2.3", "0,1", "1234567890", "0.1234567890"})
    EXPECT_FALSE(parseDecimal(bad, '.')) << bad;
}

}  // namespace
}  // namespace deckslab::design

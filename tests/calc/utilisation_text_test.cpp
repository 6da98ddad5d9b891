// The utilisation as printed: three decimals rounded up, never on the wrong
// side of 1.000 for its verdict.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/verdict.h"

namespace deckslab {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct UtilisationCase {
  const char* name;
  Verdict verdict;
  char separator;
  const char* printed;
};

void PrintTo(const UtilisationCase& c, std::ostream* out) { *out << c.name; }

const UtilisationCase kUtilisationCases[] = {
    {"deck_stress_215_10_against_215_fails_above_1", belowLimit(215.10, 215), '.', "1.001"},
    {"demand_equal_to_limit_fails_at_1", belowLimit(215, 215), '.', "1.000"},
    {"a_hair_above_the_limit_fails_above_1", belowLimit(std::nextafter(215.0, kInf), 215), '.', "1.001"},
    {"a_hair_below_the_limit_passes_at_1", belowLimit(std::nextafter(215.0, 0.0), 215), '.', "1.000"},
    {"equal_on_the_safe_side_passes_at_1", notAboveLimit(190400, 190400), '.', "1.000"},
    {"rounded_up_not_to_nearest", belowLimit(184.31, 215), '.', "0.858"},
    {"a_third_rounds_up", belowLimit(1, 3), '.', "0.334"},
    {"exact_thousandths_stay", belowLimit(9, 10), '.', "0.900"},
    {"just_past_a_thousandth", belowLimit(0.9001, 1), '.', "0.901"},
    {"large_failure", belowLimit(2500, 2), '.', "1250.000"},
    {"negative_demand_passes", belowLimit(-1, 2), '.', "-0.500"},
    {"negative_limit_passing_never_above_1", belowLimit(-3, -1), '.', "1.000"},
    {"negative_limit_failing_never_below_1", belowLimit(-1, -2), '.', "1.001"},
    {"zero_limit", belowLimit(1, 0), '.', "inf"},
    {"zero_over_zero", belowLimit(0, 0), '.', "nan"},
    {"decimal_comma", belowLimit(1, 2), ',', "0,500"},
};

class UtilisationTextTest : public testing::TestWithParam<UtilisationCase> {};

TEST_P(UtilisationTextTest, PrintsThreeDecimalsRoundedUpOnTheVerdictsSide) {
  EXPECT_EQ(utilisationText(GetParam().verdict, GetParam().separator), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, UtilisationTextTest, testing::ValuesIn(kUtilisationCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deckslab

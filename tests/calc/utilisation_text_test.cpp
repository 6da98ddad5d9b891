// The utilisation as printed: three decimals rounded up, never on the wrong
// side of 1.000 for its verdict.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

// The rule read off printf's own 15 significant digits ("%.14e"), as text:
// the digits shifted three places and cut to a whole number of thousandths,
// rounded up (toward +infinity) when anything non-zero was cut; then held on
// the verdict's side of 1, as the cases above show.
std::string printfReading(double u, bool passes) {
  char printed[40];
  std::snprintf(printed, sizeof printed, "%.14e", std::fabs(u));
  const std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 14);
  const int wholeDigits = std::atoi(std::strchr(printed, 'e') + 1) + 4;  // of the thousandths
  std::string whole = wholeDigits > 0 ? digits.substr(0, std::min(wholeDigits, 15)) : "0";
  if (wholeDigits > 15) whole.append(static_cast<std::size_t>(wholeDigits - 15), '0');
  const std::string cut = wholeDigits >= 15 ? "" : digits.substr(static_cast<std::size_t>(std::max(wholeDigits, 0)));
  long long t = std::stoll(whole);
  if (u < 0) t = -t;
  if (u > 0 && cut.find_first_not_of('0') != std::string::npos) ++t;
  t = passes ? std::min(t, 1000LL) : std::max(t, 1001LL);
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%03lld", t < 0 ? "-" : "", std::llabs(t) / 1000, std::llabs(t) % 1000);
  return text;
}

// Random utilisations from 1E-6 to 1E13 of both signs, values a hair from a
// thousandth, and values whose 16th significant digit is a 5 with nothing
// after it, where printf rounds the 15 digits to even.
TEST(UtilisationText, ReadsTheDigitsPrintfGives) {
  std::vector<double> values;
  std::mt19937_64 random(26);
  for (int i = 0; i < 50000; ++i) {
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 13)(random));
    values.push_back(random() % 8 == 0 ? -magnitude : magnitude);
  }
  for (int k = 1; k < 3000; ++k) {
    const double at = k / 1000.0;
    values.insert(values.end(), {at, std::nextafter(at, 0.0), std::nextafter(at, kInf)});
  }
  for (const double whole : {12345678901234.0, 12345678901235.0, 99999999999999.0, 1234567890123.0,
                             1000000000000.0, 9876543210987.0})
    for (const double part : {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}) values.push_back(whole + part);
  for (const double u : values) {
    for (const bool passes : {true, false}) {
      const Verdict v{passes, u, 2, 1};  // demand and limit apart: no failure at exactly 1.000
      ASSERT_EQ(utilisationText(v, '.'), printfReading(u, passes)) << std::hexfloat << u << (passes ? " passes" : " fails");
    }
  }
}

// A verdict in intervals prints alike only where every verdict it holds
// prints the same text; the texts expected are worked by hand from the rule
// above (three decimals rounded up from 15 significant digits).
struct IntervalCase {
  const char* name;
  bool passes;
  double uLower, uUpper, demandLower, demandUpper, limitLower, limitUpper;
  const char* printed;  // nullptr: not the same throughout
};

void PrintTo(const IntervalCase& c, std::ostream* out) { *out << c.name; }

const double kJustAbove1 = std::nextafter(1.0, 2.0);  // double on purpose: a neighbour

const IntervalCase kIntervalCases[] = {
    {"well_inside_a_thousandth", true, 0.8571, 0.8572, 184.3, 184.31, 215, 215, "0.858"},
    {"the_ends_either_side_of_a_thousandth", true, 0.7, 0.70000000000001, 150.5, 150.50000000001, 215, 215, nullptr},
    {"differing_only_past_15_digits", true, 0.7, 0.7000000000000002, 150.5, 150.5, 215, 215, "0.700"},
    {"passing_held_at_1", true, 0.9999999, 1.2, 214.99, 215, 215, 215, "1.000"},
    {"failing_far_above", false, 2.5, 2.5000000000000004, 537.5, 537.5000000000001, 215, 215, "2.500"},
    {"failing_at_a_limit_it_certainly_equals", false, 1, 1, 215, 215, 215, 215, "1.000"},
    {"failing_certainly_above_yet_printed_at_1", false, 1, kJustAbove1, 215.00000000000003, 215.00000000000006, 215,
     215, "1.001"},
    {"failing_where_equality_is_open", false, 0.9999999999999999, kJustAbove1, 215, 215.00000000000003, 215,
     215.00000000000003, nullptr},
    {"huge_utilisation", false, 1e15, 1e15, 1e15, 1e15, 1, 1, nullptr},
};

class PrintedAlikeTest : public testing::TestWithParam<IntervalCase> {};

TEST_P(PrintedAlikeTest, OnlyWhereTheTextIsTheSameThroughout) {
  const IntervalCase& c = GetParam();
  const BasicVerdict<Interval> verdict{c.passes, Interval::between(c.uLower, c.uUpper),
                                       Interval::between(c.demandLower, c.demandUpper),
                                       Interval::between(c.limitLower, c.limitUpper)};
  const std::optional<Verdict> alike = printedAlike(verdict);
  ASSERT_EQ(alike.has_value(), c.printed != nullptr);
  if (!alike) return;
  EXPECT_EQ(alike->passes, c.passes);
  EXPECT_EQ(utilisationText(*alike, '.'), c.printed);
  // The verdicts at the corners print so too.
  for (double demand : {c.demandLower, c.demandUpper})
    for (double limit : {c.limitLower, c.limitUpper})
      for (double u : {c.uLower, c.uUpper})
        EXPECT_EQ(utilisationText(Verdict{c.passes, u, demand, limit}, '.'), c.printed)
            << "u=" << u << " demand=" << demand << " limit=" << limit;
}

INSTANTIATE_TEST_SUITE_P(Intervals, PrintedAlikeTest, testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deckslab

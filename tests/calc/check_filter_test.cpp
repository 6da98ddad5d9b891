// The interval filter proves a run passes only where the exact run passes,
// gives up within rounding of a limit, and proves most passing runs.

#include "calc/check_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "numeric/field_text.h"
#include "tests/calc/printed_row.h"
#include "tests/calc/random_inputs.h"

namespace deckslab {
namespace {

RunInputs randomRun(std::mt19937_64& random, int run) {
  const FieldTexts fields = run % 4 < 2 ? randomFields(random) : plausibleFields(random);
  const auto inputs = run % 2 ? std::optional(randomInputs(random)) : std::nullopt;
  return RunInputs(fields, '.', inputs);
}

// Every other run with the supplementary block, half near the defaults (with
// zeros, negatives, huge and unreadable texts), half across plausible ranges.
TEST(CheckFilter, ProvesOnlyWhatTheExactRunPassesAndMostOfIt) {
  std::mt19937_64 random(20261217);
  int passing = 0, proven = 0, decided = 0;
  for (int run = 0; run < 6000; ++run) {
    const RunInputs read = randomRun(random, run);
    const bool exact = runChecks(read, sheetLoadFactors()).passes();
    const FilterAnswer filtered = filterChecks(read, sheetLoadFactors());
    if (filtered != FilterAnswer::Undecided) {
      ASSERT_EQ(filtered == FilterAnswer::Passes, exact) << "run " << run << ": decided otherwise than the exact run";
      ++decided;
    }
    ASSERT_EQ(provenToPass(read, sheetLoadFactors()), filtered == FilterAnswer::Passes);
    ASSERT_EQ(checksPass(read, sheetLoadFactors()), exact) << "run " << run;
    passing += exact;
    proven += filtered == FilterAnswer::Passes;
  }
  EXPECT_GT(passing, 400);
  EXPECT_GT(proven, passing * 99 / 100) << "the filter should decide all but a few passing runs";
  EXPECT_GT(decided, 6000 * 3 / 4) << "and most runs, errors and all";
}

// The batch's way through the filter prints every row as the exact run
// does, and the filter decides most rows, printed utilisations and all.
TEST(CheckFilter, PrintsEveryRowAsTheExactRunDoes) {
  std::mt19937_64 random(1217);
  constexpr int kRuns = 6000;
  int plausible = 0, decided = 0;
  for (int run = 0; run < kRuns; ++run) {
    const RunInputs read = randomRun(random, run);
    for (const LoadFactors& factors : {sheetLoadFactors(), loadCodeFactors(LoadCode::Gb55001, '.')}) {
      const FilterCounts before = filterCounts();
      const CheckResults filtered = filteredResults(read, factors);
      const CheckResults exact = runChecks(read, factors);
      ASSERT_EQ(printedRow(filtered), printedRow(exact)) << "run " << run;
      // Counted across the ranges a designer types, without the block, and
      // only the runs that do not stop: the other runs bring 1E300 and the
      // like, whose utilisations print in 18 digits, and limits of 0 with
      // ratios the batch leaves empty; a run that stops prints its error,
      // which only the exact run words.
      if (run % 4 != 2 || exact.error) continue;
      ++plausible;
      decided += filterCounts().fallbacks == before.fallbacks;
    }
  }
  EXPECT_GT(decided, plausible * 99 / 100) << "the filter should print all but a few of them alone";
}

// Spans over a stretch of a 0.05 m grid: proven for the stretch only when
// every grid span in it passes exactly.
TEST(CheckFilter, ProvesAStretchOfValuesOnlyWhenEachPasses) {
  std::mt19937_64 random(26);
  int provenStretches = 0, refused = 0;
  for (int run = 0; run < 600; ++run) {
    RunInputs read = randomRun(random, run);
    const int first = std::uniform_int_distribution<int>(1, 100)(random);
    const int last = first + std::uniform_int_distribution<int>(0, 40)(random);
    const auto text = [](int k) { return std::to_string(k / 20) + "." + std::to_string(k % 20 * 5 / 10) +
                                         std::to_string(k % 20 * 5 % 10); };
    if (!provenToPassOver(read, sheetLoadFactors(), Field::L, parseFieldText(text(first), '.'),
                          parseFieldText(text(last), '.'))) {
      ++refused;
      continue;
    }
    ++provenStretches;
    for (int k = first; k <= last; ++k) {
      read.fields.set(Field::L, text(k), '.');
      ASSERT_TRUE(runChecks(read, sheetLoadFactors()).passes()) << "run " << run << " L=" << text(k);
    }
  }
  EXPECT_GT(provenStretches, 50);
  EXPECT_GT(refused, 50);
}

std::string exactText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The default section's deck stress s2 does not depend on fa: with fa typed
// as s2 itself the check fails (equality fails), one double above it passes,
// one below fails. The filter cannot tell these apart and leaves each to the
// exact run, which answers as it always has.
TEST(CheckFilter, LeavesALimitWithinRoundingToTheExactRun) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  const RunInputs base(texts, '.');
  const double s2 = runChecks(base, sheetLoadFactors())[Check::DeckStress]->demand;
  struct Row {
    const char* what;
    double fa;
    bool passes;
  };
  const Row rows[] = {
      {"fa equal to s2", s2, false},
      {"fa one ulp above s2", std::nextafter(s2, 1e300), true},  // double on purpose: a direction
      {"fa one ulp below s2", std::nextafter(s2, 0.0), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    texts[Field::fa] = exactText(row.fa);
    const RunInputs read(texts, '.');
    const CheckResults exact = runChecks(read, sheetLoadFactors());
    ASSERT_EQ(exact[Check::DeckStress]->demand, s2);
    ASSERT_EQ(exact[Check::DeckStress]->limit, row.fa);
    EXPECT_EQ(exact[Check::DeckStress]->passes, row.passes);
    EXPECT_EQ(exact.passes(), row.passes);
    EXPECT_EQ(filterChecks(read, sheetLoadFactors()), FilterAnswer::Undecided);
    const FilterCounts before = filterCounts();
    EXPECT_EQ(checksPass(read, sheetLoadFactors()), row.passes);
    EXPECT_EQ(filterCounts().fallbacks, before.fallbacks + 1);
  }
  // Well away from the limit the filter decides alone.
  texts[Field::fa] = "215";
  const FilterCounts before = filterCounts();
  EXPECT_TRUE(checksPass(RunInputs(texts, '.'), sheetLoadFactors()));
  EXPECT_EQ(filterCounts().proven, before.proven + 1);
  EXPECT_EQ(filterCounts().fallbacks, before.fallbacks);
}


// A verdict whose comparison the intervals cannot decide is counted and
// reads as failing; it throws nothing, and a decided one counts nothing.
TEST(CheckFilter, CountsAVerdictItCannotDecide) {
  undecidedVerdicts = 0;
  const BasicVerdict<Interval> open = belowLimit(Interval::between(1, 2), Interval::between(1.5, 3));
  EXPECT_FALSE(open.passes);
  EXPECT_EQ(undecidedVerdicts, 1u);
  const BasicVerdict<Interval> touching = notAboveLimit(Interval::between(1, 2), Interval::between(2, 3));
  EXPECT_TRUE(touching.passes) << "at most equal: decided";
  EXPECT_FALSE(belowLimit(Interval::between(2, 3), Interval::between(1, 2)).passes);
  EXPECT_EQ(undecidedVerdicts, 1u);
  EXPECT_FALSE(notAboveLimit(Interval::between(1, 2.5), Interval::between(2, 3)).passes);
  EXPECT_EQ(undecidedVerdicts, 2u);
}

// The deck carried over two spans adds checks the interval steps do not
// compute: without lb and ri its check over the beam is left unchecked, so
// the run fails where the single span passes. The filter must leave such a
// run to the exact run rather than prove the sheet's own checks.
TEST(CheckFilter, LeavesTheDeckCarriedOverBeamsToTheExactRun) {
  FieldTexts fields('.');
  fields[Field::Is] = std::string("178.84");
  fields[Field::L] = std::string("2");
  RunInputs read(fields, '.');
  ASSERT_TRUE(runChecks(read, sheetLoadFactors()).passes());
  ASSERT_EQ(filterChecks(read, sheetLoadFactors()), FilterAnswer::Passes);

  DeckLayout twoSpans;
  twoSpans.deckSpans = 2;
  read.setDeckLayout(twoSpans);
  ASSERT_FALSE(runChecks(read, sheetLoadFactors()).passes());
  EXPECT_EQ(filterChecks(read, sheetLoadFactors()), FilterAnswer::Undecided);
  EXPECT_FALSE(checksPass(read, sheetLoadFactors()));
  EXPECT_FALSE(provenToPassOver(read, sheetLoadFactors(), Field::L, 1, 2));
}

// Likewise the slab continuous in use: bars too thin for the minimum ratio
// fail over the supports of a slab whose sheet passes.
TEST(CheckFilter, LeavesTheContinuousSlabToTheExactRun) {
  FieldTexts fields('.');
  fields[Field::Is] = std::string("178.84");
  fields[Field::L] = std::string("2");
  RunInputs read(fields, '.');
  ContinuousSlab threeSpans;
  threeSpans.spans = 3;
  threeSpans.barDiameter = "6";
  threeSpans.barSpacing = "200";
  threeSpans.cover = "20";
  read.setContinuousSlab(threeSpans);
  const CheckResults exact = runChecks(read, sheetLoadFactors());
  ASSERT_TRUE(exact.counts(Check::SlabMinimumRatio));
  EXPECT_EQ(filterChecks(read, sheetLoadFactors()), FilterAnswer::Undecided);
  EXPECT_FALSE(checksPass(read, sheetLoadFactors()));
  EXPECT_FALSE(provenToPassOver(read, sheetLoadFactors(), Field::L, 1, 2));
}

}  // namespace
}  // namespace deckslab

// Interval's contract: every operation holds the extended result of the
// same operation on any values its operands hold; comparisons decide only
// when every such value agrees; everything else is Undecided, never wrong.

#include "numeric/interval.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace deckslab {
namespace {

// Compares in Ext rather than double, so a sample value that lies between two doubles is checked
// exactly against the double bounds; both ends count as inside.
bool holds(const Interval& i, Ext x) { return Ext(i.lower()) <= x && x <= Ext(i.upper()); }

// A value near `scale` of either sign, or an exact small integer.
double randomValue(std::mt19937_64& random) {
  // One draw in ten gives an integer in -20..20, which hits zero and exact small operands (and so
  // divisors holding zero); otherwise the magnitude is e^u for u in [-30, 30], about 1e-13 to
  // 1e13, made negative one time in four.
  std::uniform_int_distribution<int> kind(0, 9);
  if (kind(random) == 0) return std::uniform_int_distribution<int>(-20, 20)(random);
  const double magnitude = std::exp(std::uniform_real_distribution<double>(-30, 30)(random));
  return std::uniform_int_distribution<int>(0, 3)(random) == 0 ? -magnitude : magnitude;
}

// An interval around `centre`: a point, a few ulps or a wide stretch; and
// a value inside it.
struct Sample {
  Interval interval;
  Ext value;
};
// Kind 0 gives a point, kind 1 a half width of |centre| x 2^-50 (a few ulps) and kind 2 a quarter
// of |centre| each side; a centre of 0 gives a point under every kind, since its half width is 0.
Sample randomSample(std::mt19937_64& random) {
  const double centre = randomValue(random);
  const int kind = std::uniform_int_distribution<int>(0, 2)(random);
  if (kind == 0) return {Interval(centre), Ext(centre)};
  const double halfWidth = kind == 1 ? std::fabs(centre) * 0x1p-50 : std::fabs(centre) * 0.25;
  const Interval i = Interval::between(centre - halfWidth, centre + halfWidth);
  const double t = std::uniform_real_distribution<double>(0, 1)(random);  // double on purpose: a position
  // A value that is no double: the extended midpoint of two doubles inside.
  const double a = i.lower() + (i.upper() - i.lower()) * t;
  // The min keeps the second point at or below the upper bound, so when a lands on the upper bound
  // the mean of the two still lies inside the interval.
  const Ext inside = (Ext(a) + Ext(std::min(i.upper(), Interval::nextUp(a)))) / 2;
  return {i, inside};
}

// Pairs the interval form and the Ext form of one formula; the one-operand forms ignore their
// second argument.
struct Operation {
  const char* name;
  std::function<Interval(Interval, Interval)> onIntervals;
  std::function<Ext(Ext, Ext)> onExt;
};

TEST(Interval, EveryOperationHoldsTheExtendedResultOfAnyValuesItHolds) {
  const Operation operations[] = {
      {"a + b", [](Interval a, Interval b) { return a + b; }, [](Ext a, Ext b) { return a + b; }},
      {"a - b", [](Interval a, Interval b) { return a - b; }, [](Ext a, Ext b) { return a - b; }},
      {"a * b", [](Interval a, Interval b) { return a * b; }, [](Ext a, Ext b) { return a * b; }},
      {"a / b", [](Interval a, Interval b) { return a / b; }, [](Ext a, Ext b) { return a / b; }},
      {"sqrt(a)", [](Interval a, Interval) { return squareRoot(a); }, [](Ext a, Ext) { return squareRoot(a); }},
      {"a^4", [](Interval a, Interval) { return fourthPower(a); }, [](Ext a, Ext) { return fourthPower(a); }},
      {"-a * 1.2_ext", [](Interval a, Interval) { return -a * Interval(1.2_ext); },
       [](Ext a, Ext) { return -a * 1.2_ext; }},
      {"(a + b) * (1 / 12)", [](Interval a, Interval b) { return (a + b) * (Interval(1) / 12); },
       [](Ext a, Ext b) { return (a + b) * (Ext(1) / 12); }},
  };
  // A fixed seed repeats the same samples on every run; the one generator runs on across
  // operations, so each operation gets its own draws.
  std::mt19937_64 random(17);
  for (const Operation& op : operations) {
    int decided = 0;
    for (int i = 0; i < 20000; ++i) {
      const Sample a = randomSample(random), b = randomSample(random);
      Interval result;
      try {
        // Undecided claims nothing and is skipped; CertainFailure is a claim that the Ext run
        // fails for any held values, so the chosen values must make it throw.
        result = op.onIntervals(a.interval, b.interval);
      } catch (const Undecided&) {
        continue;
      } catch (const CertainFailure&) {
        EXPECT_THROW(op.onExt(a.value, b.value), Error) << op.name << ": a certain failure the extended run survives";
        continue;
      }
      ++decided;
      Ext exact;
      try {
        // Once the interval has answered, the Ext run on values it holds must not fail; FAIL ends
        // the whole test at the first such case.
        exact = op.onExt(a.value, b.value);
      } catch (const Error& e) {
        FAIL() << op.name << ": the interval answered where the extended run fails: " << e.message();
      }
      // ASSERT stops at the first enclosure that misses, printing both operand bounds.
      ASSERT_TRUE(holds(result, exact)) << op.name << " a=[" << a.interval.lower() << ", " << a.interval.upper()
                                        << "] b=[" << b.interval.lower() << ", " << b.interval.upper() << "]";
    }
    // More than half of the 20000 draws must be decided, so an operation that answers Undecided
    // too often fails even though it is never wrong.
    EXPECT_GT(decided, 10000) << op.name;
  }
}

TEST(Interval, ExtendedConstantsBecomeTheirTightestEnclosure) {
  const Ext constants[] = {1.2_ext, 0.001_ext, 0.8_ext, Ext(1) / 12, Ext(5) / 384, pi()};
  for (const Ext c : constants) {
    const Interval i(c);
    EXPECT_TRUE(holds(i, c));
    // None of these constants is a double, so the tightest enclosure is the two doubles either
    // side of it, exactly one step apart.
    EXPECT_EQ(Interval::nextUp(i.lower()), i.upper()) << "one step wide";
  }
  // 0.5 and 206000 are exact doubles, so their enclosure is a single point.
  EXPECT_TRUE(Interval(Ext(0.5)).isPoint());
  EXPECT_TRUE(Interval(Ext(206000)).isPoint());
  // Ext(DBL_MAX) * 2 has no double on its upper side to bound it, so the conversion throws
  // Undecided.
  EXPECT_THROW(Interval(Ext(DBL_MAX) * 2), Undecided);  // an extended value beyond every double
}

struct ComparisonCase {
  const char* what;
  Interval a, b;
  Truth less, notGreater;
};

TEST(Interval, ComparisonsDecideOnlyWhenEveryValueAgrees) {
  // store rounds the extended 1/3 to its nearest double; the computed interval reaches one step
  // either side of that double, which is why a limit at either neighbour is touched but not
  // passed.
  const double third = store(Ext(1) / 3);
  const Interval computed = Interval(1) / 3;  // holds Ext(1) / 3, and more
  const ComparisonCase cases[] = {
      {"apart", Interval(1), Interval(2), Truth::True, Truth::True},
      {"apart, reversed", Interval(2), Interval(1), Truth::False, Truth::False},
      {"equal points", Interval(2), Interval(2), Truth::False, Truth::True},
      {"touching at one end", Interval::between(1, 2), Interval::between(2, 3), Truth::Undecided, Truth::True},
      {"overlapping", Interval::between(1, 3), Interval::between(2, 4), Truth::Undecided, Truth::Undecided},
      {"a computed value against a limit equal to its exact result", computed, Interval(third), Truth::Undecided,
       Truth::Undecided},
      // The quotient is held one step each side of its nearest double: a
      // limit at either step is reached by the interval, but not passed.
      {"against a limit one ulp above", computed, Interval(Interval::nextUp(third)), Truth::Undecided,
       Truth::True},
      {"against a limit one ulp below", computed, Interval(Interval::nextDown(third)), Truth::False,
       Truth::Undecided},
      {"against a limit well above", computed, Interval(0.34), Truth::True, Truth::True},  // double on purpose
  };
  for (const ComparisonCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(less(c.a, c.b), c.less);
    EXPECT_EQ(notGreater(c.a, c.b), c.notGreater);
    // The bool operators cannot say Undecided, so they must throw exactly where the Truth
    // functions give Undecided and agree with them elsewhere.
    if (c.less == Truth::Undecided) {
      EXPECT_THROW((void)(c.a < c.b), Undecided);
    } else {
      EXPECT_EQ(c.a < c.b, c.less == Truth::True);
    }
    if (c.notGreater == Truth::Undecided) {
      EXPECT_THROW((void)(c.a <= c.b), Undecided);
    } else {
      EXPECT_EQ(c.a <= c.b, c.notGreater == Truth::True);
    }
  }
}

TEST(Interval, WhatTheExtendedRunMightFailOnIsUndecided) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a divisor holding zero", [] { (void)(Interval(1) / Interval::between(-1, 1)); }},
      {"a divisor ending at zero", [] { (void)(Interval(1) / Interval::between(0, 1)); }},
      {"the square root of a partly negative value", [] { (void)squareRoot(Interval::between(-1, 4)); }},
      {"a result beyond the double range", [] { (void)(Interval(DBL_MAX) * 2); }},
      {"a sum beyond the double range", [] { (void)(Interval(DBL_MAX) + Interval(DBL_MAX)); }},
      {"the value of a stretch", [] { (void)exactValue(Interval::between(1, 2)); }},
      {"bounds out of order", [] { (void)Interval::between(2, 1); }},
  };
  // Each of these may fail or succeed depending on the values held, so it must be Undecided, never
  // CertainFailure.
  for (const auto& [what, operation] : cases) EXPECT_THROW(operation(), Undecided) << what;
}

TEST(Interval, WhatTheExtendedRunFailsOnForEveryValueIsACertainFailure) {
  EXPECT_THROW((void)(Interval(1) / Interval(0)), CertainFailure);
  EXPECT_THROW((void)(Interval(0) / Interval(0)), CertainFailure);
  EXPECT_THROW((void)(Interval(1) / -Interval(0)), CertainFailure);
  EXPECT_THROW((void)squareRoot(Interval::between(-4, -1)), CertainFailure);
  // The interval holds 0, whose root succeeds, so the failure is not certain for every value.
  EXPECT_THROW((void)squareRoot(Interval::between(-4, 0)), Undecided);  // its root may be 0
}

TEST(Interval, MinMaxAndClampAreExact) {
  const Interval a = Interval::between(1, 5), b = Interval::between(2, 3);
  EXPECT_EQ(minOf(a, b).lower(), 1);
  EXPECT_EQ(minOf(a, b).upper(), 3);
  EXPECT_EQ(maxOf(a, b).lower(), 2);
  EXPECT_EQ(maxOf(a, b).upper(), 5);
  // Clamping [500, 900] to [800, 2000] raises 500 to 800 and leaves 900, giving [800, 900] with no
  // widening.
  const Interval clamped = clampTo(Interval::between(500, 900), Interval(800), Interval(2000));
  EXPECT_EQ(clamped.lower(), 800);
  EXPECT_EQ(clamped.upper(), 900);
  EXPECT_EQ(exactValue(Interval(11.5)), 11.5);
}

}  // namespace
}  // namespace deckslab

#include "numeric/field_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "numeric/errors.h"
#include "tests/numeric/exact_decimal.h"
#include "tests/numeric/x87_value.h"

namespace deckslab {
namespace {

struct ReadCase {
  const char* text;
  std::optional<long double> value;  // nothing: a conversion error
};

const ReadCase kReadCases[] = {
    {" 2.4 ", 2.4L},
    {"+2.4", 2.4L},
    {"2.4E0", 2.4L},
    {"24e-1", 2.4L},
    {"  -1.5e+2  ", -150.0L},
    {".5", 0.5L},
    {"5.", 5.0L},
    {".", 0.0L},
    {"1E", 1.0L},    // an exponent without digits counts as 0
    {"1e-", 1.0L},
    {"007", 7.0L},
    {"1e-4999", 0.0L},  // below the extended range: zero
    {"1e-4940", 1e-4940L},  // a denormal, rounded on its own grid
    {"2,4", std::nullopt},
    {"", std::nullopt},
    {"2.4.1", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"e5", std::nullopt},
    {"0x10", std::nullopt},
    {"\t2.4", std::nullopt},
    {"2.4\t", std::nullopt},
    {"1 000", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1e4999", std::nullopt},  // beyond the extended range
    {"1e5000", std::nullopt},  // the exponent stops at 500; the last 0 is left over
    {"２", std::nullopt},      // full-width digit
};

TEST(FieldText, ReadsTheAcceptedGrammarOnly) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(std::string("text=[") + c.text + "]");
    if (c.value) {
      EXPECT_EQ(toX87(parseFieldText(c.text, '.')), *c.value);
    } else {
      try {
        parseFieldText(c.text, '.');
        ADD_FAILURE() << "accepted";
      } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Convert);
        EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' is not a valid floating point value");
      }
    }
  }
}

TEST(FieldText, ValuesBeyondDoubleButWithinExtendedAreAccepted) {
  EXPECT_EQ(toX87(parseFieldText("1e400", '.')), 1e400L);
  EXPECT_EQ(toX87(parseFieldText("1e0500", '.')), 1e500L);
}

TEST(FieldText, RoundsToNearestExtended) {
  // 0.1 to extended precision differs from 0.1 to double.
  EXPECT_EQ(toX87(parseFieldText("0.1", '.')), 0.1L);
  EXPECT_NE(toX87(parseFieldText("0.1", '.')), static_cast<long double>(0.1));
}

TEST(FieldText, UsesTheGivenSeparator) {
  EXPECT_EQ(toX87(parseFieldText("2,4", ',')), 2.4L);
  EXPECT_THROW(parseFieldText("2.4", ','), Error);
}

TEST(FieldText, MessageQuotesTextPastANulByte) {
  const std::string text("2.4\0x", 5);
  try {
    parseFieldText(text, '.');
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "'" + text + "' is not a valid floating point value");
  }
}

// The exact decimal text of (2^31 + 1) x 2^-16446, the midpoint between the
// denormals 2^30 x 2^-16445 and (2^30 + 1) x 2^-16445: 11,505 significant
// digits, worked out by the tests' own big integers.
std::string denormalMidpointText() {
  exact::BigUnsigned n((std::uint64_t{1} << 31) + 1);
  n.multiplyByPowerOfFive(16446);
  const std::string digits = n.decimal();
  return "0." + std::string(16446 - digits.size(), '0') + digits;
}

// The same text with its last digit one lower and `nines` 9s after it: just
// below the midpoint, by less than any digit the rounding usually looks at.
std::string justBelow(std::string text, std::size_t nines) {
  --text.back();  // the midpoint's digits end in 5
  return text + std::string(nines, '9');
}

// Digits far past the ones that can matter still decide a rounding when they
// are all that tells a midpoint from a value beside it.
TEST(FieldText, DigitsBeyondTheDecidingOnesStillDecideTies) {
  // 1 + 2^-64, exactly between 1 and the next extended number 1 + 2^-63.
  const std::string tie = "1.0000000000000000000542101086242752217003726400434970855712890625";
  const long double oneUp = std::nextafter(1.0L, 2.0L);
  const std::string denormalTie = denormalMidpointText();
  const long double evenDenormal = std::ldexp(static_cast<long double>(1u << 30), -16445);
  const long double oddDenormal = std::ldexp(static_cast<long double>((1u << 30) + 1), -16445);
  const std::string zeros(50000, '0');
  struct Case {
    std::string name, text;
    long double value;
  };
  const Case cases[] = {
      {"tie, to even", tie, 1.0L},
      {"tie, zeros after it", tie + zeros, 1.0L},
      {"tie, a 1 after 50000 zeros", tie + zeros + "1", oneUp},
      {"just below the tie", justBelow(tie, 50000), 1.0L},
      {"1, a 1 after 50000 zeros", "1." + zeros + "1", 1.0L},
      {"denormal tie, to even", denormalTie, evenDenormal},
      {"denormal tie, a 1 after 50000 zeros", denormalTie + zeros + "1", oddDenormal},
      {"just below the denormal tie", justBelow(denormalTie, 50000), evenDenormal},
      {"100000 ones, next to 28/9", "3." + std::string(100000, '1'), 28.0L / 9.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toX87(parseFieldText(c.text, '.')), c.value);
  }
}

TEST(FieldText, NegativeZeroKeepsItsSign) { EXPECT_TRUE(std::signbit(toX87(parseFieldText("-0", '.')))); }

}  // namespace
}  // namespace deckslab

/*
 * Checks parseFieldText against a grammar table: each accepted text must give exactly the expected
 * long double once passed through toX87, and each refused text must throw an Error of kind Convert
 * whose message quotes the text. The other tests cover values past the double range, rounding to
 * the nearest extended value, the separator argument, a NUL byte inside the text and the sign of
 * negative zero.
 */
#include "field_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "errors.h"
#include "x87_value.h"

namespace deckslab {
namespace {

// A row of the grammar table, read with '.' as the separator.
struct ReadCase {
  const char* text;
  std::optional<long double> value;  // nothing: a conversion error
};

// Blanks are accepted only around the number, and either side of the point may have no digits, so
// "." reads 0. Tabs, inner blanks, hexadecimal, inf, nan and non-ASCII digits are all refused.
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
    // The comparison is exact, so the expected literals carry the L suffix and round to long
    // double, as the parser's result does.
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
  // Both values overflow a double but fit in the extended range, and "0500" shows that leading
  // zeros in the exponent are read.
  EXPECT_EQ(toX87(parseFieldText("1e400", '.')), 1e400L);
  EXPECT_EQ(toX87(parseFieldText("1e0500", '.')), 1e500L);
}

TEST(FieldText, RoundsToNearestExtended) {
  // 0.1 to extended precision differs from 0.1 to double.
  EXPECT_EQ(toX87(parseFieldText("0.1", '.')), 0.1L);
  // A double 0.1 widened to long double keeps the double's rounding error, so it differs from 0.1
  // parsed straight to extended.
  EXPECT_NE(toX87(parseFieldText("0.1", '.')), static_cast<long double>(0.1));
}

TEST(FieldText, UsesTheGivenSeparator) {
  EXPECT_EQ(toX87(parseFieldText("2,4", ',')), 2.4L);
  EXPECT_THROW(parseFieldText("2.4", ','), Error);
}

TEST(FieldText, MessageQuotesTextPastANulByte) {
  // Giving the length keeps the NUL and the 'x'; a plain C string would end at the NUL.
  const std::string text("2.4\0x", 5);
  try {
    parseFieldText(text, '.');
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "'" + text + "' is not a valid floating point value");
  }
}

// The sign bit is tested because -0 == 0 would hold either way.
TEST(FieldText, NegativeZeroKeepsItsSign) { EXPECT_TRUE(std::signbit(toX87(parseFieldText("-0", '.')))); }

}  // namespace
}  // namespace deckslab

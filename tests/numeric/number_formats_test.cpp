#include "numeric/number_formats.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/numeric/x87_value.h"

namespace deckslab {
namespace {

struct FormatCase {
  long double value;
  const char* literal;
  const char* printed;
};

// Hand-worked: the 18-digit expansion, then half away from zero.
constexpr FormatCase kFormatCases[] = {
    {56, "%0.0F", "56"},
    {1.2, "%0.0F", "1"},
    {0.5, "%0.0F", "1"},
    {2.5, "%0.0F", "3"},
    {-0.6, "%0.0F", "-1"},
    {-0.4, "%0.0F", "0"},
    {0.125, "%0.2f", "0.13"},
    {2.675, "%0.2f", "2.67"},  // the double lies below the tie
    {-0.004, "%0.2f", "0.00"},
    {2.4, "%0.3f", "2.400"},
    {9.996, "%0.2f", "10.00"},  // carry lengthens the integer part
    {0.0004, "%0.3f", "0.000"},
    {200000, "%0.3e", "2.00E+005"},
    {0, "%0.3e", "0.00E+000"},
    {0, "%0.4E", "0.000E+000"},
    {-0.0, "%0.2f", "0.00"},
    {0.000123, "%0.3e", "1.23E-004"},
    {1000000, "%0.3E", "1.00E+006"},
    {9995000, "%0.3e", "1.00E+007"},  // carry raises the exponent
    {-34012345, "%0.3e", "-3.40E+007"},
    {1234567, "%0.4E", "1.235E+006"},
    {1e300, "%0.3e", "1.00E+300"},
    {5e-324, "%0.3e", "4.94E-324"},  // smallest denormal
    // Beyond 1E18 a fixed specifier prints the significant digits compactly.
    {1.5e19, "%0.2f", "1.5E19"},
    {1e18, "%0.0f", "1E18"},
    {-2.5e20, "%0.3f", "-2.5E020"},
    {999999999999999872.0, "%0.0f", "999999999999999872"},  // the last double below 1E18
    {123456789012345678.0, "%0.2f", "123456789012345680.00"},  // digits past the 18th print as 0
    // The width B/1000 is printed from its extended value: 205/1000 is 0.205 to 18 digits.
    {205.0L / 1000, "%0.2f", "0.21"},
    {205.0 / 1000, "%0.2f", "0.20"},
};

TEST(NumberFormats, PrintsEachSpecifierWithItsRounding) {
  for (const FormatCase& c : kFormatCases) {
    std::string out;
    appendFormatted(out, c.literal, {fromX87(c.value)}, '.');
    EXPECT_EQ(out, c.printed) << "literal=" << c.literal << " value=" << static_cast<double>(c.value);
  }
}

TEST(NumberFormats, FillsPlaceholdersInOrderAndKeepsLiteralText) {
  std::string out;
  appendFormatted(out, "a1*fc*B*hc=%0.0F*%0.0F*%0.0F*%0.0F=%0.0f N (100%)", {fromX87(1.0L), fromX87(11.9L), 200, 80, 190400}, '.');
  EXPECT_EQ(out, "a1*fc*B*hc=1*12*200*80=190400 N (100%)");
}

TEST(NumberFormats, SeparatorAppliesToPlaceholdersOnly) {
  std::string out;
  appendFormatted(out, "g1=1.2*g1k=%0.2f kN/m, I=%0.3e, x=%0.2f", {fromX87(0.6849L), 5745000, fromX87(1.5e19L)}, ',');
  EXPECT_EQ(out, "g1=1.2*g1k=0,68 kN/m, I=5,75E+006, x=1,5E19");
}

}  // namespace
}  // namespace deckslab

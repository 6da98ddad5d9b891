// Any text through the field reader, with "." and with "," as the separator:
//   - it converts exactly when the independent recogniser accepts it, except
//     that an accepted number too large for extended precision fails;
//   - a failure is the conversion error quoting the whole text, NUL bytes
//     included;
//   - a converted value is never NaN or infinite, has the text's sign, and is
//     the decimal value rounded to nearest extended (ties to even), checked
//     exactly with big integers; below the smallest normal extended number
//     zero is also allowed.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/errors.h"
#include "tests/numeric/exact_decimal.h"
#include "fuzz/field_grammar.h"
#include "numeric/field_text.h"
#include "fuzz/fuzz_check.h"
#include "tests/numeric/x87_value.h"

namespace {

using deckslab::exact::BigUnsigned;
using deckslab::exact::compareDecimalWithBinary;
using deckslab::fuzz::escaped;

// The text's value as digits x 10^power, leading zeros dropped (empty: zero).
struct DecimalValue {
  std::string digits;
  int power = 0;
};

DecimalValue decimalValueOf(const deckslab::fuzz::FieldTextShape& shape) {
  DecimalValue value;
  const std::size_t first = shape.digits.find_first_not_of('0');
  if (first != std::string::npos) value.digits = shape.digits.substr(first);
  value.power = shape.exponent - shape.fractionDigits;
  return value;
}

// Sign of (decimal value) - significand' x 2^exponent.
int compareWith(const DecimalValue& d, const BigUnsigned& binary, int exponent) {
  return compareDecimalWithBinary(d.digits, d.power, binary, exponent);
}

// Whether the decimal value rounds beyond the largest extended number: at or
// above the midpoint between it and 2^16384 (a tie goes to the even side,
// which is 2^16384, since the largest number's significand is odd).
bool beyondExtendedRange(const DecimalValue& d) {
  const deckslab::exact::BinaryValue largest = deckslab::exact::binaryValueOf(LDBL_MAX);
  BigUnsigned midpoint(largest.significand);
  midpoint.shiftLeft(1);
  midpoint.addSmall(1);
  return compareWith(d, midpoint, largest.exponent - 1) >= 0;
}

bool belowSmallestNormal(const DecimalValue& d) { return compareWith(d, BigUnsigned(1), -16382) < 0; }

// The value lies between the midpoints around the result, and on a midpoint
// only when the result's significand is even.
void checkRoundedToNearest(const DecimalValue& d, long double result, const std::string& context) {
  const deckslab::exact::BinaryValue r = deckslab::exact::binaryValueOf(result);
  const std::uint64_t m = r.significand;
  const bool lowestOfBinade = m == (std::uint64_t{1} << 63) && r.exponent > -16445;
  // Below: (2m - 1) x 2^(e-1), or (4m - 1) x 2^(e-2) where the spacing halves.
  BigUnsigned lower(m - 1);
  lower.shiftLeft(lowestOfBinade ? 2 : 1);
  lower.addSmall(lowestOfBinade ? 3 : 1);
  const int lowerExponent = r.exponent - (lowestOfBinade ? 2 : 1);
  BigUnsigned upper(m);
  upper.shiftLeft(1);
  upper.addSmall(1);
  const int aboveLower = compareWith(d, lower, lowerExponent);
  const int aboveUpper = compareWith(d, upper, r.exponent - 1);
  FUZZ_CHECK(aboveLower >= 0 && aboveUpper <= 0, context + ": not the nearest extended value");
  if (aboveLower == 0 || aboveUpper == 0) FUZZ_CHECK(m % 2 == 0, context + ": a tie not rounded to even");
}

void checkOne(std::string_view text, char separator) {
  const auto context = [&] { return "text " + escaped(std::string(text)) + " separator '" + separator + "'"; };
  const deckslab::fuzz::FieldTextShape shape = deckslab::fuzz::recogniseFieldText(text, separator);
  long double value = 0;
  bool converted = false;
  try {
    value = deckslab::toX87(deckslab::parseFieldText(text, separator));
    converted = true;
  } catch (const deckslab::Error& e) {
    FUZZ_CHECK(e.kind() == deckslab::ErrorKind::Convert, context() + ": error kind");
    const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
    FUZZ_CHECK(e.message() == expected, context() + ": message " + escaped(e.message()));
  }
  if (!shape.accepted) {
    FUZZ_CHECK(!converted, context() + ": accepted outside the grammar");
    return;
  }
  const DecimalValue decimal = decimalValueOf(shape);
  if (!converted) {
    FUZZ_CHECK(!decimal.digits.empty() && beyondExtendedRange(decimal), context() + ": rejected within the grammar");
    return;
  }
  FUZZ_CHECK(!std::isnan(value) && !std::isinf(value), context() + ": not finite");
  FUZZ_CHECK(std::signbit(value) == shape.negative, context() + ": sign");
  if (decimal.digits.empty()) {
    FUZZ_CHECK(value == 0, context() + ": zero expected");
    return;
  }
  FUZZ_CHECK(!beyondExtendedRange(decimal), context() + ": accepted beyond the extended range");
  if (value == 0) {
    FUZZ_CHECK(belowSmallestNormal(decimal), context() + ": read as zero");
    return;
  }
  checkRoundedToNearest(decimal, value, context());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkOne(text, '.');
  checkOne(text, ',');
  return 0;
}

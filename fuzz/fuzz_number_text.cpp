// Any bits as a double or as an x87 extended value, through every report
// specifier and (for doubles) the general format of a field:
//   - the text has the shape of its form (checked by hand-written matchers);
//   - its digits are those of the exact method in tests/numeric/exact_decimal.h;
//   - the 18-digit expansion itself agrees with the exact one.
//
// Input: one byte of choices (bit 0: extended, bit 1: "," as the separator),
// then the value's bytes (8 or 10, missing ones are zero). Infinities, NaNs
// and invalid extended encodings are skipped: the run ends before such a
// value could reach a placeholder.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "numeric/decimal_digits.h"
#include "tests/numeric/exact_decimal.h"
#include "numeric/field_text.h"
#include "fuzz/fuzz_check.h"
#include "numeric/number_formats.h"
#include "tests/numeric/x87_value.h"

namespace {

using deckslab::fuzz::escaped;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits starting at `i`; returns how many.
std::size_t digitRun(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  return i - start;
}

bool allZeroDigits(std::string_view text) {
  for (char c : text) {
    if (isDigit(c) && c != '0') return false;
  }
  return true;
}

// "-"? int [sep d{decimals}]: at most 18 integer digits (1E18 and above take
// the compact form), no leading zero, and no sign when every digit is zero.
bool isPlainFixed(std::string_view text, int decimals, char separator) {
  std::size_t i = 0;
  const bool negative = text.substr(0, 1) == "-";
  if (negative) ++i;
  const std::size_t integerStart = i;
  const std::size_t integerDigits = digitRun(text, i);
  if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0') || integerDigits > 18) return false;
  if (decimals > 0) {
    if (i >= text.size() || text[i] != separator) return false;
    ++i;
    if (digitRun(text, i) != static_cast<std::size_t>(decimals)) return false;
  }
  return i == text.size() && !(negative && allZeroDigits(text));
}

// "-"? d1 [sep d* dlast] E exp: d1 and dlast not zero, the exponent at least
// `minimumDigits` long and without a needless leading zero. Returns the
// exponent's value through `exponent`.
bool isCompact(std::string_view text, int minimumDigits, char separator, bool signedExponent, int& exponent) {
  std::size_t i = text.substr(0, 1) == "-" ? 1 : 0;
  if (i >= text.size() || text[i] < '1' || text[i] > '9') return false;
  ++i;
  if (i < text.size() && text[i] == separator) {
    ++i;
    if (digitRun(text, i) == 0 || text[i - 1] == '0') return false;
  }
  if (i >= text.size() || text[i] != 'E') return false;
  ++i;
  const bool negative = signedExponent && i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t exponentStart = i;
  const std::size_t exponentDigits = digitRun(text, i);
  if (i != text.size() || exponentDigits < static_cast<std::size_t>(minimumDigits) || exponentDigits > 5) return false;
  if (exponentDigits > static_cast<std::size_t>(minimumDigits) && text[exponentStart] == '0') return false;
  exponent = std::stoi(std::string(text.substr(exponentStart)));
  if (negative) exponent = -exponent;
  return true;
}

// "-"? d sep d{significant-1} E [+-] ddd+, zero only as 0.00E+000 unsigned.
bool isScientific(std::string_view text, int significant, char separator) {
  std::size_t i = text.substr(0, 1) == "-" ? 1 : 0;
  const std::size_t first = i;
  if (digitRun(text, i) != 1 || i >= text.size() || text[i] != separator) return false;
  ++i;
  if (digitRun(text, i) != static_cast<std::size_t>(significant - 1)) return false;
  if (i + 1 >= text.size() || text[i] != 'E' || (text[i + 1] != '+' && text[i + 1] != '-')) return false;
  i += 2;
  const std::size_t exponentStart = i;
  const std::size_t exponentDigits = digitRun(text, i);
  if (i != text.size() || exponentDigits < 3 || exponentDigits > 5) return false;
  if (exponentDigits > 3 && text[exponentStart] == '0') return false;
  if (text[first] == '0') return text == std::string("0") + separator + std::string(significant - 1, '0') + "E+000";
  return true;
}

// The general format: "0"; or fixed with at most 15 significant digits and no
// trailing fraction zero; or d[.ddd]E[-]x for exponents above 14 or below -4.
bool isGeneral(std::string_view text, char separator) {
  if (text == "0") return true;
  int exponent = 0;
  const std::size_t e = text.find('E');
  if (e != std::string_view::npos) {
    const std::string_view mantissa = text.substr(0, e).substr(text[0] == '-' ? 1 : 0);
    const std::size_t significant = mantissa.size() - (mantissa.find(separator) != std::string_view::npos ? 1 : 0);
    return isCompact(text, 1, separator, true, exponent) && (exponent >= 15 || exponent <= -5) && significant <= 15;
  }
  std::size_t i = text.substr(0, 1) == "-" ? 1 : 0;
  const std::size_t integerStart = i;
  const std::size_t integerDigits = digitRun(text, i);
  if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0') || integerDigits > 15) return false;
  std::size_t significant = text[integerStart] == '0' ? 0 : integerDigits;
  if (i < text.size()) {
    if (text[i] != separator) return false;
    ++i;
    const std::size_t fractionStart = i;
    const std::size_t fractionDigits = digitRun(text, i);
    if (i != text.size() || fractionDigits == 0 || text[i - 1] == '0') return false;
    if (significant == 0) {
      const std::size_t leadingZeros = text.find_first_not_of('0', fractionStart) - fractionStart;
      if (leadingZeros > 3) return false;  // below 0.0001 the exponent form applies
      significant = fractionDigits - leadingZeros;
    } else {
      significant += fractionDigits;
    }
  }
  return significant <= 15 && !allZeroDigits(text);
}

constexpr std::string_view kSpecifiers[] = {"%0.0F", "%0.0f", "%0.2f", "%0.2F", "%0.3f", "%0.3e", "%0.3E", "%0.4E"};

void checkValue(long double value, bool isDouble, char separator) {
  const deckslab::exact::Expansion exact =
      isDouble ? deckslab::exact::expand(static_cast<double>(value)) : deckslab::exact::expand(value);
  const auto context = [&] {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.21Lg (%s)", value, isDouble ? "double" : "extended");
    return std::string("value ") + shown + " separator '" + separator + "'";
  };

  const deckslab::DecimalDigits digits =
      isDouble ? deckslab::expandDecimal(static_cast<double>(value)) : deckslab::expandDecimal(deckslab::fromX87(value));
  FUZZ_CHECK(std::string(digits.digits.begin(), digits.digits.end()) == exact.digits &&
                 digits.exponent == exact.exponent && digits.negative == exact.negative,
             context() + ": expansion, expected " + exact.digits + "e" + std::to_string(exact.exponent));

  for (std::string_view specifier : kSpecifiers) {
    std::string text;
    deckslab::appendFormatted(text, specifier, {deckslab::fromX87(value)}, separator);
    const int n = specifier[3] - '0';
    const bool scientific = specifier[4] == 'e' || specifier[4] == 'E';
    int exponent = 0;
    const bool shaped = scientific ? isScientific(text, n, separator)
                                   : isPlainFixed(text, n, separator) ||
                                         (isCompact(text, n > 1 ? n : 1, separator, false, exponent) && exponent >= 18);
    FUZZ_CHECK(shaped, context() + " " + std::string(specifier) + ": shape of " + escaped(text));
    const std::string expected = scientific ? deckslab::exact::scientificText(exact, n, separator)
                                            : deckslab::exact::fixedText(exact, n, separator);
    FUZZ_CHECK(text == expected, context() + " " + std::string(specifier) + ": " + escaped(text) + ", expected " +
                                     escaped(expected));
  }
  if (isDouble) {
    const std::string text = deckslab::generalNumberText(static_cast<double>(value), separator);
    FUZZ_CHECK(isGeneral(text, separator), context() + " general: shape of " + escaped(text));
    const std::string expected = deckslab::exact::generalText(exact, separator);
    FUZZ_CHECK(text == expected, context() + " general: " + escaped(text) + ", expected " + escaped(expected));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool extended = (data[0] & 1) != 0;
  const char separator = (data[0] & 2) != 0 ? ',' : '.';
  unsigned char bytes[10] = {};
  std::memcpy(bytes, data + 1, size - 1 < sizeof bytes ? size - 1 : sizeof bytes);

  if (!extended) {
    double value;
    std::memcpy(&value, bytes, sizeof value);
    if (std::isfinite(value)) checkValue(value, true, separator);
    return 0;
  }
  // x87: the stored leading significand bit must be set exactly when the
  // exponent field is not zero; exponent 0x7fff is infinity or NaN.
  const unsigned biased = (bytes[8] | (bytes[9] << 8)) & 0x7fffu;
  if (biased == 0x7fff) return 0;
  if (biased == 0) {
    bytes[7] &= 0x7f;
  } else {
    bytes[7] |= 0x80;
  }
  long double value = 0;
  std::memcpy(&value, bytes, 10);
  checkValue(value, false, separator);
  return 0;
}

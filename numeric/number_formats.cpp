#include "numeric/number_formats.h"

#include <cstdlib>

#include "numeric/decimal_digits.h"

namespace deckslab {
namespace {

// Digit `index` of the rounded expansion, counting from its first significant
// digit; positions outside the 18 held digits are zeros.
char digitAt(const DecimalDigits& d, int index) {
  return index >= 0 && index < DecimalDigits::kCount ? d.digits[index] : '0';
}

void appendExponentDigits(std::string& out, int exponent, int minimumDigits) {
  char digits[8];
  int count = 0;
  for (unsigned magnitude = static_cast<unsigned>(std::abs(exponent)); magnitude > 0 || count == 0; magnitude /= 10)
    digits[count++] = static_cast<char>('0' + magnitude % 10);
  for (int i = count; i < minimumDigits; ++i) out += '0';
  while (count > 0) out += digits[--count];
}

// Values of 1E18 and more have more integer digits than the expansion holds;
// a fixed specifier then prints them as significant digits and an exponent.
void appendCompact(std::string& out, const DecimalDigits& d, int decimals, char separator) {
  int last = DecimalDigits::kCount - 1;
  while (last > 0 && d.digits[last] == '0') --last;
  if (d.negative) out += '-';
  out += d.digits[0];
  if (last > 0) {
    out += separator;
    out.append(d.digits.data() + 1, last);
  }
  out += 'E';
  if (d.exponent - 1 < 0) out += '-';
  appendExponentDigits(out, d.exponent - 1, decimals > 1 ? decimals : 1);
}

}  // namespace

void appendFixed(std::string& out, Ext value, int decimals, char separator) {
  DecimalDigits expanded = expandDecimal(value);
  if (expanded.exponent > DecimalDigits::kCount) return appendCompact(out, expanded, decimals, separator);

  DecimalDigits d = roundHalfAway(expanded, expanded.exponent + decimals);
  if (d.negative && !d.isZero()) out += '-';
  if (d.exponent <= 0 || d.isZero()) {
    out += '0';
  } else {
    for (int i = 0; i < d.exponent; ++i) out += digitAt(d, i);
  }
  if (decimals == 0) return;
  out += separator;
  for (int i = 0; i < decimals; ++i) out += d.isZero() ? '0' : digitAt(d, d.exponent + i);
}

void appendScientific(std::string& out, Ext value, int significantDigits, char separator) {
  DecimalDigits d = roundHalfAway(expandDecimal(value), significantDigits);
  if (d.negative && !d.isZero()) out += '-';
  out += d.digits[0];
  out += separator;
  for (int i = 1; i < significantDigits; ++i) out += digitAt(d, i);
  int exponent = d.isZero() ? 0 : d.exponent - 1;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  appendExponentDigits(out, exponent, 3);
}

void appendFormatted(std::string& out, std::string_view literal, std::initializer_list<Ext> values,
                     char separator) {
  auto value = values.begin();
  std::size_t i = 0;
  while (i < literal.size()) {
    std::size_t percent = literal.find('%', i);
    if (percent == std::string_view::npos) percent = literal.size();
    out.append(literal.substr(i, percent - i));
    i = percent;
    if (i == literal.size()) break;
    // A placeholder: "%0." digit letter.
    bool placeholder = i + 4 < literal.size() && literal.compare(i + 1, 2, "0.") == 0 && literal[i + 3] >= '0' &&
                       literal[i + 3] <= '9' && value != values.end();
    char letter = placeholder ? literal[i + 4] : 0;
    if (letter == 'f' || letter == 'F') {
      appendFixed(out, *value++, literal[i + 3] - '0', separator);
      i += 5;
    } else if (letter == 'e' || letter == 'E') {
      appendScientific(out, *value++, literal[i + 3] - '0', separator);
      i += 5;
    } else {
      out += literal[i++];
    }
  }
}

}  // namespace deckslab

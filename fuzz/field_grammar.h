#pragma once
// The accepted form of a field's text, recognised independently of the
// program's reader so the fuzz targets can tell which texts must convert:
//
//   blank* [+-]? ( digit+ [sep digit*] | sep digit* ) [ (E|e) [+-]? expdigit* ] blank* end
//
// where blank is the space character only and the exponent's digits are taken
// only while the exponent read so far is below 500 (a digit left over is then
// trailing text and the whole text fails).

#include <string>
#include <string_view>

namespace deckslab::fuzz {

struct FieldTextShape {
  bool accepted = false;
  bool negative = false;
  std::string digits;      // the mantissa's digits without the separator
  int fractionDigits = 0;  // how many of them follow the separator
  int exponent = 0;        // with its sign; the value is digits x 10^(exponent - fractionDigits)
};

inline FieldTextShape recogniseFieldText(std::string_view text, char separator) {
  FieldTextShape shape;
  std::size_t i = 0;
  const auto at = [&](char c) { return i < text.size() && text[i] == c; };
  const auto atDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };

  while (at(' ')) ++i;
  if (at('+') || at('-')) shape.negative = text[i++] == '-';
  bool mantissa = false;
  while (atDigit()) {
    shape.digits += text[i++];
    mantissa = true;
  }
  if (at(separator)) {
    ++i;
    mantissa = true;
    while (atDigit()) {
      shape.digits += text[i++];
      ++shape.fractionDigits;
    }
  }
  if (!mantissa) return shape;
  if (at('E') || at('e')) {
    ++i;
    bool negativeExponent = false;
    if (at('+') || at('-')) negativeExponent = text[i++] == '-';
    while (atDigit() && shape.exponent < 500) shape.exponent = shape.exponent * 10 + (text[i++] - '0');
    if (negativeExponent) shape.exponent = -shape.exponent;
  }
  while (at(' ')) ++i;
  shape.accepted = i == text.size();
  return shape;
}

}  // namespace deckslab::fuzz

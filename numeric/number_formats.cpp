#include "numeric/number_formats.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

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

// appendFixed in integers, for the values expandDecimalInteger covers below
// 1E18: the expansion n x 10^(E - 18) rounded half away from zero after
// `decimals` decimals is q x 10^-decimals, q = n / 10^(18 - E - decimals)
// rounded so -- whatever carry the rounding makes. False, with nothing
// written, for the rest. A sheet prints a few hundred numbers; keeping
// them as integers halves its time over the digit-by-digit way below.
bool appendFixedInIntegers(std::string& out, Ext value, int decimals, char separator) {
  static constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
  }();
  if (decimals < 0 || decimals > 9) return false;
  const std::optional<DecimalInteger> e = expandDecimalInteger(value);
  if (!e || e->exponent > DecimalDigits::kCount) return false;
  const int dropped = DecimalDigits::kCount - e->exponent - decimals;  // digits of n below the last printed
  std::uint64_t q = e->digits;
  if (dropped < 0) return false;  // 1E15 and above at 3 decimals: q would pass 64 bits
  if (dropped > DecimalDigits::kCount) {
    q = 0;  // even the first digit lies more than one place below the cut
  } else if (dropped > 0) {
    const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(dropped)];
    q = e->digits / unit + (e->digits % unit >= unit / 2 ? 1 : 0);
  }
  // q <= 10^18 here, with 10^decimals its scale.
  char text[32];
  char* const end = text + sizeof text;
  char* p = end;
  std::uint64_t rest = q;
  for (int i = 0; i < decimals; ++i, rest /= 10) *--p = static_cast<char>('0' + rest % 10);
  if (decimals > 0) *--p = separator;
  do {
    *--p = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (e->negative && q != 0) *--p = '-';
  out.append(p, end);
  return true;
}

}  // namespace

void appendFixed(std::string& out, Ext value, int decimals, char separator) {
  if (appendFixedInIntegers(out, value, decimals, separator)) return;
  // One DecimalDigits, rounded in place: copies of it are slow (expandDecimal).
  DecimalDigits d = expandDecimal(value);
  if (d.exponent > DecimalDigits::kCount) return appendCompact(out, d, decimals, separator);
  roundHalfAwayInPlace(d, d.exponent + decimals);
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
  DecimalDigits d = expandDecimal(value);
  roundHalfAwayInPlace(d, significantDigits);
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

#include "numeric/field_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "numeric/decimal_digits.h"
#include "numeric/errors.h"

namespace deckslab {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Steps through a field's text by the accepted grammar, collecting the digits
// of the number and the power of ten that goes with them.
class FieldTextReader {
 public:
  FieldTextReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  Ext read() {
    skipBlanks();
    bool negative = take('-') || (take('+'), false);
    if (!readMantissa()) fail();
    readExponent();
    skipBlanks();
    if (pos_ != text_.size()) fail();
    // One rounding from the exact decimal value to extended precision.
    const std::optional<Ext> value = Ext::fromDecimal(digits_, exponent_ - fractionDigits_, negative);
    if (!value) fail();
    return *value;
  }

 private:
  bool take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void skipBlanks() {
    while (take(' ')) {
    }
  }
  // Copies digits; returns how many.
  int copyDigits() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
    digits_.append(text_.substr(start, pos_ - start));
    return static_cast<int>(pos_ - start);
  }
  bool readMantissa() {
    int digits = copyDigits();
    if (take(separator_)) {
      fractionDigits_ = copyDigits();
      return true;
    }
    return digits > 0;
  }
  // The exponent's digits are read only while it is below 500; a digit left
  // over then fails as trailing text.
  void readExponent() {
    if (!take('E') && !take('e')) return;
    bool negative = take('-') || (take('+'), false);
    while (exponent_ < 500 && pos_ < text_.size() && isDigit(text_[pos_])) exponent_ = exponent_ * 10 + (text_[pos_++] - '0');
    if (negative) exponent_ = -exponent_;
  }

  [[noreturn]] void fail() { throwConvertError(text_); }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  std::string digits_;  // the mantissa's digits, the separator left out
  long fractionDigits_ = 0;
  long exponent_ = 0;
};

// Up to 19 digits fit a 64-bit integer, and so does every power of ten they
// can need; extended precision holds both exactly.
constexpr int kExactDigits = 19;
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, kExactDigits + 1> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// The common case, read directly, for the searches that run thousands of
// checks: an optional sign, then digits with at most one separator and at
// most 19 digits in all -- no blanks, no exponent. Such a number is an exact
// integer over an exact power of ten, joined by one correctly rounded
// division: what Ext::fromDecimal computes for it, without collecting its
// digits first. Nothing for any other text.
std::optional<Ext> readPlainDecimal(std::string_view text, char separator) {
  std::size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++pos;
  std::uint64_t mantissa = 0;
  int digits = 0, fractionDigits = 0;
  bool separatorSeen = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (isDigit(c)) {
      if (++digits > kExactDigits) return std::nullopt;
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      fractionDigits += separatorSeen;
    } else if (c == separator && !separatorSeen) {
      separatorSeen = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 && !separatorSeen) return std::nullopt;
  const Ext magnitude = Ext(mantissa) / Ext(kPowersOfTen[fractionDigits]);
  return negative ? -magnitude : magnitude;
}

}  // namespace

Ext parseFieldText(std::string_view text, char decimalSeparator) {
  if (const std::optional<Ext> plain = readPlainDecimal(text, decimalSeparator)) return *plain;
  return FieldTextReader(text, decimalSeparator).read();
}

namespace {

constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal of at most 15 significant digits that reads back as `value`,
// when there is one and it is quick to prove: N x 10^q with N < 10^15 and
// |q| <= 22, where N and 10^|q| are exact doubles and so one correctly
// rounded multiplication or division gives the double nearest the decimal.
// That decimal is then the 15-digit rounding of the exact value: it lies
// within half an ulp of it, and half an ulp of a normal double is less than
// a quarter of half a unit in its 15th digit, so no other 15-digit number is
// as near and no tie can arise. A profile table's numbers (119.23, 0.8) are
// all such decimals; this spares them the long expansion, which the page's
// software extended type makes costly for a table of a thousand models.
std::optional<DecimalDigits> shortDecimalOf(double value) {
  const double magnitude = std::fabs(value);
  if (!std::isnormal(magnitude)) return std::nullopt;
  const int leading = static_cast<int>(std::floor(std::log10(magnitude)));  // may be one off: checked below
  for (int digits = 1; digits <= 15; ++digits) {
    const int q = leading - digits + 1;
    if (q < -22 || q > 22) return std::nullopt;
    const double scale = kExactPowersOfTen[static_cast<std::size_t>(std::abs(q))];
    const double n = std::nearbyint(q < 0 ? magnitude * scale : magnitude / scale);
    if (n < 1 || n >= 1e15 || (q < 0 ? n / scale : n * scale) != magnitude) continue;
    DecimalDigits d;
    d.digits.fill('0');
    const std::string text = std::to_string(static_cast<std::uint64_t>(n));
    std::copy(text.begin(), text.end(), d.digits.begin());
    d.exponent = q + static_cast<int>(text.size());
    d.negative = value < 0;
    return d;
  }
  return std::nullopt;
}

// The first 15 significant digits of the exact value, rounded half away from
// zero. The 18-digit expansion decides that directly except when its last
// three digits are 500: it may have rounded an exact ...4999 up to that tie.
// The exact 16th digit then decides.
DecimalDigits roundExactlyTo15Digits(double value) {
  constexpr int kKept = 15;
  if (const std::optional<DecimalDigits> shortDecimal = shortDecimalOf(value)) return *shortDecimal;
  DecimalDigits d = expandDecimal(value);
  const bool tieInExpansion = d.digits[kKept] == '5' && d.digits[kKept + 1] == '0' && d.digits[kKept + 2] == '0';
  if (!tieInExpansion || cutDecimal(value).digits[kKept] >= '5') return roundHalfAway(d, kKept);
  for (int i = kKept; i < DecimalDigits::kCount; ++i) d.digits[i] = '0';
  return d;
}

}  // namespace

std::string generalNumberText(double value, char decimalSeparator) {
  DecimalDigits d = roundExactlyTo15Digits(value);
  if (d.isZero()) return "0";
  int count = 15;
  while (count > 1 && d.digits[count - 1] == '0') --count;

  std::string text;
  if (d.negative) text += '-';
  const int e = d.exponent;
  if (e >= -3 && e <= 15) {
    if (e >= 1) {
      for (int i = 0; i < e; ++i) text += i < count ? d.digits[i] : '0';
      if (count > e) {
        text += decimalSeparator;
        text.append(d.digits.data() + e, count - e);
      }
    } else {
      text += '0';
      text += decimalSeparator;
      text.append(static_cast<std::size_t>(-e), '0');
      text.append(d.digits.data(), count);
    }
    return text;
  }
  text += d.digits[0];
  if (count > 1) {
    text += decimalSeparator;
    text.append(d.digits.data() + 1, count - 1);
  }
  text += 'E';
  if (e - 1 < 0) text += '-';
  text += std::to_string(std::abs(e - 1));
  return text;
}

bool readsAsNumber(std::string_view text, char decimalSeparator) {
  try {
    parseFieldText(text, decimalSeparator);
  } catch (const Error&) {
    return false;
  }
  return true;
}

std::string withDecimalSeparator(std::string text, char from, char to) {
  if (from == to || !readsAsNumber(text, from)) return text;
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

}  // namespace deckslab

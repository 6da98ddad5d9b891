#include "field_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "decimal_digits.h"
#include "errors.h"

namespace deckslab {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Up to 19 digits fit a 64-bit integer, which extended precision holds
// exactly; so does every power of ten up to 10^27 (5^27 < 2^64).
constexpr int kExactDigits = 19;
constexpr int kExactPowers = 27;
constexpr auto kPowersOfTen = [] {
  std::array<long double, kExactPowers + 1> powers{};
  long double p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// Steps through a field's text by the accepted grammar, collecting the number
// in the plain form from_chars reads ("123.45e-6").
class FieldTextReader {
 public:
  FieldTextReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  long double read() {
    skipBlanks();
    bool negative = take('-') || (take('+'), false);
    if (!readMantissa()) fail();
    readExponent();
    skipBlanks();
    if (pos_ != text_.size()) fail();
    return convert(negative);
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
    int count = 0;
    for (; pos_ < text_.size() && isDigit(text_[pos_]); ++pos_, ++count) {
      plain_ += text_[pos_];
      if (pointSeen_) ++fractionDigits_;
      if (text_[pos_] != '0' || mantissaDigits_ > 0) {
        if (++mantissaDigits_ <= kExactDigits) mantissa_ = mantissa_ * 10 + static_cast<unsigned>(text_[pos_] - '0');
      }
      if (!pointSeen_ && (text_[pos_] != '0' || significantIntegerDigits_ > 0)) ++significantIntegerDigits_;
      if (pointSeen_ && text_[pos_] == '0' && !nonZeroSeen_) ++leadingFractionZeros_;
      if (text_[pos_] != '0') nonZeroSeen_ = true;
    }
    return count;
  }
  bool readMantissa() {
    int digits = copyDigits();
    if (take(separator_)) {
      pointSeen_ = true;
      plain_ += '.';
      copyDigits();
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

  long double convert(bool negative) {
    if (!nonZeroSeen_) return negative ? -0.0L : 0.0L;
    const int scale = exponent_ - fractionDigits_;
    if (mantissaDigits_ <= kExactDigits && scale >= -kExactPowers && scale <= kExactPowers) {
      // Mantissa and power of ten are both exact in extended precision, so a
      // single multiplication or division rounds the true value correctly.
      const long double m = static_cast<long double>(mantissa_);
      const long double magnitude = scale >= 0 ? m * kPowersOfTen[scale] : m / kPowersOfTen[-scale];
      return negative ? -magnitude : magnitude;
    }
    plain_ += 'e';
    plain_ += std::to_string(exponent_);
    long double magnitude = 0;
    auto [end, error] = std::from_chars(plain_.data(), plain_.data() + plain_.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
      // Too large for extended precision fails; too small reads as zero.
      int decimalExponent = (significantIntegerDigits_ > 0 ? significantIntegerDigits_ : -leadingFractionZeros_) + exponent_;
      if (decimalExponent > 0) fail();
      magnitude = 0;
    } else if (error != std::errc() || end != plain_.data() + plain_.size()) {
      fail();
    }
    return negative ? -magnitude : magnitude;
  }

  [[noreturn]] void fail() { throwConvertError(text_); }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  std::string plain_ = "0";  // a leading zero keeps ".5" well formed
  bool pointSeen_ = false;
  bool nonZeroSeen_ = false;
  int significantIntegerDigits_ = 0;
  int leadingFractionZeros_ = 0;
  int exponent_ = 0;
  int fractionDigits_ = 0;
  int mantissaDigits_ = 0;  // significant digits, leading zeros not counted
  unsigned long long mantissa_ = 0;
};

// The common case, read directly: an optional sign, then digits with at most
// one separator and at most 19 digits in all -- no blanks, no exponent. Such
// a number is what the full reader's exact path computes: an integer of up to
// 19 digits and a power of ten, both exact in extended precision, joined by
// one correctly rounded operation. Nothing for any other text.
std::optional<long double> readPlainDecimal(std::string_view text, char separator) {
  std::size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++pos;
  unsigned long long mantissa = 0;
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
  if (mantissa == 0) return negative ? -0.0L : 0.0L;
  const long double magnitude = static_cast<long double>(mantissa) / kPowersOfTen[fractionDigits];
  return negative ? -magnitude : magnitude;
}

}  // namespace

long double parseFieldText(std::string_view text, char decimalSeparator) {
  if (const auto plain = readPlainDecimal(text, decimalSeparator)) return *plain;
  return FieldTextReader(text, decimalSeparator).read();
}

namespace {

// The first 15 significant digits of the exact value, rounded half away from
// zero. The 18-digit expansion decides that directly except when its last
// three digits are 500: it may have rounded an exact ...4999 up to that tie.
// The exact 16th digit then comes from the full expansion, which for a double
// ends within 767 significant digits.
DecimalDigits roundExactlyTo15Digits(double value) {
  constexpr int kKept = 15;
  DecimalDigits d = expandDecimal(value);
  const bool tieInExpansion = d.digits[kKept] == '5' && d.digits[kKept + 1] == '0' && d.digits[kKept + 2] == '0';
  if (!tieInExpansion) return roundHalfAway(d, kKept);
  char exact[800];  // "d.ddd...e-308"
  std::to_chars(exact, exact + sizeof exact, std::fabs(value), std::chars_format::scientific, 766);
  const char sixteenthDigit = exact[kKept + 1];  // after the first digit and the point
  if (sixteenthDigit >= '5') return roundHalfAway(d, kKept);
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

}  // namespace deckslab

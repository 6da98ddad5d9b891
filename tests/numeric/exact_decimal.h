#pragma once
// An exact reference for the printed digits, written apart from calc/ and
// sharing nothing with it, so the differential tests and the fuzz targets
// compare the program against an independent method:
//
//   binary value m x 2^q  --(big-integer arithmetic)-->  18 significant digits,
//   ties to even  --(decimal strings)-->  the half-away cut and the layout of
//   each printed form.
//
// The arithmetic is schoolbook on 32-bit limbs: multiplication by 5^k and
// shifts by 2^k bring the value to an integer with at least 19 digits, whose
// dropped part (digits past the 18th plus the shifted-out bits) decides the
// rounding. Nothing here is fast; everything here is easy to check by eye.
//
// Also the other direction, for the text-to-number reader: an exact
// comparison of a decimal number with a binary one.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace deckslab::exact {

// An unsigned integer of any size: little-endian 32-bit limbs, no leading
// zero limbs (zero has none).
class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value) {
    limbs_.reserve(8);
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }

  bool isZero() const { return limbs_.empty(); }

  void multiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
  }

  void addSmall(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == limbs_.size()) limbs_.push_back(0);
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
  }

  void multiplyByPowerOfFive(int k) {
    constexpr std::uint32_t kFiveTo13 = 1220703125;  // the largest power of 5 below 2^32
    for (; k >= 13; k -= 13) multiplySmall(kFiveTo13);
    std::uint32_t rest = 1;
    for (; k > 0; --k) rest *= 5;
    multiplySmall(rest);
  }

  void shiftLeft(int bits) {
    if (isZero() || bits == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0u);
  }

  // Divides by 2^bits, rounding down; returns whether a non-zero bit fell off.
  bool shiftRight(int bits) {
    const std::size_t whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    bool lost = false;
    for (std::size_t i = 0; i < std::min(whole, limbs_.size()); ++i) lost = lost || limbs_[i] != 0;
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(std::min(whole, limbs_.size())));
    if (part != 0 && !limbs_.empty()) {
      lost = lost || (limbs_[0] & ((1u << part) - 1)) != 0;
      for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0;
        limbs_[i] = (limbs_[i] >> part) | high;
      }
      trim();
    }
    return lost;
  }

  // Divides by `divisor`; returns the remainder.
  std::uint32_t divideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  // The decimal digits, without leading zeros ("0" for zero).
  std::string decimal() const {
    BigUnsigned rest = *this;
    std::string text(limbs_.size() * 10 + 9, '0');  // 2^32 < 10^10
    std::size_t end = text.size();
    while (!rest.isZero()) {
      std::uint32_t chunk = rest.divideSmall(1000000000);
      for (int i = 0; i < 9; ++i, chunk /= 10) text[--end] = static_cast<char>('0' + chunk % 10);
    }
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
  }

  friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// A finite binary floating-point value: magnitude = significand x 2^exponent.
struct BinaryValue {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// IEEE binary64: 1 sign bit, 11 exponent bits (bias 1023), 52 fraction bits
// with a hidden leading 1 except in denormals. Only for finite values.
inline BinaryValue binaryValueOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  BinaryValue v;
  v.negative = (bits >> 63) != 0;
  v.significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  v.exponent = (biased == 0 ? 1 : biased) - 1023 - 52;
  return v;
}

// x87 extended: a 64-bit significand whose leading bit is stored (set for a
// normal number, clear for a denormal), then 15 exponent bits (bias 16383)
// and the sign. Only for finite values with a valid encoding.
inline BinaryValue binaryValueOf(long double value) {
  static_assert(sizeof(long double) >= 10);
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::uint64_t significand = 0;
  std::memcpy(&significand, bytes, sizeof significand);
  const int signAndExponent = bytes[8] | (bytes[9] << 8);
  const int biased = signAndExponent & 0x7fff;
  BinaryValue v;
  v.negative = (signAndExponent & 0x8000) != 0;
  v.significand = significand;
  v.exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
  return v;
}

// The value to 18 significant digits, rounded to nearest with ties to even:
// magnitude = 0.d1 d2 ... d18 x 10^exponent. Zero is eighteen '0' with
// exponent 0.
struct Expansion {
  std::string digits;
  int exponent = 0;
  bool negative = false;
  // The leading digits of the exact value, 19 or more, truncated:
  // magnitude = 0.leading... x 10^leadingExponent. Empty for zero.
  std::string leading;
  int leadingExponent = 0;

  bool isZero() const { return digits[0] == '0'; }
};

// Adds one to a string of decimal digits; a carry out of the first digit
// lengthens it ("999" -> "1000").
inline void incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

inline int floorDivide(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

inline Expansion expand(const BinaryValue& v) {
  constexpr int kDigits = 18;
  Expansion e;
  e.negative = v.negative;
  if (v.significand == 0) {
    e.digits.assign(kDigits, '0');
    return e;
  }
  // magnitude >= 2^top, hence >= 10^lowDigits: 0.30103 exceeds log10(2) by
  // less than 5e-9, which the extra -1 more than covers.
  const int top = 63 - __builtin_clzll(v.significand) + v.exponent;
  const int lowDigits = floorDivide(top * 30103, 100000) - 1;
  // magnitude x 10^scale >= 10^18, so its integer part has 19 digits or more
  // and the 19th and later ones, with the bits shifted out, are all dropped.
  const int scale = std::max(0, kDigits - lowDigits);
  BigUnsigned n(v.significand);
  n.multiplyByPowerOfFive(scale);
  const int twos = v.exponent + scale;
  bool fractionLeft = false;
  if (twos >= 0) {
    n.shiftLeft(twos);
  } else {
    fractionLeft = n.shiftRight(-twos);
  }
  const std::string all = n.decimal();
  e.exponent = static_cast<int>(all.size()) - scale;
  e.leading = all;
  e.leadingExponent = e.exponent;
  e.digits = all.substr(0, kDigits);
  const char dropped = all[kDigits];
  const bool restNonZero = fractionLeft || all.find_first_not_of('0', kDigits + 1) != std::string::npos;
  const bool lastOdd = (e.digits.back() - '0') % 2 == 1;
  if (dropped > '5' || (dropped == '5' && (restNonZero || lastOdd))) {
    incrementDigits(e.digits);
    if (e.digits.size() > kDigits) {  // 999..9 became 1000..0
      e.digits.pop_back();
      ++e.exponent;
    }
  }
  return e;
}

inline Expansion expand(double value) { return expand(binaryValueOf(value)); }
inline Expansion expand(long double value) { return expand(binaryValueOf(value)); }

// The first `kept` digits, raised by one when the next digit is 5 or more.
// Returns 1 when the carry lengthened them ("999" -> "1000"), else 0.
inline int cutHalfAway(const std::string& digits, int kept, std::string& out) {
  out.assign(digits, 0, static_cast<std::size_t>(kept));
  if (digits[static_cast<std::size_t>(kept)] < '5') return 0;
  const std::size_t before = out.size();
  incrementDigits(out);
  return out.size() > before ? 1 : 0;
}

inline void appendExponent(std::string& text, int exponent, bool plusSign, int minimumDigits) {
  const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (exponent < 0) {
    text += '-';
  } else if (plusSign) {
    text += '+';
  }
  if (static_cast<int>(digits.size()) < minimumDigits) text.append(minimumDigits - digits.size(), '0');
  text += digits;
}

// Digits, with the separator after the first when more follow (compact and
// exponent notations).
inline void appendMantissa(std::string& text, const std::string& digits, char separator) {
  text += digits[0];
  if (digits.size() > 1) {
    text += separator;
    text.append(digits, 1);
  }
}

// "%0.<decimals>f": the expansion cut `decimals` places after the point.
// From 1E18 up (judged on the expansion) the significant digits and an
// exponent of at least max(decimals, 1) digits.
inline std::string fixedText(const Expansion& e, int decimals, char separator) {
  std::string text;
  if (!e.isZero() && e.exponent > 18) {
    if (e.negative) text += '-';
    appendMantissa(text, e.digits.substr(0, e.digits.find_last_not_of('0') + 1), separator);
    text += 'E';
    appendExponent(text, e.exponent - 1, false, std::max(decimals, 1));
    return text;
  }
  // The printed number as a whole count of units of 10^-decimals: the 18
  // digits stand for (digits) x 10^(exponent - 18).
  std::string units;
  const int shift = e.exponent - 18 + decimals;
  if (e.isZero() || 18 + shift < 0) {
    units = "0";  // zero, or the cut lies above the first digit and the next one
  } else if (shift >= 0) {
    units = e.digits;
    units.append(static_cast<std::size_t>(shift), '0');
  } else {
    cutHalfAway(e.digits, 18 + shift, units);
  }
  units.erase(0, std::min(units.find_first_not_of('0'), units.size()));
  if (e.negative && !units.empty()) text += '-';  // printed as zero: no sign
  if (static_cast<int>(units.size()) < decimals + 1) units.insert(0, decimals + 1 - units.size(), '0');
  const std::size_t integerDigits = units.size() - static_cast<std::size_t>(decimals);
  text.append(units, 0, integerDigits);
  if (decimals > 0) {
    text += separator;
    text.append(units, integerDigits);
  }
  return text;
}

// "%0.3e" and "%0.4E": d.ddd E sign exponent of at least three digits.
inline std::string scientificText(const Expansion& e, int significant, char separator) {
  std::string digits(static_cast<std::size_t>(significant), '0');
  int exponent = 0;
  if (!e.isZero()) {
    exponent = e.exponent - 1 + cutHalfAway(e.digits, significant, digits);
    digits.resize(static_cast<std::size_t>(significant));
  }
  std::string text = e.negative && !e.isZero() ? "-" : "";
  appendMantissa(text, digits, separator);
  text += 'E';
  appendExponent(text, exponent, true, 3);
  return text;
}

// The general format of a field: the exact value's first 15 significant
// digits, cut half away from zero (not the 18-digit expansion: ...884997
// shows as ...88, where the expansion's ...88500 would give ...89), trailing
// zeros dropped; fixed notation for decimal exponents -3..15
// (0.0001 <= |rounded| < 1E15), otherwise d.dddE[-]x.
inline std::string generalText(const Expansion& e, char separator) {
  if (e.isZero()) return "0";
  std::string digits;
  const int exponent = e.leadingExponent + cutHalfAway(e.leading, 15, digits);
  digits.resize(15);
  digits.erase(digits.find_last_not_of('0') + 1);
  const int count = static_cast<int>(digits.size());
  std::string text = e.negative ? "-" : "";
  if (exponent > 15 || exponent < -3) {
    appendMantissa(text, digits, separator);
    text += 'E';
    appendExponent(text, exponent - 1, false, 1);
  } else if (exponent <= 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-exponent), '0');
    text += digits;
  } else if (count <= exponent) {
    text += digits;
    text.append(static_cast<std::size_t>(exponent - count), '0');
  } else {
    text.append(digits, 0, static_cast<std::size_t>(exponent));
    text += separator;
    text.append(digits, static_cast<std::size_t>(exponent));
  }
  return text;
}

// Compares the decimal number digits x 10^power (digits: a string of decimal
// digits) with the binary number binary x 2^binaryExponent. Returns the sign
// of their difference: -1, 0 or 1.
inline int compareDecimalWithBinary(const std::string& digits, int power, BigUnsigned binary, int binaryExponent) {
  BigUnsigned decimal;
  for (char digit : digits) {
    decimal.multiplySmall(10);
    decimal.addSmall(static_cast<std::uint32_t>(digit - '0'));
  }
  // Moves 10^power to the binary side when it is a fraction, so both sides
  // become an integer times a power of two; the smaller power then cancels.
  int decimalTwos = 0;
  if (power >= 0) {
    decimal.multiplyByPowerOfFive(power);
    decimalTwos = power;
  } else {
    binary.multiplyByPowerOfFive(-power);
    binaryExponent -= power;
  }
  const int common = std::min(decimalTwos, binaryExponent);
  decimal.shiftLeft(decimalTwos - common);
  binary.shiftLeft(binaryExponent - common);
  return compare(decimal, binary);
}

}  // namespace deckslab::exact

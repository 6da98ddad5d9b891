#pragma once
// The x87 80-bit extended format in software, for platforms whose long double
// is something else (IEEE quad in WebAssembly, plain double elsewhere): sign,
// 15-bit biased exponent and a 64-bit significand whose leading bit is stored.
// Each operation gives exactly the x87 result at its default 64-bit precision
// control: the exact result rounded once to nearest (ties to even), with
// gradual underflow to denormals and overflow to infinity.
//
// The type is total: x / 0 is infinite, 0 / 0 and the square root of a
// negative number are NaN. Operands are finite numbers; infinities and NaNs
// are only ever produced, for the caller (Ext) to turn into errors.

#include <compare>
#include <cstdint>
#include <string_view>

namespace deckslab {

// The stored fields of an x87 extended value, in its memory layout's terms.
struct ExtendedFields {
  std::uint64_t significand = 0;      // leading bit set exactly for normal numbers
  std::uint16_t signAndExponent = 0;  // sign in bit 15, biased exponent (bias 16383) below
  bool operator==(const ExtendedFields&) const = default;
};

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  static constexpr SoftExtended fromFields(ExtendedFields fields) { return SoftExtended(fields); }
  constexpr ExtendedFields fields() const { return fields_; }

  // Exact: every double and every 64-bit integer is an extended value.
  static SoftExtended fromDouble(double value);
  static SoftExtended fromInteger(std::uint64_t magnitude, bool negative);
  // digits (ASCII '0'..'9', any number of them, leading zeros allowed)
  // x 10^power, rounded to nearest; infinite beyond the extended range.
  static SoftExtended fromDecimal(std::string_view digits, long power, bool negative);

  // Rounded to nearest double, as an x87 store to a double does: denormals
  // and zero below the double range, infinity beyond it.
  double toDouble() const;

  bool isNegative() const { return (fields_.signAndExponent & 0x8000u) != 0; }
  bool isZero() const { return fields_.significand == 0 && biasedExponent() == 0; }
  bool isInfinite() const { return biasedExponent() == 0x7fff && fields_.significand << 1 == 0; }
  bool isNaN() const { return biasedExponent() == 0x7fff && fields_.significand << 1 != 0; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + (-b); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a) {
    a.fields_.signAndExponent ^= 0x8000u;
    return a;
  }
  friend SoftExtended sqrt(SoftExtended x);
  // Numeric order: -0 equals +0; a NaN is unordered.
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
  friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

 private:
  constexpr explicit SoftExtended(ExtendedFields fields) : fields_(fields) {}
  unsigned biasedExponent() const { return fields_.signAndExponent & 0x7fffu; }

  ExtendedFields fields_;
};

}  // namespace deckslab

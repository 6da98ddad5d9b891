#include "numeric/extended_arithmetic.h"

#include <cstring>
#include <string>

namespace deckslab {

#ifdef DECKSLAB_HARDWARE_EXTENDED
// The x87 memory layout: the significand in the first eight bytes, then sign
// and exponent; the rest of the object is padding.
ExtendedFields Ext::fields() const {
  ExtendedFields f;
  std::memcpy(&f.significand, &value_, sizeof f.significand);
  std::memcpy(&f.signAndExponent, reinterpret_cast<const char*>(&value_) + sizeof f.significand,
              sizeof f.signAndExponent);
  return f;
}

Ext Ext::fromFields(ExtendedFields f) {
  Value value = 0;
  std::memcpy(&value, &f.significand, sizeof f.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + sizeof f.significand, &f.signAndExponent, sizeof f.signAndExponent);
  return Ext(value, 0);
}
#else
ExtendedFields Ext::fields() const { return value_.fields(); }
Ext Ext::fromFields(ExtendedFields f) { return Ext(SoftExtended::fromFields(f), 0); }
#endif

// Computed in software on every platform, so the hardware build reads every
// text exactly as the software one does.
std::optional<Ext> Ext::fromDecimal(std::string_view digits, long power, bool negative) {
  const SoftExtended value = SoftExtended::fromDecimal(digits, power, negative);
  if (value.isInfinite()) return std::nullopt;
  return fromFields(value.fields());
}

#ifndef DECKSLAB_HARDWARE_EXTENDED
// A literal's characters as the compiler saw them: digits, perhaps a point
// and more digits, perhaps an exponent, perhaps digit separators.
Ext operator""_ext(const char* literal) {
  std::string digits;
  long power = 0;
  bool pointSeen = false;
  const char* p = literal;
  for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      pointSeen = true;
    } else if (*p >= '0' && *p <= '9') {
      digits += *p;
      if (pointSeen) --power;
    }
  }
  if (*p != '\0') {
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long exponent = 0;
    for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    power += negativeExponent ? -exponent : exponent;
  }
  const std::optional<Ext> value = Ext::fromDecimal(digits, power, false);
  if (!value) throwOverflow();
  return *value;
}
#endif

}  // namespace deckslab

#pragma once
// The tests' bridge between this machine's x87 long double and Ext, by the
// stored fields, so the same tests run against the hardware type and against
// the software one (DECKSLAB_SOFT_EXTENDED): values are written as long double
// literals here, where long double is x87, and handed over exactly.

#include <cfloat>
#include <cstring>

#include "numeric/extended_arithmetic.h"

static_assert(LDBL_MANT_DIG == 64, "the tests write x87 values as long double");

namespace deckslab {

inline Ext fromX87(long double value) {
  ExtendedFields f;
  std::memcpy(&f.significand, &value, sizeof f.significand);
  std::memcpy(&f.signAndExponent, reinterpret_cast<const char*>(&value) + sizeof f.significand, sizeof f.signAndExponent);
  return Ext::fromFields(f);
}

inline long double toX87(Ext value) {
  const ExtendedFields f = value.fields();
  long double x = 0;
  std::memcpy(&x, &f.significand, sizeof f.significand);
  std::memcpy(reinterpret_cast<char*>(&x) + sizeof f.significand, &f.signAndExponent, sizeof f.signAndExponent);
  return x;
}

}  // namespace deckslab

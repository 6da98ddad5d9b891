#include "calc/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numeric/number_formats.h"

namespace deckslab {
namespace {

constexpr long long kOne = 1000;  // 1.000 in thousandths

// ceil(u * 1000) from u's 15 significant digits, for |u| < 1E15.
long long thousandthsRoundedUp(double u) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.14e", u);  // [-]d.dddddddddddddde[+-]xx
  char* exponentMark = std::strchr(digits, 'e');
  const int exponent = std::atoi(exponentMark + 1);
  *exponentMark = '\0';
  long long mantissa = 0;  // u = mantissa * 10^(exponent - 14)
  for (const char* c = digits; *c; ++c)
    if (*c >= '0' && *c <= '9') mantissa = mantissa * 10 + (*c - '0');
  if (u < 0) mantissa = -mantissa;
  int shift = exponent - 11;  // thousandths = mantissa * 10^shift
  if (shift >= 0) {
    while (shift-- > 0) mantissa *= 10;
    return mantissa;
  }
  if (shift < -15) return mantissa > 0 ? 1 : 0;
  long long divisor = 1;
  while (shift++ < 0) divisor *= 10;
  const long long quotient = mantissa / divisor;  // truncated toward zero
  return quotient + (mantissa > 0 && mantissa % divisor != 0 ? 1 : 0);
}

std::string thousandthsText(long long t, char decimalSeparator) {
  const long long magnitude = std::llabs(t);
  char decimals[4];
  std::snprintf(decimals, sizeof decimals, "%03lld", magnitude % kOne);
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chain of
  // temporaries that operator+ makes here.
  std::string text = t < 0 ? "-" : "";
  text += std::to_string(magnitude / kOne);
  text += decimalSeparator;
  text += decimals;
  return text;
}

}  // namespace

std::string utilisationText(const Verdict& verdict, char decimalSeparator) {
  double u = verdict.utilisation;
  if (std::isnan(u)) return "nan";
  // Held on the verdict's side of 1 first, so a clamped value never takes
  // the path below for huge ones.
  if (verdict.passes) u = std::min(u, 1.0);
  if (!verdict.passes) u = std::max(u, 1.0);
  if (std::isinf(u)) return u > 0 ? "inf" : "-inf";
  if (std::fabs(u) >= 1e14) {
    std::string text;
    appendFixed(text, u, 3, decimalSeparator);
    return text;
  }
  long long t = thousandthsRoundedUp(u);
  if (verdict.passes) {
    t = std::min(t, kOne);
  } else {
    t = std::max(t, verdict.demand == verdict.limit ? kOne : kOne + 1);
  }
  return thousandthsText(t, decimalSeparator);
}

}  // namespace deckslab

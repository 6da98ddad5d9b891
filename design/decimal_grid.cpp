/*
 * Reads decimal text into an exact integer count of units plus a number of decimal places, writes
 * such a number back as text, and builds grids of whole multiples of a step up to a limit. Grid
 * points are formed as k times the step's units, keeping the step's decimals, so each point's text
 * is exact and no binary sum is involved.
 */
#include "design/decimal_grid.h"

#include <algorithm>

namespace deckslab::design {
namespace {

constexpr int kMaxDigits = 9;  // per side of the separator: every product below stays under 10^18

std::uint64_t powerOfTen(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<Decimal> parseDecimal(std::string_view text, char decimalSeparator) {
  const std::size_t separator = text.find(decimalSeparator);
  const std::string_view whole = text.substr(0, separator);
  const std::string_view fraction = separator == text.npos ? std::string_view() : text.substr(separator + 1);
  // Both parts empty covers the empty text and a lone separator, which hold no digit.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
  if (whole.size() > kMaxDigits || fraction.size() > kMaxDigits) return std::nullopt;
  Decimal d;
  d.decimals = static_cast<int>(fraction.size());
  // Whole and fraction digits run into one integer: "3.45" gives units 345 with decimals 2.
  for (char c : whole) d.units = d.units * 10 + static_cast<std::uint64_t>(c - '0');
  for (char c : fraction) d.units = d.units * 10 + static_cast<std::uint64_t>(c - '0');
  return d;
}

std::string decimalText(Decimal value, char decimalSeparator) {
  std::string digits = std::to_string(value.units);
  if (value.decimals == 0) return digits;
  const std::size_t decimals = static_cast<std::size_t>(value.decimals);
  // Pads so at least one digit precedes the separator: {5, 2} becomes "005", then "0.05".
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  digits.insert(digits.size() - decimals, 1, decimalSeparator);
  return digits;
}

DecimalGrid::DecimalGrid(Decimal step, Decimal limit, std::uint64_t first) : step_(step), first_(first) {
  // Both numbers in units of the finer of their two precisions, then the
  // limit cut down to the last whole step.
  const int decimals = std::max(step.decimals, limit.decimals);
  // Example: step 0.05 {5, 2} and limit 4 {4, 0} give decimals 2, stepUnits 5 and limitUnits 400,
  // so last_ is 80; integer division drops any partial step.
  const std::uint64_t stepUnits = step.units * powerOfTen(decimals - step.decimals);
  const std::uint64_t limitUnits = limit.units * powerOfTen(decimals - limit.decimals);
  last_ = limitUnits / stepUnits;
}

std::string DecimalGrid::text(std::uint64_t k, char decimalSeparator) const {
  // Example: k 69 with step {5, 2} gives {345, 2}, the text "3.45".
  return decimalText({k * step_.units, step_.decimals}, decimalSeparator);
}

}  // namespace deckslab::design

#pragma once
// Exact decimal grids for the searches: the spans k x S or the live loads
// k x S, worked out in decimal digits, so the 69th step of 0.05 m is the text
// "3.45" a user would type, never the 3.4500000000000002 that adding 0.05
// sixty-nine times in binary gives.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deckslab::design {

// A non-negative decimal number: units x 10^-decimals.
struct Decimal {
  std::uint64_t units = 0;
  int decimals = 0;
};

// Reads digits with at most one decimal separator between or after them
// ("0.05", "12", "3.", ".5"): at most 9 digits before and 9 after the
// separator. Nothing for any other text (signs, exponents, blanks included).
std::optional<Decimal> parseDecimal(std::string_view text, char decimalSeparator);

// The number with exactly `value.decimals` decimals: {345, 2} -> "3.45".
std::string decimalText(Decimal value, char decimalSeparator);

// The points k x step for k = first, first + 1, ... while k x step <= limit.
class DecimalGrid {
 public:
  // step.units > 0.
  DecimalGrid(Decimal step, Decimal limit, std::uint64_t first);
  std::uint64_t first() const { return first_; }
  std::uint64_t last() const { return last_; }       // may be below first(): an empty grid
  std::uint64_t size() const { return last_ >= first_ ? last_ - first_ + 1 : 0; }
  // The point k x step, with the step's decimals.
  std::string text(std::uint64_t k, char decimalSeparator) const;

 private:
  Decimal step_;
  std::uint64_t first_;
  std::uint64_t last_;
};

}  // namespace deckslab::design

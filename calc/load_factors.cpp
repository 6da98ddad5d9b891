#include "calc/load_factors.h"

#include "numeric/field_text.h"

namespace deckslab {
namespace {

LoadFactor readFactor(std::string text, char decimalSeparator) {
  const Ext value = parseFieldText(text, decimalSeparator);
  return {value, std::move(text)};
}

}  // namespace

LoadFactors currentCodeLoadFactors(char decimalSeparator) {
  return readLoadFactors(std::string("1") + decimalSeparator + "3", std::string("1") + decimalSeparator + "5",
                         decimalSeparator);
}

bool isLoadFactorText(std::string_view text, char separator) {
  if (text.empty() || (text[0] != '1' && text[0] != '2')) return false;
  if (text.size() == 1) return true;
  if (text[1] != separator || text.size() == 2) return false;
  const std::string_view decimals = text.substr(2);
  const bool digits = decimals.find_first_not_of("0123456789") == std::string_view::npos;
  return digits && (text[0] == '1' || decimals.find_first_not_of('0') == std::string_view::npos);
}

LoadFactors readLoadFactors(std::string permanent, std::string variable, char decimalSeparator) {
  return {readFactor(std::move(permanent), decimalSeparator), readFactor(std::move(variable), decimalSeparator)};
}

}  // namespace deckslab

#include "load_factors.h"

#include "field_text.h"

namespace deckslab {
namespace {

Ext readFactor(const std::string& text, const std::string& sheetLiteral, char decimalSeparator) {
  return parseFieldText(text, text == sheetLiteral ? '.' : decimalSeparator);
}

}  // namespace

LoadFactors currentCodeLoadFactors(char decimalSeparator) {
  return {std::string("1") + decimalSeparator + "3", std::string("1") + decimalSeparator + "5"};
}

bool isLoadFactorText(std::string_view text, char separator) {
  if (text.empty() || (text[0] != '1' && text[0] != '2')) return false;
  if (text.size() == 1) return true;
  if (text[1] != separator || text.size() == 2) return false;
  const std::string_view decimals = text.substr(2);
  const bool digits = decimals.find_first_not_of("0123456789") == std::string_view::npos;
  return digits && (text[0] == '1' || decimals.find_first_not_of('0') == std::string_view::npos);
}

LoadFactorValues readLoadFactors(const LoadFactors& factors, char decimalSeparator) {
  const LoadFactors sheet;
  LoadFactorValues values;
  values.permanent = readFactor(factors.permanent, sheet.permanent, decimalSeparator);
  values.variable = readFactor(factors.variable, sheet.variable, decimalSeparator);
  return values;
}

}  // namespace deckslab

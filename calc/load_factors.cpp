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

LoadFactorValues readLoadFactors(const LoadFactors& factors, char decimalSeparator) {
  const LoadFactors sheet;
  LoadFactorValues values;
  values.permanent = readFactor(factors.permanent, sheet.permanent, decimalSeparator);
  values.variable = readFactor(factors.variable, sheet.variable, decimalSeparator);
  return values;
}

}  // namespace deckslab

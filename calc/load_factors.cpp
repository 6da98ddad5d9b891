#include "load_factors.h"

#include "field_text.h"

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

LoadFactors readLoadFactors(std::string permanent, std::string variable, char decimalSeparator) {
  return {readFactor(std::move(permanent), decimalSeparator), readFactor(std::move(variable), decimalSeparator)};
}

}  // namespace deckslab

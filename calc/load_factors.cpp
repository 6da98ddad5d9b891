/*
 * Builds and recognises the pairs of partial load factors. Each pair holds an extended value and
 * the text the sheet prints. loadCodeFactors gives a code's fixed pair, loadCodeOf matches a pair
 * to a code by value alone, and readLoadFactors parses typed texts with the field reader while
 * keeping them as typed.
 */
#include "calc/load_factors.h"

#include "numeric/field_text.h"

namespace deckslab {
namespace {

LoadFactor readFactor(std::string text, char decimalSeparator) {
  // The text is parsed before it is moved into the result, so the value and the printed text come
  // from the same string.
  const Ext value = parseFieldText(text, decimalSeparator);
  return {value, std::move(text)};
}

}  // namespace

std::string_view loadCodeName(LoadCode code) { return code == LoadCode::Gb50009 ? "GB 50009-2012" : "GB 55001-2021"; }

LoadFactors loadCodeFactors(LoadCode code, char decimalSeparator) {
  if (code == LoadCode::Gb50009) return {{1.2_ext, "1.2"}, {1.4_ext, "1.4"}};
  const std::string separator(1, decimalSeparator);
  return {{1.3_ext, "1" + separator + "3"}, {1.5_ext, "1" + separator + "5"}};
}

std::optional<LoadCode> loadCodeOf(const LoadFactors& factors) {
  for (const LoadCode code : {LoadCode::Gb50009, LoadCode::Gb55001}) {
    // The separator only changes the text, and loadCodeOf compares values alone, so '.' suits any
    // run.
    const LoadFactors own = loadCodeFactors(code, '.');
    if (factors.permanent.value == own.permanent.value && factors.variable.value == own.variable.value) return code;
  }
  return std::nullopt;
}

bool isLoadFactorText(std::string_view text, char separator) {
  if (text.empty() || (text[0] != '1' && text[0] != '2')) return false;
  if (text.size() == 1) return true;
  if (text[1] != separator || text.size() == 2) return false;
  const std::string_view decimals = text.substr(2);
  const bool digits = decimals.find_first_not_of("0123456789") == std::string_view::npos;
  // Accepts 1 to 2 only: "1", "1.35" and "2.000" pass; "2.5", "1." and "0.9" fail.
  return digits && (text[0] == '1' || decimals.find_first_not_of('0') == std::string_view::npos);
}

LoadFactors readLoadFactors(std::string permanent, std::string variable, char decimalSeparator) {
  return {readFactor(std::move(permanent), decimalSeparator), readFactor(std::move(variable), decimalSeparator)};
}

}  // namespace deckslab

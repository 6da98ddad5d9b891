/*
 * Turns the six supplementary texts into stored doubles. readSupplementaryInputs reads ft, m, k,
 * P, Pa and Pb in that order through readOptional, which gives each text and its caption to
 * readNamedInput. readNamedInput parses a non-empty text as a field's text, and rewraps a parse
 * Error with the group, the caption and the quoted text while keeping its kind.
 */
#include "calc/supplementary_inputs.h"

#include "numeric/extended_arithmetic.h"
#include "numeric/field_text.h"

namespace deckslab {
namespace {

std::optional<double> readOptional(const SupplementaryTexts& texts, SupplementaryInput input, char separator) {
  // The enum's value indexes the info table, so both must list the inputs in one order.
  return readNamedInput(texts[input], "补充验算参数", kSupplementaryInputInfo[static_cast<std::size_t>(input)].caption,
                        separator);
}

}  // namespace

std::optional<double> readNamedInput(const std::string& text, std::string_view group, std::string_view caption,
                                     char separator) {
  if (text.empty()) return std::nullopt;
  try {
    return store(parseFieldText(text, separator));
  } catch (const Error& e) {
    // Only Overflow gets the range message; every other kind reads as not a number.
    const char* what = e.kind() == ErrorKind::Overflow ? "”超出数值范围：'" : "”不是数值：'";
    throw Error(e.kind(), std::string(group) + "“" + std::string(caption) + what + text + "'");
  }
}

std::optional<SupplementaryInput> supplementaryInputNamed(std::string_view name) {
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i)
    if (kSupplementaryInputInfo[i].name == name) return static_cast<SupplementaryInput>(i);
  return std::nullopt;
}

SupplementaryValues readSupplementaryInputs(const SupplementaryTexts& texts, char separator) {
  SupplementaryValues v;
  v.ft = readOptional(texts, SupplementaryInput::ft, separator);
  v.m = readOptional(texts, SupplementaryInput::m, separator);
  v.k = readOptional(texts, SupplementaryInput::k, separator);
  // An empty P, Pa or Pb reads as 0, meaning no concentrated load, while ft, m and k stay unset.
  v.P = readOptional(texts, SupplementaryInput::P, separator).value_or(0);
  v.Pa = readOptional(texts, SupplementaryInput::Pa, separator).value_or(0);
  v.Pb = readOptional(texts, SupplementaryInput::Pb, separator).value_or(0);
  return v;
}

}  // namespace deckslab

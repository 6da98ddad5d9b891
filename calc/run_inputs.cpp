#include "calc/run_inputs.h"

#include "numeric/field_text.h"

namespace deckslab {

FieldValues::FieldValues(const FieldTexts& texts, char decimalSeparator) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    set(field, texts[field], decimalSeparator);
  }
}

Ext FieldValues::operator[](Field field) const {
  const auto i = static_cast<std::size_t>(field);
  if (errors_[i]) throw FieldError(field, *errors_[i]);
  return values_[i];
}

std::optional<Ext> FieldValues::find(Field field) const {
  const auto i = static_cast<std::size_t>(field);
  return errors_[i] ? std::nullopt : std::optional(values_[i]);
}

void FieldValues::set(Field field, std::string_view text, char decimalSeparator) {
  const auto i = static_cast<std::size_t>(field);
  try {
    values_[i] = parseFieldText(text, decimalSeparator);
    errors_[i].reset();
  } catch (const Error& e) {
    errors_[i] = e;
  }
}

RunInputs::RunInputs(const FieldTexts& texts, char decimalSeparator,
                     const std::optional<SupplementaryTexts>& supplementary)
    : decimalSeparator(decimalSeparator), fields(texts, decimalSeparator) {
  if (!supplementary) return;
  try {
    this->supplementary = readSupplementaryInputs(*supplementary, decimalSeparator);
  } catch (const Error& e) {
    this->supplementary = e;
  }
}

std::optional<SupplementaryValues> RunInputs::supplementaryValues() const {
  if (!supplementary) return std::nullopt;
  if (const Error* e = std::get_if<Error>(&*supplementary)) throw *e;
  return std::get<SupplementaryValues>(*supplementary);
}

}  // namespace deckslab

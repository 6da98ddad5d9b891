/*
 * Each text is parsed once, where it enters, and keeps either its value or the Error it raised.
 * The getters throw a stored error only when that value is asked for, so the calculation's own
 * order decides which failure is reported. Field errors are kept field by field; the
 * supplementary, layout and continuous-slab inputs each hold a variant of their values or their
 * error.
 */
#include "calc/run_inputs.h"

#include "numeric/field_text.h"

namespace deckslab {

FieldValues::FieldValues(const FieldTexts& texts, char decimalSeparator) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    set(field, texts[field], decimalSeparator);
  }
}

void FieldValues::throwFieldError(Field field) const {
  throw FieldError(field, *errors_[static_cast<std::size_t>(field)]);
}

void FieldValues::set(Field field, std::string_view text, char decimalSeparator) {
  const auto i = static_cast<std::size_t>(field);
  try {
    values_[i] = parseFieldText(text, decimalSeparator);
    // On success any earlier error is dropped, so a field that is set again reads its new text
    // cleanly.
    errors_[i].reset();
  } catch (const Error& e) {
    errors_[i] = e;
  }
}

RunInputs::RunInputs(const FieldTexts& texts, char decimalSeparator,
                     const std::optional<SupplementaryTexts>& supplementary)
    : decimalSeparator(decimalSeparator), fields(texts, decimalSeparator) {
  // With no block asked for, supplementary stays empty and supplementaryValues returns none rather
  // than throwing.
  if (!supplementary) return;
  try {
    this->supplementary = readSupplementaryInputs(*supplementary, decimalSeparator);
  } catch (const Error& e) {
    this->supplementary = e;
  }
}

std::optional<SupplementaryValues> RunInputs::supplementaryValues() const {
  if (!supplementary) return std::nullopt;
  // The stored error is kept after it is thrown, so every later call throws it again.
  if (const Error* e = std::get_if<Error>(&*supplementary)) throw *e;
  return std::get<SupplementaryValues>(*supplementary);
}

void RunInputs::setDeckLayout(const DeckLayout& layout) {
  try {
    deckLayout = readDeckLayout(layout, decimalSeparator);
  } catch (const Error& e) {
    deckLayout = e;
  }
}

DeckLayoutValues RunInputs::deckLayoutValues() const {
  if (const Error* e = std::get_if<Error>(&deckLayout)) throw *e;
  return std::get<DeckLayoutValues>(deckLayout);
}

void RunInputs::setContinuousSlab(const ContinuousSlab& slab) {
  try {
    continuousSlab = readContinuousSlab(slab, decimalSeparator);
  } catch (const Error& e) {
    continuousSlab = e;
  }
}

ContinuousSlabValues RunInputs::continuousSlabValues() const {
  if (const Error* e = std::get_if<Error>(&continuousSlab)) throw *e;
  return std::get<ContinuousSlabValues>(continuousSlab);
}

}  // namespace deckslab

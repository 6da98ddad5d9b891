/*
 * Builds field texts from the kFieldInfo table: each default's point becomes the caller's
 * separator, and fieldNamed finds a field by a linear search over the names.
 */
#include "calc/fields.h"

#include <algorithm>

namespace deckslab {

FieldTexts::FieldTexts(char decimalSeparator) {
  for (std::size_t i = 0; i < kFieldCount; ++i) texts_[i] = defaultFieldText(static_cast<Field>(i), decimalSeparator);
}

std::string defaultFieldText(Field field, char decimalSeparator) {
  std::string text(kFieldInfo[static_cast<std::size_t>(field)].defaultText);
  // Only points are replaced, so "1.2" becomes "1,2" with a comma, while integer defaults such as
  // "56" pass unchanged.
  std::replace(text.begin(), text.end(), '.', decimalSeparator);
  return text;
}

std::optional<Field> fieldNamed(std::string_view name) {
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (kFieldInfo[i].name == name) return static_cast<Field>(i);
  return std::nullopt;
}

}  // namespace deckslab

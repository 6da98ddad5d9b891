#include "fields.h"

namespace deckslab {

FieldTexts::FieldTexts() {
  for (std::size_t i = 0; i < kFieldCount; ++i) texts_[i] = std::string(kFieldInfo[i].defaultText);
}

std::optional<Field> fieldNamed(std::string_view name) {
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (kFieldInfo[i].name == name) return static_cast<Field>(i);
  return std::nullopt;
}

}  // namespace deckslab

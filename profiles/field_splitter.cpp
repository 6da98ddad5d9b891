#include <cstddef>

#include "profiles/section_table.h"

namespace deckslab {
namespace {

bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

// Removes bytes of code 0..32 at both ends. Every byte of a multibyte UTF-8
// character is >= 0x80, so no character is ever cut.
std::string_view trimControls(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isTrimmed(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && isTrimmed(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The separator that ends the field starting at `fieldStart`, or the line's
// end. A comma at the very start of a field is its text, not a separator, so a
// run of commas separates at its first, third, ... comma and each other comma
// opens the next field. This holds at the start of the line too.
std::size_t fieldEnd(std::string_view line, std::size_t fieldStart) {
  const std::size_t separator = line.find(',', fieldStart + 1);
  return separator == std::string_view::npos ? line.size() : separator;
}

// Visits the line's fields, trimmed, in order, up to the 40th, and returns
// how many there were.
template <class Visit>
std::size_t forEachField(std::string_view line, Visit visit) {
  std::size_t fieldCount = 0;
  std::size_t fieldStart = 0;
  while (true) {
    const std::size_t end = fieldEnd(line, fieldStart);
    visit(fieldCount++, trimControls(line.substr(fieldStart, end - fieldStart)));
    if (end == line.size() || fieldCount == kFieldBufferSize) break;  // fields past the 40th are dropped
    fieldStart = end + 1;
  }
  return fieldCount;
}

}  // namespace

void SplitFields(std::string_view line, FieldBufferArray& FieldBuffer) {
  const std::size_t fieldCount =
      forEachField(line, [&](std::size_t k, std::string_view field) { FieldBuffer[k] = field; });
  for (std::size_t k = fieldCount; k < kFieldBufferSize; ++k) FieldBuffer[k].clear();
}

std::size_t countFields(std::string_view line) {
  return forEachField(line, [](std::size_t, std::string_view) {});
}

}  // namespace deckslab

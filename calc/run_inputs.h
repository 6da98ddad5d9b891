#pragma once
// What a run reads, read once: the fourteen field texts and, when the block
// is asked for, the supplementary inputs, each text parsed where it enters.
// A table walks one field over a grid and a batch row is checked and
// noticed, so one slab feeds many runs and notices; none of them reads a
// text again.
//
// A text that is no number is kept as the error it gives, not thrown where
// it is read: the run meets each field in its own order (section_
// properties.h), and the first failure in that order must still be the one
// it stops with -- Ec = 0 fails at aE before a bad hs is read.

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "calc/continuous_slab.h"
#include "calc/deck_layout.h"
#include "calc/fields.h"
#include "calc/supplementary_inputs.h"
#include "numeric/errors.h"
#include "numeric/extended_arithmetic.h"

namespace deckslab {

// The error of a field whose text does not read as a number or whose value
// is beyond the range it is stored in: the same message as ever, and which
// field it was, for a host that names the place (a batch's column).
class FieldError : public Error {
 public:
  FieldError(Field field, const Error& error) : Error(error), field(field) {}
  Field field;
};

// Each field's value as its text reads (field_text.h): the decimal value
// rounded once to extended precision, not yet stored as a double.
class FieldValues {
 public:
  FieldValues(const FieldTexts& texts, char decimalSeparator);

  // The value; throws the field's FieldError when its text is no number.
  Ext operator[](Field field) const {
    const auto i = static_cast<std::size_t>(field);
    if (errors_[i]) throwFieldError(field);
    return values_[i];
  }
  // The value, or none when the text is no number.
  std::optional<Ext> find(Field field) const {
    const auto i = static_cast<std::size_t>(field);
    return errors_[i] ? std::nullopt : std::optional(values_[i]);
  }
  // The field now reads `text` (a grid point, a batch cell left out).
  void set(Field field, std::string_view text, char decimalSeparator);

 private:
  [[noreturn]] void throwFieldError(Field field) const;

  std::array<Ext, kFieldCount> values_{};
  std::array<std::optional<Error>, kFieldCount> errors_;
};

struct RunInputs {
  RunInputs(const FieldTexts& texts, char decimalSeparator,
            const std::optional<SupplementaryTexts>& supplementary = std::nullopt);

  // The block's values, none when it is not asked for; throws the Error of
  // its first text that is no number (supplementary_inputs.h).
  std::optional<SupplementaryValues> supplementaryValues() const;

  // How the deck is carried while casting (deck_layout.h), read with the
  // texts' separator; one span without props unless set.
  void setDeckLayout(const DeckLayout& layout);
  // The layout's values; throws the Error of its first text that is no number.
  DeckLayoutValues deckLayoutValues() const;

  // How the slab is supported in use (continuous_slab.h), read with the
  // texts' separator; simply supported unless set.
  void setContinuousSlab(const ContinuousSlab& slab);
  // Its values; throws the Error of its first text that is no number or out
  // of range.
  ContinuousSlabValues continuousSlabValues() const;

  char decimalSeparator;  // the texts' own, which the sheet writes its numbers with
  FieldValues fields;
  std::optional<std::variant<SupplementaryValues, Error>> supplementary;
  std::variant<DeckLayoutValues, Error> deckLayout = DeckLayoutValues{};
  std::variant<ContinuousSlabValues, Error> continuousSlab = ContinuousSlabValues{};
};

}  // namespace deckslab

#pragma once
// How the deck is carried while the concrete is cast (施工阶段支承): over one,
// two or three equal spans L (the slab's span, the deck continuous over the
// beams), with none, one or two temporary props in each span (at L/2, or at
// L/3 and 2L/3, the deck continuous over them). One span without props is
// the sheet's own construction stage, and with that choice nothing of the
// sheet changes.
//
// The choice is kept as the engineer gave it, the way the supplementary
// inputs are: the counts as numbers, the bearing width and the corner radius
// as texts, read where the run reads its inputs (run_inputs.h), so that
// every host -- options, an inputs file, a batch -- passes the same thing.
// An empty text is an input not given; the support check over the beams and
// props then says 未验算.

#include <optional>
#include <string>
#include <string_view>

#include "calc/deck_support.h"

namespace deckslab {

inline constexpr int kMaxDeckSpans = 3;
inline constexpr int kMaxPropsPerSpan = 2;

struct DeckLayout {
  int deckSpans = 1;  // 1..3 equal spans of length L
  int props = 0;      // 0..2 props in every span
  std::string bearing;        // lb (mm): the width the deck bears on over a beam or a prop head
  std::string cornerRadius;   // ri (mm): the inner radius of the deck's web corners
  // The maker's hogging modulus W-ef (cm3/m), column 13 of the profile table,
  // when the chosen model has one; empty: the gross section.
  std::string hoggingModulus;
  SupportMaterial support = SupportMaterial::Steel;  // what the beams are, for the bearing-length notice

  // One span without props: the sheet's own construction stage.
  bool asSheet() const { return deckSpans == 1 && props == 0; }
  // The spans of the beam the deck forms: every prop splits a span.
  int beamSpans() const { return deckSpans * (props + 1); }
  bool operator==(const DeckLayout&) const = default;
};

// The layout read: the counts as they were, the texts as numbers (mm, and
// cm3/m for the modulus), none where the text is empty.
struct DeckLayoutValues {
  int deckSpans = 1;
  int props = 0;
  std::optional<double> bearing;
  std::optional<double> cornerRadius;
  std::optional<double> hoggingModulus;
  SupportMaterial support = SupportMaterial::Steel;

  bool asSheet() const { return deckSpans == 1 && props == 0; }
  int beamSpans() const { return deckSpans * (props + 1); }
};

// Reads the three texts as fields are read. A count outside its range is
// refused (std::invalid_argument): the hosts offer only the counts above. A
// text that is neither empty nor a number throws Error(Convert) -- or
// Error(Overflow) beyond double -- naming the input and quoting the text:
//   施工阶段支承参数“支承长度lb(mm)”不是数值：'4o'
DeckLayoutValues readDeckLayout(const DeckLayout& layout, char decimalSeparator);

// The words of the layout, as the sheet, the book and the batch name it:
// 单跨, 压型钢板连续两跨, 跨中临时支撑一道, 压型钢板连续三跨，每跨临时支撑两道.
std::string deckLayoutName(int deckSpans, int props);

// lb and ri as given, as the book and the tables state them:
// 支承长度 lb=60 mm，内弯角半径 ri=未给出 mm.
std::string bearingInputsText(const DeckLayout& layout);

// The options' and inputs files' names of the support material: "steel",
// "concrete".
std::string_view supportMaterialKey(SupportMaterial material);
std::optional<SupportMaterial> supportMaterialNamed(std::string_view key);

}  // namespace deckslab

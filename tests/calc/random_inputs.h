#pragma once
// Random inputs for the tests that compare two ways of running the same
// calculation: field texts near the window's defaults, and now and then the
// texts that make each check pass and fail and each kind of error turn up.

#include <cmath>
#include <random>
#include <string>
#include <string_view>

#include "calc/continuous_slab.h"
#include "calc/deck_layout.h"
#include "calc/fields.h"
#include "calc/supplementary_inputs.h"

namespace deckslab {

// A field text near the window's default, or now and then zero, negative,
// tiny, huge or not a number, so that every check passes and fails and every
// kind of error turns up.
inline std::string randomText(std::mt19937_64& random, std::string_view defaultText) {
  const double base = std::stod(std::string(defaultText == "0" ? "100" : defaultText));
  switch (std::uniform_int_distribution<int>(0, 39)(random)) {
    case 0: return "0";
    case 1: return std::string(1, '-').append(defaultText);
    case 2: return "abc";
    case 3: return "1E300";
    case 4: return "1E-300";
    default: {
      const double factor = std::exp(std::uniform_real_distribution<double>(-1.5, 1.5)(random));
      return std::to_string(base * factor);
    }
  }
}

// The supplementary checks' inputs: now and then not given, else as a field's.
inline SupplementaryTexts randomInputs(std::mt19937_64& random) {
  constexpr std::string_view kNearby[kSupplementaryInputCount] = {"1.27", "184", "0.053", "30", "200", "200"};
  SupplementaryTexts inputs;
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i)
    if (std::uniform_int_distribution<int>(0, 3)(random) != 0)
      inputs[static_cast<SupplementaryInput>(i)] = randomText(random, kNearby[i]);
  return inputs;
}

// How the deck is carried while casting: any counts (the sheet's single
// span among them), lb and ri now and then not given, ri on both sides of
// the deck's thickness, and now and then a maker's hogging modulus.
inline DeckLayout randomLayout(std::mt19937_64& random) {
  DeckLayout layout;
  layout.deckSpans = std::uniform_int_distribution<int>(1, 3)(random);
  layout.props = std::uniform_int_distribution<int>(0, 2)(random);
  const auto sometimes = [&](std::string_view nearby) {
    return std::uniform_int_distribution<int>(0, 5)(random) == 0 ? std::string() : randomText(random, nearby);
  };
  layout.bearing = sometimes("100");
  layout.cornerRadius = sometimes("1");
  if (std::uniform_int_distribution<int>(0, 2)(random) == 0) layout.hoggingModulus = randomText(random, "20");
  layout.support = std::uniform_int_distribution<int>(0, 1)(random) ? SupportMaterial::Steel : SupportMaterial::Concrete;
  return layout;
}

// The slab continuous in use: 2 to 7 spans, the bars, the cover and the
// grades now and then not given, every environment class, and now and then
// a humidity, a quasi-permanent factor and a redistribution, in range or
// not.
inline ContinuousSlab randomContinuous(std::mt19937_64& random) {
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto sometimes = [&](std::string_view nearby) { return pick(6) == 0 ? std::string() : randomText(random, nearby); };
  ContinuousSlab slab;
  slab.spans = std::uniform_int_distribution<int>(kMinContinuousSpans, kMaxContinuousSpans)(random);
  slab.barDiameter = sometimes("8");
  slab.barSpacing = sometimes("150");
  slab.cover = sometimes("20");
  constexpr std::string_view kRebar[] = {"", "HPB300", "HRB400", "HRB500"};
  slab.rebar = kRebar[pick(4)];
  constexpr std::string_view kConcrete[] = {"", "", "C25", "C30", "C50", "C80"};
  slab.concrete = kConcrete[pick(6)];
  slab.exposure = static_cast<Exposure>(pick(5));
  if (pick(3) == 0) slab.humidity = randomText(random, "55");
  if (pick(3) == 0) slab.psiQ = randomText(random, "0.5");
  if (pick(2) == 0) slab.redistribution = randomText(random, "10");
  return slab;
}

// The fourteen fields, each a randomText near its default.
inline FieldTexts randomFields(std::mt19937_64& random) {
  FieldTexts texts;
  for (std::size_t f = 0; f < kFieldCount; ++f)
    texts[static_cast<Field>(f)] = randomText(random, kFieldInfo[f].defaultText);
  return texts;
}

// The fourteen fields across the ranges a designer types, rather than near
// the defaults: most such slabs are far from every limit.
inline FieldTexts plausibleFields(std::mt19937_64& random) {
  struct Range {
    Field field;
    double low, high;
  };
  constexpr Range kRanges[] = {
      {Field::B1, 20, 120},  {Field::B2, 5, 60},    {Field::B3, 20, 150},    {Field::hs, 40, 120},
      {Field::hc, 50, 200},  {Field::TK, 0.5, 2.5}, {Field::L, 1, 7},        {Field::Is, 20, 400},
      {Field::SDL, 0, 5},    {Field::CONS, 0, 3},   {Field::LIVE, 0, 20},    {Field::fa, 200, 400},
      {Field::fc, 9, 35},    {Field::Ec, 20000, 38000},
  };
  FieldTexts texts;
  for (const Range& r : kRanges) {
    const double value = std::uniform_real_distribution<double>(r.low, r.high)(random);  // double on purpose
    texts[r.field] = std::to_string(value);
  }
  return texts;
}

}  // namespace deckslab

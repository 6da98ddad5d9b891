#pragma once
// The slab in use as it is built: simply supported over one span (按简支,
// the sheet's own use stage and the default), or continuous over n equal
// spans L (按连续 n 跨, n = 2..7) with top bars over every interior support.
//
// The choice is kept as the engineer gave it, as the deck's layout is
// (deck_layout.h): the span count as a number, the rest as texts read where
// the run reads its inputs (run_inputs.h), so that options, an inputs file
// and a batch all pass the same thing. An empty text is an input not given.
//
// The sagging checks stay the sheet's: for 2 to 7 equal spans, under every
// arrangement of the live load and with at most 20 % redistribution over the
// supports, no span's sagging moment exceeds 0.81 of the simple span's
// wL²/8. What continuity adds is checked over the supports
// (continuous_support.h).

#include <optional>
#include <string>
#include <string_view>

#include "calc/material_grades.h"

namespace deckslab {

inline constexpr int kMinContinuousSpans = 2;
inline constexpr int kMaxContinuousSpans = 7;
// GB 50010-2010 5.4.3: a slab's support moment is redistributed by 20 % at most.
inline constexpr double kMaxRedistribution = 20;

// The environment classes of GB 50010-2010 table 3.4.5 a slab may stand in.
enum class Exposure { I, IIa, IIb, IIIa, IIIb };

struct ContinuousSlab {
  int spans = 1;  // 1: 按简支; 2..7: 按连续 n 跨
  std::string barDiameter;  // d (mm)
  std::string barSpacing;   // s (mm)
  std::string cover;        // c (mm), to the bars' outer face
  // The bars' grade (HPB300, HRB400, HRB500): the 材料… rebar grade when the
  // host has one; empty: HRB400, the sheet says so.
  std::string rebar;
  // The 材料… concrete grade (C20 … C80), for ftk and fcu,k; empty: the grade
  // whose fc is the field's fc.
  std::string concrete;
  std::string psiQ;           // quasi-permanent factor ψq; empty: 0.5 (offices)
  Exposure exposure = Exposure::I;
  std::string humidity;       // yearly mean relative humidity (%), when stated
  std::string redistribution;  // support moment redistributed (%), 0..20; empty: none

  bool asSheet() const { return spans == 1; }
  bool operator==(const ContinuousSlab&) const = default;
};

// Some of the choice, as an inputs file or options give it: each part not
// given leaves the slab's as it is. The grades are the materials' (材料…),
// given there.
struct ContinuousSlabParts {
  std::optional<int> spans;
  std::optional<std::string> barDiameter, barSpacing, cover, psiQ, humidity, redistribution;
  std::optional<Exposure> exposure;

  // Every part of `slab` but its grades.
  static ContinuousSlabParts of(const ContinuousSlab& slab);
  bool any() const;
  void applyTo(ContinuousSlab& slab) const;
  bool operator==(const ContinuousSlabParts&) const = default;
};

// The choice read: numbers where texts were given, grades found.
struct ContinuousSlabValues {
  int spans = 1;
  std::optional<double> d, s, cover;
  const RebarGrade* rebar = nullptr;  // never null once read
  bool rebarDefaulted = false;        // no grade was given: HRB400
  const ConcreteGrade* concrete = nullptr;  // the named grade; null: by fc
  double psiQ = 0.5;
  bool psiQGiven = false;
  Exposure exposure = Exposure::I;
  std::optional<double> humidity;
  double redistribution = 0;  // %

  bool asSheet() const { return spans == 1; }
  bool barsGiven() const { return d && s && cover; }
};

// Reads the texts as the supplementary inputs are read. A span count outside
// 1..7 is refused (std::invalid_argument): the hosts offer only those. A text
// that is neither empty nor a number throws Error(Convert) -- Error(Overflow)
// beyond double -- naming the input and quoting the text:
//   连续板参数“钢筋直径d(mm)”不是数值：'1o'
// So does a value outside its range (a diameter, spacing or cover not above
// 0, ψq outside 0..1, a humidity outside 0..100, a redistribution outside
// 0..20 %) and a grade the tables do not hold:
//   连续板参数“支座弯矩调幅(%)”须在 0 至 20 之间：'25'
ContinuousSlabValues readContinuousSlab(const ContinuousSlab& slab, char decimalSeparator);

// 按简支, 按连续三跨: as the sheet, the book and the batch name the choice.
std::string continuousSlabName(int spans);

// The choice and its inputs as typed, as the book and the tables state them:
// 使用阶段：按连续三跨，支座上部钢筋 HRB400 d=10 mm，s=150 mm，c=20 mm，
// ψq=0.5（办公楼），环境类别一，支座弯矩调幅 0%; just 使用阶段：按简支.
std::string continuousInputsText(const ContinuousSlab& slab);

// The options' and inputs files' keys of the environment classes: "1", "2a",
// "2b", "3a", "3b"; and the code's names: 一, 二a, 二b, 三a, 三b.
std::string_view exposureKey(Exposure exposure);
std::string_view exposureName(Exposure exposure);
std::optional<Exposure> exposureNamed(std::string_view key);

}  // namespace deckslab

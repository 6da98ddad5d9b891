#include "calc/material_grades.h"

#include <algorithm>
#include <array>
#include <vector>

#include "numeric/extended_arithmetic.h"
#include "numeric/field_text.h"

namespace deckslab {
namespace {

constexpr std::array<ConcreteGrade, 14> kConcrete{{
    //  name   fck     ftk     fc      ft      Ec
    {"C15", "10.0", "1.27", "7.2", "0.91", "22000"},
    {"C20", "13.4", "1.54", "9.6", "1.10", "25500"},
    {"C25", "16.7", "1.78", "11.9", "1.27", "28000"},
    {"C30", "20.1", "2.01", "14.3", "1.43", "30000"},
    {"C35", "23.4", "2.20", "16.7", "1.57", "31500"},
    {"C40", "26.8", "2.39", "19.1", "1.71", "32500"},
    {"C45", "29.6", "2.51", "21.1", "1.80", "33500"},
    {"C50", "32.4", "2.64", "23.1", "1.89", "34500"},
    {"C55", "35.5", "2.74", "25.3", "1.96", "35500"},
    {"C60", "38.5", "2.85", "27.5", "2.04", "36000"},
    {"C65", "41.5", "2.93", "29.7", "2.09", "36500"},
    {"C70", "44.5", "2.99", "31.8", "2.14", "37000"},
    {"C75", "47.4", "3.05", "33.8", "2.18", "37500"},
    {"C80", "50.2", "3.11", "35.9", "2.22", "38000"},
}};

constexpr std::array<RebarGrade, 3> kRebar{{
    // name      fyk    fy     Es        ν
    {"HPB300", "300", "270", "210000", "0.7"},
    {"HRB400", "400", "360", "200000", "1.0"},
    {"HRB500", "500", "435", "200000", "1.0"},
}};

constexpr std::array<std::string_view, 5> kDeckSteelGrades{"Q235", "Q345", "S280", "S350", "S550"};

// A row of a deck steel's strengths: thickness from `from` (excluded unless
// `fromIncluded`) up to and including `to`, in thousandths of a millimetre.
struct ThicknessRow {
  int from;
  bool fromIncluded;
  int to;
  DeckSteelStrength strength;
};

constexpr int kAnyThickness = 1'000'000;

// GB 50018-2002 gives one strength for all thin-walled thicknesses.
// GB/T 50018-2025 table 4.2.1 gives S280 and S350 for 0.6 <= t <= 2 mm and
// S550 in four thickness bands; 3.2.1 forbids S550 thinner than 0.6 mm in a
// load-bearing member, so its band t <= 0.6 serves t = 0.6 only.
//
// Every strength of that table is fy/γR with γR = 1.165 (3.1.4), rounded to
// 5 N/mm² (280 -> 240, 350 -> 300, 530 -> 455, 500 -> 430, 420 -> 360). The
// copy of the table at hand shows 400 for S550 at 0.9 < t <= 1.2 mm, where
// 460/1.165 = 394.8 gives 395; until the printed table settles it, the lower
// value stands, and the book says how it was found.
const std::vector<ThicknessRow>& thicknessRows(std::string_view grade) {
  static const std::vector<ThicknessRow> q235{{0, false, kAnyThickness, {"205", "GB 50018-2002 表 4.2.1"}}};
  static const std::vector<ThicknessRow> q345{{0, false, kAnyThickness, {"300", "GB 50018-2002 表 4.2.1"}}};
  static const std::vector<ThicknessRow> s280{{600, true, 2000, {"240", "GB/T 50018-2025 表 4.2.1, 0.6≤t≤2 mm"}}};
  static const std::vector<ThicknessRow> s350{{600, true, 2000, {"300", "GB/T 50018-2025 表 4.2.1, 0.6≤t≤2 mm"}}};
  static const std::vector<ThicknessRow> s550{
      {600, true, 600, {"455", "GB/T 50018-2025 表 4.2.1, t≤0.6 mm"}},
      {600, false, 900, {"430", "GB/T 50018-2025 表 4.2.1, 0.6<t≤0.9 mm"}},
      {900, false, 1200, {"395", "GB/T 50018-2025 3.1.4, 0.9<t≤1.2 mm: f=fy/γR=460/1.165"}},
      {1200, false, 1500, {"360", "GB/T 50018-2025 表 4.2.1, 1.2<t≤1.5 mm"}},
  };
  static const std::vector<ThicknessRow> none;
  if (grade == "Q235") return q235;
  if (grade == "Q345") return q345;
  if (grade == "S280") return s280;
  if (grade == "S350") return s350;
  if (grade == "S550") return s550;
  return none;
}

// A thickness bound as a field holding its decimal text would store it, so
// that TK typed as "0.6" meets the bound 0.6 exactly.
double millimetres(int thousandths) { return store(Ext(thousandths) / 1000); }

bool holds(const ThicknessRow& row, double tk) {
  const bool aboveFrom = row.fromIncluded ? tk >= millimetres(row.from) : tk > millimetres(row.from);
  return aboveFrom && tk <= millimetres(row.to);
}

std::string refusal(std::string_view grade, double tk, char decimalSeparator) {
  const std::string t = generalNumberText(tk, decimalSeparator);
  if (!(tk > 0)) return "TK=" + t + " mm 不是钢板的厚度";
  if (grade == "S550" && tk < millimetres(600))
    return "TK=" + t + " mm：厚度小于 0.6 mm 的 S550 钢材不得用于主要承重构件 (GB/T 50018-2025 3.2.1)";
  const std::string range = grade == "S550" ? "0.6～1.5" : "0.6～2";
  return "TK=" + t + " mm 不在 " + std::string(grade) + " 钢材的厚度范围 " + range + " mm 内 (GB/T 50018-2025 表 4.2.1)";
}

template <class Grade, std::size_t N>
const Grade* findByName(const std::array<Grade, N>& grades, std::string_view name) {
  const auto found = std::find_if(grades.begin(), grades.end(), [&](const Grade& g) { return g.name == name; });
  return found == grades.end() ? nullptr : &*found;
}

}  // namespace

std::span<const ConcreteGrade> concreteGrades() { return kConcrete; }
std::span<const ConcreteGrade> slabConcreteGrades() { return concreteGrades().subspan(1); }
const ConcreteGrade* findConcreteGrade(std::string_view name) { return findByName(kConcrete, name); }

namespace {

// Each grade's fc and ft as stored values, read once: a table search looks
// a grade up by fc at every grid point.
const std::array<std::pair<double, double>, kConcrete.size()>& storedStrengths() {
  static const auto values = [] {
    std::array<std::pair<double, double>, kConcrete.size()> v{};
    for (std::size_t i = 0; i < kConcrete.size(); ++i)
      v[i] = {store(parseFieldText(kConcrete[i].fc, '.')), store(parseFieldText(kConcrete[i].ft, '.'))};
    return v;
  }();
  return values;
}

std::optional<std::size_t> gradeIndexOfFc(double fc) {
  const auto& values = storedStrengths();
  for (std::size_t i = 0; i < values.size(); ++i)
    if (fc == values[i].first) return i;
  return std::nullopt;
}

}  // namespace

const ConcreteGrade* concreteGradeOfFc(double fc) {
  const std::optional<std::size_t> i = gradeIndexOfFc(fc);
  return i ? &kConcrete[*i] : nullptr;
}

std::optional<double> tabulatedTensileStrength(double fc) {
  const std::optional<std::size_t> i = gradeIndexOfFc(fc);
  if (!i) return std::nullopt;
  return storedStrengths()[*i].second;
}

std::span<const RebarGrade> rebarGrades() { return kRebar; }
const RebarGrade* findRebarGrade(std::string_view name) { return findByName(kRebar, name); }

std::span<const std::string_view> deckSteelGrades() { return kDeckSteelGrades; }

DeckSteelChoice deckSteelStrength(std::string_view grade, double tk, char decimalSeparator) {
  const std::vector<ThicknessRow>& rows = thicknessRows(grade);
  if (rows.empty()) return {std::nullopt, "钢材牌号 " + std::string(grade) + " 不在表中 (Q235、Q345、S280、S350、S550)"};
  for (const ThicknessRow& row : rows)
    if (holds(row, tk)) return {row.strength, {}};
  return {std::nullopt, refusal(grade, tk, decimalSeparator)};
}

}  // namespace deckslab

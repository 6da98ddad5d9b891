/*
 * Lets a slab's inputs name material grades that fill the text fields, and says in the book what
 * those grades gave. fillFromGrades first checks every grade name. It then works out the deck
 * steel's fa from the TK field, and only after that writes fc, Ec and ft from the concrete grade,
 * skipping any target that `kept` marks. materialBasis builds a book line for each grade and marks
 * a value as edited when its text no longer parses to the same stored number as the table's. Table
 * texts always use '.', and are rewritten with the field's decimal separator.
 */
#include "inputs/material_choice.h"

#include <algorithm>
#include <optional>

#include "calc/material_grades.h"
#include "numeric/errors.h"
#include "numeric/field_text.h"

namespace deckslab::inputs {
namespace {

// Appended to a value item whose field text no longer reads as the grade's table value.
constexpr std::string_view kEdited = "（已修改）";
constexpr std::string_view kConcreteTables = "GB 50010-2010 表 4.1.4-1、4.1.4-2、4.1.5";
constexpr std::string_view kRebarTables = "GB 50010-2010 表 4.2.3-1、4.2.5";

// GradeTargets is indexed by the enum's own order (fc, Ec, ft, fa at 0..3), so the enum and the
// array must keep the same order.
std::size_t index(GradeTarget target) { return static_cast<std::size_t>(target); }

// A text as the run stores it; none when it reads as no number.
std::optional<double> valueOf(std::string_view text, char decimalSeparator) {
  // A parse Error becomes nullopt, so unreadable text counts as no value instead of escaping to
  // the caller.
  try {
    return store(parseFieldText(text, decimalSeparator));
  } catch (const Error&) {
    return std::nullopt;
  }
}

// A table's text ("14.3") as a field typed with `decimalSeparator` holds it.
std::string fieldText(std::string_view tableText, char decimalSeparator) {
  // For example, "14.3" becomes "14,3" for a field typed with ','.
  return withDecimalSeparator(std::string(tableText), '.', decimalSeparator);
}

// Whether a field's text reads as the table's value: what tells a value
// the grade gave from one typed over it.
bool holdsGradeValue(std::string_view text, std::string_view tableText, char decimalSeparator) {
  const std::optional<double> value = valueOf(text, decimalSeparator);
  // Stored values are compared, not texts, so "14.30" still holds a grade value of "14.3". An
  // unreadable field text never holds it. The table text is always parsed with '.'.
  return value && *value == valueOf(tableText, '.');
}

// The deck steel's design strength at the TK of `fields`, or the refusal.
DeckSteelChoice deckSteelAt(std::string_view grade, const FieldTexts& fields, char decimalSeparator) {
  const std::string& tk = fields[Field::TK];
  const std::optional<double> thickness = valueOf(tk, decimalSeparator);
  // The refusal names both the unreadable TK and the grade, and strength stays empty.
  if (!thickness) return {std::nullopt, "TK='" + tk + "' 不是数值，无法按钢材牌号 " + std::string(grade) + " 确定 fa"};
  return deckSteelStrength(grade, *thickness, decimalSeparator);
}

std::string listed(const std::vector<std::string_view>& names) {
  std::string text;
  // The separator goes before every name but the first: {"C20", "C25"} gives "C20、C25", and an
  // empty list gives "".
  for (const std::string_view name : names) (text += text.empty() ? "" : "、") += name;
  return text;
}

// "fc=14.3" with the edited mark when the text is not the grade's value.
std::string valueItem(std::string_view symbol, const std::string& text, std::string_view tableText,
                      char decimalSeparator) {
  std::string item = std::string(symbol) + "=" + text;
  if (!holdsGradeValue(text, tableText, decimalSeparator)) item += kEdited;
  return item;
}

}  // namespace

std::string deckSteelRefusal(std::string_view grade, const FieldTexts& fields, char decimalSeparator) {
  return deckSteelAt(grade, fields, decimalSeparator).refusal;
}

bool faHoldsGradeStrength(std::string_view grade, const FieldTexts& fields, char decimalSeparator) {
  const DeckSteelChoice choice = deckSteelAt(grade, fields, decimalSeparator);
  // False both when the grade has no row for this TK and when fa's text differs from that row's f.
  return choice.strength && holdsGradeValue(fields[Field::fa], choice.strength->f, decimalSeparator);
}

bool MaterialGrades::any() const {
  return std::any_of(names_.begin(), names_.end(), [](const std::string& name) { return !name.empty(); });
}

std::vector<std::string_view> gradeNames(Material material) {
  std::vector<std::string_view> names;
  switch (material) {
    case Material::Concrete:
      for (const ConcreteGrade& grade : slabConcreteGrades()) names.push_back(grade.name);
      break;
    case Material::DeckSteel:
      for (const std::string_view grade : deckSteelGrades()) names.push_back(grade);
      break;
    case Material::Rebar:
      for (const RebarGrade& grade : rebarGrades()) names.push_back(grade.name);
      break;
  }
  return names;
}

void checkGradeName(Material material, std::string_view name) {
  const std::vector<std::string_view> names = gradeNames(material);
  // An empty name means no grade and is always accepted.
  if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) return;
  throw MaterialChoiceError(std::string(kMaterialInfo[static_cast<std::size_t>(material)].label) + "“" +
                            std::string(name) + "”不在表中（" + listed(names) + "）");
}

std::optional<Field> targetField(GradeTarget target) {
  switch (target) {
    case GradeTarget::fc:
      return Field::fc;
    case GradeTarget::Ec:
      return Field::Ec;
    case GradeTarget::fa:
      return Field::fa;
    case GradeTarget::ft:
      // ft has no field of its own, so it falls through to nullopt.
      break;
  }
  return std::nullopt;
}

std::vector<Field> filledFields(Material material) {
  switch (material) {
    case Material::Concrete:
      return {Field::fc, Field::Ec};
    case Material::DeckSteel:
      return {Field::fa};
    case Material::Rebar:
      break;
  }
  return {};
}

void fillFromGrades(const MaterialGrades& grades, FieldTexts& fields, std::string& ft, const GradeTargets& kept,
                    char decimalSeparator) {
  // All names are checked before any write, so a bad name leaves `fields` and `ft` untouched.
  for (std::size_t i = 0; i < kMaterialCount; ++i) checkGradeName(static_cast<Material>(i), grades[static_cast<Material>(i)]);
  std::optional<std::string> fa;
  // fa is worked out into a local first, so a refusal throws before anything is written. When fa
  // is kept, no lookup is made, so a TK outside the grade's rows does not throw.
  if (const std::string& steel = grades[Material::DeckSteel]; !steel.empty() && !kept[index(GradeTarget::fa)]) {
    const DeckSteelChoice choice = deckSteelAt(steel, fields, decimalSeparator);
    if (!choice.strength) throw MaterialChoiceError(choice.refusal);
    fa = fieldText(choice.strength->f, decimalSeparator);
  }
  if (fa) fields[Field::fa] = *fa;
  const ConcreteGrade* concrete = findConcreteGrade(grades[Material::Concrete]);
  // Without a concrete grade, fc, Ec and ft stay as they were.
  if (!concrete) return;
  if (!kept[index(GradeTarget::fc)]) fields[Field::fc] = fieldText(concrete->fc, decimalSeparator);
  if (!kept[index(GradeTarget::Ec)]) fields[Field::Ec] = fieldText(concrete->Ec, decimalSeparator);
  // ft is written to its own string because it is the block's input, not a field.
  if (!kept[index(GradeTarget::ft)]) ft = fieldText(concrete->ft, decimalSeparator);
}

MaterialBasis materialBasis(const MaterialGrades& grades, const FieldTexts& fields, const std::string& ft,
                            bool withFt, char decimalSeparator) {
  MaterialBasis basis;
  if (const ConcreteGrade* concrete = findConcreteGrade(grades[Material::Concrete])) {
    std::string line = "混凝土强度等级 " + std::string(concrete->name) + "（" + std::string(kConcreteTables) + "）：";
    line += valueItem("fc", fields[Field::fc], concrete->fc, decimalSeparator);
    if (withFt) {
      // An ft left empty is the one the run looks up from fc.
      std::string taken = ft;
      // When ft is empty, the run's value is taken from the tabulated ft for fc. If fc is
      // unreadable or has no entry, "—" is shown, and it is marked edited because it does not
      // parse.
      if (taken.empty()) {
        if (const auto fc = valueOf(fields[Field::fc], decimalSeparator))
          if (const auto looked = tabulatedTensileStrength(*fc)) taken = generalNumberText(*looked, decimalSeparator);
      }
      line += "、" + valueItem("ft", taken.empty() ? "—" : taken, concrete->ft, decimalSeparator);
    }
    line += "、" + valueItem("Ec", fields[Field::Ec], concrete->Ec, decimalSeparator) + " MPa";
    basis.lines.push_back({line});
  }
  if (const std::string& steel = grades[Material::DeckSteel]; !steel.empty()) {
    const DeckSteelChoice choice = deckSteelAt(steel, fields, decimalSeparator);
    std::string line = "压型钢板钢材牌号 " + steel;
    if (choice.strength) {
      line += "（" + std::string(choice.strength->source) + "）：";
      line += valueItem("fa", fields[Field::fa], choice.strength->f, decimalSeparator) + " MPa";
      // This computes the strength again through deckSteelAt, and is true only when fa's text
      // reads as f.
      basis.faIsDesignStrength = faHoldsGradeStrength(steel, fields, decimalSeparator);
      if (basis.faIsDesignStrength) line += "，为钢材强度设计值 f";
      basis.lines.push_back({line});
    } else {
      // The line is flagged as failing, and fa is shown exactly as typed.
      basis.lines.push_back({line + "：" + choice.refusal + "；fa=" + fields[Field::fa] + " MPa 按输入", true});
    }
  }
  if (const RebarGrade* rebar = findRebarGrade(grades[Material::Rebar])) {
    // fy and Es come straight from the table and are never marked edited, since no field holds
    // them.
    basis.lines.push_back({"钢筋牌号 " + std::string(rebar->name) + "（" + std::string(kRebarTables) + "）：fy=" +
                           fieldText(rebar->fy, decimalSeparator) + "、Es=" + fieldText(rebar->Es, decimalSeparator) +
                           " MPa；本计算书的验算未用钢筋"});
  }
  return basis;
}

ContinuousSlab withMaterialGrades(ContinuousSlab slab, const MaterialGrades& grades) {
  // Empty names pass through as empty.
  slab.rebar = grades[Material::Rebar];
  slab.concrete = grades[Material::Concrete];
  return slab;
}

}  // namespace deckslab::inputs

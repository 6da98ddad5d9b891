#pragma once
// Materials chosen by grade (材料…): the grades a slab's inputs name, the
// texts each grade puts into the fields, and what the book says of them.
//
// A grade only fills fields: the run reads the fields, so a value typed over
// a grade's is the one computed. What a grade fills:
//
//   concrete (C20 … C80)   fc, Ec, and the block 补充验算's ft
//   deck steel             fa, with the design strength f for the deck's TK
//   rebar                  nothing yet: the grade is held and named
//
// Every host (the window logic, the command line) fills through
// fillFromGrades, each keeping its own precedence by telling which targets a
// source above the grade gave. Whether a field was changed after its grade
// filled it is read from the texts themselves: a field whose value is not
// the grade's is marked （已修改） in the book, however it came to differ.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/continuous_slab.h"
#include "calc/fields.h"
#include "calc/supplementary_inputs.h"

namespace deckslab::inputs {

enum class Material { Concrete, DeckSteel, Rebar };
inline constexpr std::size_t kMaterialCount = 3;

struct MaterialInfo {
  std::string_view key;     // the inputs file's key: "deck_steel"
  std::string_view option;  // the command line's option: "deck-steel"
  std::string_view label;   // the dialog's and the book's word: 压型钢板钢材牌号
  std::string_view fills;   // what the dialog says the grade does
};

inline constexpr std::array<MaterialInfo, kMaterialCount> kMaterialInfo{{
    {"concrete", "concrete", "混凝土强度等级", "填入 fc、Ec 和补充验算的 ft（GB 50010-2010 表 4.1.4、4.1.5）"},
    {"deck_steel", "deck-steel", "压型钢板钢材牌号", "按 TK 填入 fa：钢材强度设计值 f（GB 50018-2002、GB/T 50018-2025 表 4.2.1）"},
    {"rebar", "rebar", "钢筋牌号", "计算书中注明 fy、Es（GB 50010-2010 表 4.2.3-1、4.2.5）"},
}};

// What a dialog's list shows for no grade.
inline constexpr std::string_view kNoGrade = "（不选）";

// The grades chosen, by name ("C30", "S350", "HRB400"); an empty name is no
// grade.
class MaterialGrades {
 public:
  const std::string& operator[](Material m) const { return names_[static_cast<std::size_t>(m)]; }
  std::string& operator[](Material m) { return names_[static_cast<std::size_t>(m)]; }
  bool any() const;
  bool operator==(const MaterialGrades&) const = default;

 private:
  std::array<std::string, kMaterialCount> names_;
};

// `slab` with the top bars and the concrete of the grades chosen in 材料…
// (empty where none is: HRB400, and the grade of the field's fc). One rule
// for every host that runs a continuous slab: options, inputs files, window.
ContinuousSlab withMaterialGrades(ContinuousSlab slab, const MaterialGrades& grades);

// Why a grade is not taken, in the user's words: a name that is no grade of
// its material, or a deck thickness outside every row of the steel's.
class MaterialChoiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The names a dialog offers for `material`, in the tables' order: C20 … C80,
// Q235 … S550, HPB300 … HRB500.
std::vector<std::string_view> gradeNames(Material material);
// Throws MaterialChoiceError when `name` is neither empty nor one of
// gradeNames(material): 混凝土强度等级“C99”不在表中（C20、C25、…）.
void checkGradeName(Material material, std::string_view name);

// What a grade may fill.
enum class GradeTarget { fc, Ec, ft, fa };
inline constexpr std::size_t kGradeTargetCount = 4;
// Per target: whether a source above the grade gave it, so the grade leaves
// it as it is.
using GradeTargets = std::array<bool, kGradeTargetCount>;
// The field a target is; none for ft, which is the block's input.
std::optional<Field> targetField(GradeTarget target);

// Fills every target of `grades` that `kept` does not hold: fc and Ec in
// `fields` and `ft` from the concrete grade, fa from the deck steel grade at
// the TK `fields` hold. Texts are written with `decimalSeparator`. A deck
// steel grade whose rows do not hold that TK (or a TK that is no number)
// throws MaterialChoiceError with the reason before anything is changed;
// so does a name that is no grade.
void fillFromGrades(const MaterialGrades& grades, FieldTexts& fields, std::string& ft, const GradeTargets& kept,
                    char decimalSeparator);

// Why the deck steel grade `grade` has no strength at the TK `fields` hold
// (material_grades.h's refusal, or a TK that is no number); empty when one
// of its rows holds it.
std::string deckSteelRefusal(std::string_view grade, const FieldTexts& fields, char decimalSeparator);
// Whether fa reads as the deck steel grade's strength at the TK `fields`
// hold: fa came from the grade and was not typed over since.
bool faHoldsGradeStrength(std::string_view grade, const FieldTexts& fields, char decimalSeparator);

// The fields the grade of `material` fills (ft, which is the block's, aside).
std::vector<Field> filledFields(Material material);

// What a book says of the grades: a line for each grade chosen, naming it
// and its table, and after each value it fills the text as the run took it,
// with "（已修改）" when it no longer reads as the grade's value. `withFt`:
// whether the block 补充验算 is on, so ft is a value of the run. A deck
// steel grade that the run's TK falls outside gives the refusal instead,
// marked as failing.
struct MaterialBasis {
  struct Line {
    std::string text;
    bool fails = false;
  };
  std::vector<Line> lines;
  // fa is the deck steel grade's design strength, as the run took it: the
  // book calls it 强度设计值 rather than the field's 屈服强度.
  bool faIsDesignStrength = false;
};
MaterialBasis materialBasis(const MaterialGrades& grades, const FieldTexts& fields, const std::string& ft,
                            bool withFt, char decimalSeparator);

}  // namespace deckslab::inputs

#pragma once
// The fourteen input fields, in the window's tab order (Edit1..Edit7, Edit14,
// Edit8..Edit13). The name of each field is the quantity it holds; the same
// names are the options of deckslab-report.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace deckslab {

enum class Field { B1, B2, B3, hs, hc, TK, L, Is, SDL, CONS, LIVE, fa, fc, Ec };
inline constexpr std::size_t kFieldCount = 14;

struct FieldInfo {
  std::string_view name;         // quantity, e.g. "hs"
  std::string_view defaultText;  // the window's default text, with a point (see defaultFieldText)
  std::string_view unit;         // unit of the typed number
  std::string_view caption;      // the window's label
};

inline constexpr std::array<FieldInfo, kFieldCount> kFieldInfo{{
    {"B1", "56", "mm", "压型钢板宽度B1(mm)"},
    {"B2", "15", "mm", "压型钢板宽度B2(mm)"},
    {"B3", "58", "mm", "压型钢板宽度B3(mm)"},
    {"hs", "75", "mm", "压型钢板高度hs(mm)"},
    {"hc", "80", "mm", "混凝土板厚度hc(mm)"},
    {"TK", "1.2", "mm", "压型钢板厚度TK(mm)"},
    {"L", "2.4", "m", "楼板跨度(m)"},
    // The caption names the unit the run takes (cm4/m, multiplied by 10000):
    // one that said mm4/m invited numbers 10,000 times too large.
    {"Is", "0", "cm4 per metre width (x10000 = mm4/m)", "每米压板惯性矩Is(cm4/m)"},
    {"SDL", "1.5", "kN/m2", "附加恒载SDL(kN/m2)"},
    {"CONS", "1.5", "kN/m2", "施工活荷载CONS(kN/m2)"},
    {"LIVE", "2.5", "kN/m2", "使用活载LIVE(kN/m2)"},
    {"fa", "215", "MPa", "钢板屈服强度fa(MPa)"},
    {"fc", "11.9", "MPa", "混凝土抗压强度fc(MPa)"},
    {"Ec", "28000", "MPa", "混凝土弹性模量Ec(MPa)"},
}};

// The texts of the fourteen fields, UTF-8, indexed by Field.
class FieldTexts {
 public:
  FieldTexts() : FieldTexts('.') {}
  explicit FieldTexts(char decimalSeparator);  // the window's default texts, as defaultFieldText writes them
  const std::string& operator[](Field f) const { return texts_[static_cast<std::size_t>(f)]; }
  std::string& operator[](Field f) { return texts_[static_cast<std::size_t>(f)]; }

 private:
  std::array<std::string, kFieldCount> texts_;
};

// The window's default text of `field` with the fields' decimal separator:
// "1.2" is "1,2" in a region that writes a comma, so the defaults read as
// numbers there as everywhere.
std::string defaultFieldText(Field field, char decimalSeparator);

std::optional<Field> fieldNamed(std::string_view name);

// The fields a deck model of the profile table fills, in the order the
// selection gives their texts.
inline constexpr std::array<Field, 6> kModelFields{Field::B1, Field::B2, Field::B3, Field::hs, Field::TK, Field::Is};

}  // namespace deckslab

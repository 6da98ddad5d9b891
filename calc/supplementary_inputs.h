#pragma once
// The inputs of the supplementary checks (supplementary_checks.h), kept as
// texts the way the fourteen fields are, so that every host puts them
// together in the fields' order of precedence: nothing given < the deck
// model's m and k < an inputs file < options on the command line < a batch
// row's cells.
//
// An empty text is an input not given: ft then follows from fc, m and k
// leave the longitudinal shear unchecked, P = 0 means no concentrated load.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace deckslab {

enum class SupplementaryInput { ft, m, k, P, Pa, Pb };
inline constexpr std::size_t kSupplementaryInputCount = 6;

struct SupplementaryInputInfo {
  std::string_view name;     // the option and batch column, e.g. "ft"
  std::string_view unit;
  std::string_view caption;  // the dialog's label
};

inline constexpr std::array<SupplementaryInputInfo, kSupplementaryInputCount> kSupplementaryInputInfo{{
    {"ft", "MPa", "混凝土抗拉强度设计值ft(MPa)"},
    {"m", "N/mm2", "纵向剪切粘结系数m(N/mm2)"},
    {"k", "N/mm2", "纵向剪切粘结系数k(N/mm2)"},
    {"P", "kN", "集中荷载设计值P(kN)"},
    {"Pa", "mm", "集中荷载作用面边长Pa(mm)"},
    {"Pb", "mm", "集中荷载作用面边长Pb(mm)"},
}};

// The six texts, UTF-8, indexed by SupplementaryInput; all empty at first.
class SupplementaryTexts {
 public:
  const std::string& operator[](SupplementaryInput i) const { return texts_[static_cast<std::size_t>(i)]; }
  std::string& operator[](SupplementaryInput i) { return texts_[static_cast<std::size_t>(i)]; }
  bool operator==(const SupplementaryTexts&) const = default;

 private:
  std::array<std::string, kSupplementaryInputCount> texts_;
};

std::optional<SupplementaryInput> supplementaryInputNamed(std::string_view name);

// A text typed in a dialog, a file or an option, never in one of the
// window's fields, read as a field's text is (field_text.h) and stored: none
// when empty. A bad one is named, since the engineer could not tell a quoted
// text from the fourteen fields' otherwise: a text that is no number throws
// its Error(Convert), one beyond double its Error(Overflow), as
//   <group>“<caption>”不是数值：'<text>'
//   补充验算参数“集中荷载设计值P(kN)”超出数值范围：'1e400'
std::optional<double> readNamedInput(const std::string& text, std::string_view group, std::string_view caption,
                                     char separator);

// The inputs as the checks use them, each read as a field's text is
// (field_text.h) and stored as a double.
struct SupplementaryValues {
  std::optional<double> ft;    // concrete design tensile strength (MPa)
  std::optional<double> m, k;  // the deck's shear-bond values from its maker's tests (N/mm2)
  double P = 0;                // concentrated design load (kN)
  double Pa = 0, Pb = 0;       // its loaded area Pa x Pb (mm)
};

// Reads ft m k P Pa Pb in that order. For the first text that is neither
// empty nor a number it throws the field's Error(Convert), or its
// Error(Overflow) for a number beyond double, with a message that names the
// input by its caption and quotes the text:
//   补充验算参数“纵向剪切粘结系数m(N/mm2)”不是数值：'18a4'
//   补充验算参数“集中荷载设计值P(kN)”超出数值范围：'1e400'
SupplementaryValues readSupplementaryInputs(const SupplementaryTexts& texts, char decimalSeparator);

}  // namespace deckslab

#pragma once
// Materials chosen by grade: what the codes tabulate for each grade, as the
// texts the fields take. A grade only fills fields; the run reads the fields,
// so a value typed over a grade's is the one computed, and the book can tell
// the two apart.
//
//   concrete       GB 50010-2010 (2015) tables 4.1.3-1/-2 (fck, ftk),
//                  4.1.4-1/-2 (fc, ft) and 4.1.5 (Ec), C15 to C80
//   reinforcement  GB 50010-2010 tables 4.2.2-1 (fyk), 4.2.3-1 (fy),
//                  4.2.5 (Es) and 7.1.2-2 (bond coefficient ν)
//   deck steel     the design strength f: Q235 and Q345 by GB 50018-2002
//                  table 4.2.1; S280, S350 and S550 by GB/T 50018-2025
//                  table 4.2.1, which sets it by thickness
//
// Strengths and moduli in N/mm² (MPa), as the fields take them.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace deckslab {

struct ConcreteGrade {
  std::string_view name;  // "C30"
  std::string_view fck, ftk, fc, ft, Ec;
};

// Every tabulated grade, C15 to C80 in order.
std::span<const ConcreteGrade> concreteGrades();
// The grades offered for a slab, C20 to C80: C15 stays in the table only so
// that a typed fc of 7.2 still finds its ft.
std::span<const ConcreteGrade> slabConcreteGrades();
const ConcreteGrade* findConcreteGrade(std::string_view name);

// The grade whose tabulated fc is `fc` (a field's stored value), or null
// when fc is no grade's; and that grade's tabulated ft.
const ConcreteGrade* concreteGradeOfFc(double fc);
std::optional<double> tabulatedTensileStrength(double fc);

struct RebarGrade {
  std::string_view name;  // "HRB400"
  std::string_view fyk, fy, Es;
  std::string_view nu;  // bond coefficient ν: 0.7 plain round bars, 1.0 ribbed
};

// HPB300, HRB400 and HRB500.
std::span<const RebarGrade> rebarGrades();
const RebarGrade* findRebarGrade(std::string_view name);

struct DeckSteelStrength {
  std::string_view f;       // the design strength, as the field fa takes it
  std::string_view source;  // where it is tabulated, as the book names it
};

// The outcome of choosing a deck steel grade for a thickness: the strength,
// or the reason it is refused (a thickness outside every row of the grade).
struct DeckSteelChoice {
  std::optional<DeckSteelStrength> strength;
  std::string refusal;
};

// "Q235", "Q345", "S280", "S350", "S550".
std::span<const std::string_view> deckSteelGrades();
// The design strength of `grade` for a deck of thickness `tk` mm (TK's
// stored value). The refusal quotes TK written with `decimalSeparator`; the
// code's own ranges keep their point, as the sheet's constants do. An
// unknown grade is refused too.
DeckSteelChoice deckSteelStrength(std::string_view grade, double tk, char decimalSeparator);

}  // namespace deckslab

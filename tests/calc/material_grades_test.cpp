// The grade tables against the codes' printed values (GB 50010-2010 tables
// 4.1.3 to 4.2.5, GB 50018-2002 and GB/T 50018-2025 table 4.2.1), and the
// thickness bands of the deck steels on both sides of every bound.

#include "calc/material_grades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/extended_arithmetic.h"
#include "numeric/field_text.h"

namespace deckslab {
namespace {

// Parses a text as a field would and reduces it with store to a double, so that table entries held
// as text can be compared as numbers.
double value(std::string_view text, char separator = '.') { return store(parseFieldText(text, separator)); }

// The grade columns hold text and are compared as strings, so "1.10" must keep its trailing zero
// exactly as printed.
TEST(MaterialGrades, ConcreteRowsAsTabulated) {
  struct Row {
    std::string_view name, fck, ftk, fc, ft, Ec;
  };
  const Row rows[] = {
      {"C20", "13.4", "1.54", "9.6", "1.10", "25500"},
      {"C25", "16.7", "1.78", "11.9", "1.27", "28000"},  // the window's default fc and Ec
      {"C30", "20.1", "2.01", "14.3", "1.43", "30000"},
      {"C50", "32.4", "2.64", "23.1", "1.89", "34500"},
      {"C80", "50.2", "3.11", "35.9", "2.22", "38000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    const ConcreteGrade* grade = findConcreteGrade(row.name);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->fck, row.fck);
    EXPECT_EQ(grade->ftk, row.ftk);
    EXPECT_EQ(grade->fc, row.fc);
    EXPECT_EQ(grade->ft, row.ft);
    EXPECT_EQ(grade->Ec, row.Ec);
  }
  // Lookup matches the name exactly: an unlisted grade and a lowercase name both give nullptr.
  EXPECT_EQ(findConcreteGrade("C31"), nullptr);
  EXPECT_EQ(findConcreteGrade("c30"), nullptr);
}

// A slipped digit in a transcribed table shows as a column that stops
// rising with the grade; C15 to C80 step by 5 N/mm² of cube strength.
TEST(MaterialGrades, ConcreteColumnsRiseWithTheGrade) {
  const auto grades = concreteGrades();
  // Fourteen grades from C15 in steps of 5: index 13 gives 15 + 5 × 13 = 80.
  ASSERT_EQ(grades.size(), 14u);
  for (std::size_t i = 0; i < grades.size(); ++i) {
    EXPECT_EQ(grades[i].name.front(), 'C');
    EXPECT_EQ(grades[i].name.substr(1), std::to_string(15 + 5 * i));
    if (i == 0) continue;
    const ConcreteGrade& a = grades[i - 1];
    const ConcreteGrade& b = grades[i];
    SCOPED_TRACE(std::string(b.name));
    // The columns are compared as numbers, because as text "9.6" would sort after "13.4".
    EXPECT_LT(value(a.fck), value(b.fck));
    EXPECT_LT(value(a.ftk), value(b.ftk));
    EXPECT_LT(value(a.fc), value(b.fc));
    EXPECT_LT(value(a.ft), value(b.ft));
    EXPECT_LT(value(a.Ec), value(b.Ec));
  }
  // The slab list is narrower and runs from C20 to C80.
  EXPECT_EQ(slabConcreteGrades().front().name, "C20");
  EXPECT_EQ(slabConcreteGrades().back().name, "C80");
}

// GB 50010-2010 table 4.1.4, matched on fc exactly as a field reads it.
TEST(MaterialGrades, TensileStrengthOfATypedFc) {
  // Matching is exact on the parsed double: 12 is not a tabulated fc, and 11.90000001 misses 11.9,
  // so both give nullopt.
  const std::pair<double, std::optional<double>> rows[] = {
      {7.2, 0.91}, {11.9, 1.27}, {23.1, 1.89}, {35.9, 2.22}, {12, std::nullopt}, {11.90000001, std::nullopt},
  };
  for (const auto& [fc, ft] : rows) EXPECT_EQ(tabulatedTensileStrength(fc), ft) << fc;
}

TEST(MaterialGrades, RebarRowsAsTabulated) {
  struct Row {
    std::string_view name, fyk, fy, Es, nu;
  };
  const Row rows[] = {
      {"HPB300", "300", "270", "210000", "0.7"},
      {"HRB400", "400", "360", "200000", "1.0"},
      {"HRB500", "500", "435", "200000", "1.0"},
  };
  // The size check makes sure the table holds no grade beyond the three rows listed here.
  ASSERT_EQ(rebarGrades().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    const RebarGrade* grade = findRebarGrade(row.name);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->fyk, row.fyk);
    EXPECT_EQ(grade->fy, row.fy);
    EXPECT_EQ(grade->Es, row.Es);
    EXPECT_EQ(grade->nu, row.nu);
  }
  EXPECT_EQ(findRebarGrade("HRB335"), nullptr);
}

// Each band of the deck steels, entered just inside and just outside.
TEST(MaterialGrades, DeckSteelByThickness) {
  struct Row {
    std::string_view grade, tk, f;  // f empty: refused
  };
  // Each bound is tested on both sides. S550 gives 455 at 0.6 and 430 at 0.61, so a band includes
  // its upper bound. Thicknesses of 0.59, 2.01 and 1.51 fall outside every band and are refused,
  // while Q235 gives 205 at both 0.5 and 3.
  const Row rows[] = {
      {"Q235", "0.5", "205"},  {"Q235", "3", "205"},    {"Q345", "0.8", "300"},
      {"S280", "0.59", ""},    {"S280", "0.6", "240"},  {"S280", "2", "240"},   {"S280", "2.01", ""},
      {"S350", "0.59", ""},    {"S350", "0.6", "300"},  {"S350", "1.2", "300"}, {"S350", "2", "300"},
      {"S350", "2.01", ""},    {"S550", "0.59", ""},    {"S550", "0.6", "455"}, {"S550", "0.61", "430"},
      {"S550", "0.9", "430"},  {"S550", "0.91", "395"}, {"S550", "1.2", "395"}, {"S550", "1.21", "360"},
      {"S550", "1.5", "360"},  {"S550", "1.51", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.grade) + " TK=" + std::string(row.tk));
    const DeckSteelChoice choice = deckSteelStrength(row.grade, value(row.tk), '.');
    // In these rows a refusal comes with no strength and a non-empty reason, and a strength comes
    // with an empty reason.
    if (row.f.empty()) {
      EXPECT_FALSE(choice.strength);
      EXPECT_FALSE(choice.refusal.empty());
    } else {
      ASSERT_TRUE(choice.strength) << choice.refusal;
      EXPECT_EQ(choice.strength->f, row.f);
      EXPECT_TRUE(choice.refusal.empty());
    }
  }
}

// GB/T 50018-2025 3.1.4: f = fy/γR with γR = 1.165, rounded to 5 N/mm². The
// yield strengths fy are the table's own first column.
TEST(MaterialGrades, NewCodeStrengthsAreYieldOverResistanceFactor) {
  // Worked examples: S550 at 0.6 gives 530 / 1.165 = 454.94, /5 = 90.99, rounded to 91, so 455 as
  // tabulated; S280 gives 280 / 1.165 = 240.34, rounded to 48 fives, so 240.
  const std::pair<std::string_view, std::pair<std::string_view, int>> rows[] = {
      {"S280", {"1", 280}}, {"S350", {"1", 350}}, {"S550", {"0.6", 530}},
      {"S550", {"0.8", 500}}, {"S550", {"1", 460}}, {"S550", {"1.5", 420}},
  };
  for (const auto& [grade, band] : rows) {
    const auto& [tk, fy] = band;
    SCOPED_TRACE(std::string(grade) + " TK=" + std::string(tk));
    const DeckSteelChoice choice = deckSteelStrength(grade, value(tk), '.');
    ASSERT_TRUE(choice.strength);
    // This is exact double equality, so the stored f text must parse to exactly that multiple of
    // 5.
    EXPECT_EQ(value(choice.strength->f), 5 * std::round(fy / 1.165 / 5));
  }
}

TEST(MaterialGrades, RefusalsSayWhy) {
  struct Row {
    std::string_view grade, tk;
    char separator;
    std::string refusal;
  };
  // A refusal quotes TK as typed, keeping the comma when ',' is the separator, and an unknown
  // grade lists the grades the table holds.
  const Row rows[] = {
      {"S550", "0.5", '.', "TK=0.5 mm：厚度小于 0.6 mm 的 S550 钢材不得用于主要承重构件 (GB/T 50018-2025 3.2.1)"},
      {"S550", "1.6", '.', "TK=1.6 mm 不在 S550 钢材的厚度范围 0.6～1.5 mm 内 (GB/T 50018-2025 表 4.2.1)"},
      {"S350", "2,5", ',', "TK=2,5 mm 不在 S350 钢材的厚度范围 0.6～2 mm 内 (GB/T 50018-2025 表 4.2.1)"},
      {"Q235", "0", '.', "TK=0 mm 不是钢板的厚度"},
      {"Q390", "1", '.', "钢材牌号 Q390 不在表中 (Q235、Q345、S280、S350、S550)"},
  };
  for (const Row& row : rows) {
    // The separator goes both to the parse and to deckSteelStrength, which uses it to print the
    // thickness back in the refusal.
    const DeckSteelChoice choice = deckSteelStrength(row.grade, value(row.tk, row.separator), row.separator);
    EXPECT_FALSE(choice.strength) << row.grade;
    EXPECT_EQ(choice.refusal, row.refusal);
  }
}

}  // namespace
}  // namespace deckslab

// Materials by grade: what each grade puts into the fields, what is refused,
// and what the book says of a grade and of a field typed over it.
//
// The expected texts are the printed tables' (GB 50010-2010 tables 4.1.4-1,
// 4.1.4-2, 4.1.5: C30 fc 14.3, ft 1.43, Ec 3.00×10⁴; C50 23.1, 1.89,
// 3.45×10⁴; GB 50018-2002 table 4.2.1: Q235 f 205; GB/T 50018-2025 table
// 4.2.1: S350 f 300 for 0.6 ≤ t ≤ 2, S550 455 / 430 / 395 / 360 by band, the
// third fy/γR = 460/1.165 = 394.8 rounded to 5), not the code's own table.

#include "inputs/material_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace deckslab::inputs {
namespace {

MaterialGrades gradesOf(std::string concrete, std::string deckSteel, std::string rebar = "") {
  MaterialGrades grades;
  grades[Material::Concrete] = std::move(concrete);
  grades[Material::DeckSteel] = std::move(deckSteel);
  grades[Material::Rebar] = std::move(rebar);
  return grades;
}

struct FillCase {
  const char* name;
  const char* concrete;
  const char* deckSteel;
  const char* tk;
  char separator;
  const char* fc;  // what the fields hold afterwards
  const char* Ec;
  const char* ft;
  const char* fa;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

const FillCase kFillCases[] = {
    {"c30_s350", "C30", "S350", "1.2", '.', "14.3", "30000", "1.43", "300"},
    {"c30_s350_decimal_comma", "C30", "S350", "1,2", ',', "14,3", "30000", "1,43", "300"},
    {"c50_q235_any_thickness", "C50", "Q235", "3", '.', "23.1", "34500", "1.89", "205"},
    {"s550_at_its_thinnest", "", "S550", "0.6", '.', "11.9", "28000", "", "455"},
    {"s550_second_band", "", "S550", "0.8", '.', "11.9", "28000", "", "430"},
    {"s550_third_band_by_fy_over_gamma", "", "S550", "1.0", '.', "11.9", "28000", "", "395"},
    {"s550_third_band_upper_bound", "", "S550", "1.20", '.', "11.9", "28000", "", "395"},
    {"s550_fourth_band", "", "S550", "1.5", '.', "11.9", "28000", "", "360"},
    {"s280_at_two_millimetres", "", "S280", "2", '.', "11.9", "28000", "", "240"},
    {"concrete_alone_leaves_fa", "C20", "", "5", '.', "9.6", "25500", "1.10", "215"},
};

class GradeFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(GradeFillTest, FillsTheTablesValues) {
  const FillCase& c = GetParam();
  FieldTexts fields(c.separator);
  fields[Field::TK] = c.tk;
  std::string ft;
  fillFromGrades(gradesOf(c.concrete, c.deckSteel), fields, ft, {}, c.separator);
  EXPECT_EQ(fields[Field::fc], c.fc);
  EXPECT_EQ(fields[Field::Ec], c.Ec);
  EXPECT_EQ(ft, c.ft);
  EXPECT_EQ(fields[Field::fa], c.fa);
  EXPECT_EQ(fields[Field::TK], c.tk);
  EXPECT_EQ(fields[Field::L], defaultFieldText(Field::L, c.separator));  // nothing else is touched
}

INSTANTIATE_TEST_SUITE_P(Grades, GradeFillTest, testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A target a source above the grade gave is left as it is.
TEST(GradeFill, KeptTargetsStay) {
  FieldTexts fields;
  fields[Field::fc] = "12";
  fields[Field::fa] = "280";
  std::string ft = "1.3";
  GradeTargets kept{};
  kept[static_cast<std::size_t>(GradeTarget::fc)] = true;
  kept[static_cast<std::size_t>(GradeTarget::ft)] = true;
  kept[static_cast<std::size_t>(GradeTarget::fa)] = true;
  fillFromGrades(gradesOf("C30", "S350"), fields, ft, kept, '.');
  EXPECT_EQ(fields[Field::fc], "12");
  EXPECT_EQ(fields[Field::Ec], "30000");
  EXPECT_EQ(ft, "1.3");
  EXPECT_EQ(fields[Field::fa], "280");
}

struct RefusalCase {
  const char* name;
  MaterialGrades grades;
  const char* tk;
  const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

const RefusalCase kRefusals[] = {
    {"s550_thicker_than_its_rows", gradesOf("C30", "S550"), "1.8",
     "TK=1.8 mm 不在 S550 钢材的厚度范围 0.6～1.5 mm 内 (GB/T 50018-2025 表 4.2.1)"},
    {"s550_thinner_than_allowed", gradesOf("", "S550"), "0.5",
     "TK=0.5 mm：厚度小于 0.6 mm 的 S550 钢材不得用于主要承重构件 (GB/T 50018-2025 3.2.1)"},
    {"s350_above_two_millimetres", gradesOf("", "S350"), "2.5",
     "TK=2.5 mm 不在 S350 钢材的厚度范围 0.6～2 mm 内 (GB/T 50018-2025 表 4.2.1)"},
    {"thickness_that_is_no_number", gradesOf("", "S280"), "1.2mm", "TK='1.2mm' 不是数值，无法按钢材牌号 S280 确定 fa"},
    {"concrete_not_offered", gradesOf("C15", ""), "1.2",
     "混凝土强度等级“C15”不在表中（C20、C25、C30、C35、C40、C45、C50、C55、C60、C65、C70、C75、C80）"},
    {"rebar_not_offered", gradesOf("", "", "HRB335"), "1.2", "钢筋牌号“HRB335”不在表中（HPB300、HRB400、HRB500）"},
};

class GradeRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Refused before anything changes: the concrete grade beside a refused
// steel fills nothing either.
TEST_P(GradeRefusalTest, SaysWhyAndChangesNothing) {
  const RefusalCase& c = GetParam();
  FieldTexts fields;
  fields[Field::TK] = c.tk;
  const FieldTexts before = fields;
  std::string ft = "typed";
  try {
    fillFromGrades(c.grades, fields, ft, {}, '.');
    FAIL() << "taken";
  } catch (const MaterialChoiceError& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
  for (std::size_t i = 0; i < kFieldCount; ++i)
    EXPECT_EQ(fields[static_cast<Field>(i)], before[static_cast<Field>(i)]) << kFieldInfo[i].name;
  EXPECT_EQ(ft, "typed");
}

INSTANTIATE_TEST_SUITE_P(Grades, GradeRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> basisTexts(const MaterialBasis& basis) {
  std::vector<std::string> texts;
  for (const MaterialBasis::Line& line : basis.lines) texts.push_back(line.text);
  return texts;
}

// What the book says: each grade with its table and the values as the run
// took them; a value no longer the grade's is marked, however it came to
// differ (typed over, or the grade's row changed with TK).
TEST(MaterialBasis, NamesEachGradeItsTableAndTheEditedFields) {
  FieldTexts fields;
  std::string ft;
  fillFromGrades(gradesOf("C30", "S350"), fields, ft, {}, '.');
  const MaterialGrades grades = gradesOf("C30", "S350", "HRB400");

  const MaterialBasis asFilled = materialBasis(grades, fields, ft, true, '.');
  EXPECT_EQ(basisTexts(asFilled),
            (std::vector<std::string>{
                "混凝土强度等级 C30（GB 50010-2010 表 4.1.4-1、4.1.4-2、4.1.5）：fc=14.3、ft=1.43、Ec=30000 MPa",
                "压型钢板钢材牌号 S350（GB/T 50018-2025 表 4.2.1, 0.6≤t≤2 mm）：fa=300 MPa，为钢材强度设计值 f",
                "钢筋牌号 HRB400（GB 50010-2010 表 4.2.3-1、4.2.5）：fy=360、Es=200000 MPa；本计算书的验算未用钢筋"}));
  EXPECT_TRUE(asFilled.faIsDesignStrength);

  // fc typed over; ft left empty, so the run looks it up from fc = 12,
  // which is no grade's: it is no longer C30's either. "3.0E4" is still
  // C30's Ec. Without the block ft is no value of the run.
  fields[Field::fc] = "12";
  fields[Field::Ec] = "3.0E4";
  fields[Field::fa] = "320";
  const MaterialBasis edited = materialBasis(grades, fields, "", true, '.');
  EXPECT_EQ(edited.lines[0].text,
            "混凝土强度等级 C30（GB 50010-2010 表 4.1.4-1、4.1.4-2、4.1.5）：fc=12（已修改）、ft=—（已修改）、Ec=3.0E4 MPa");
  EXPECT_EQ(edited.lines[1].text,
            "压型钢板钢材牌号 S350（GB/T 50018-2025 表 4.2.1, 0.6≤t≤2 mm）：fa=320（已修改） MPa");
  EXPECT_FALSE(edited.faIsDesignStrength);
  EXPECT_EQ(materialBasis(grades, fields, "", false, '.').lines[0].text,
            "混凝土强度等级 C30（GB 50010-2010 表 4.1.4-1、4.1.4-2、4.1.5）：fc=12（已修改）、Ec=3.0E4 MPa");

  // A deck steel whose rows the run's TK falls outside is said in red.
  fields[Field::TK] = "2.5";
  const MaterialBasis outside = materialBasis(gradesOf("", "S350"), fields, "", false, '.');
  ASSERT_EQ(outside.lines.size(), 1u);
  EXPECT_TRUE(outside.lines[0].fails);
  EXPECT_EQ(outside.lines[0].text,
            "压型钢板钢材牌号 S350：TK=2.5 mm 不在 S350 钢材的厚度范围 0.6～2 mm 内 (GB/T 50018-2025 表 4.2.1)；"
            "fa=320 MPa 按输入");
  EXPECT_TRUE(materialBasis({}, fields, "", true, '.').lines.empty());
}

}  // namespace
}  // namespace deckslab::inputs

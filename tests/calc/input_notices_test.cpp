// Input notices at their boundaries. The base is the window's defaults with
// Is = 100 (the golden sheet), which gives none. The inertia rows use
// TK = 1, where the sample table's script gives the default profile
// 149.0354 cm4/m: notices beyond 447.106 and below 49.678.

#include "calc/input_notices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace deckslab {
namespace {

// The texts laid over the base, and the fields expected to be noticed, in the order inputNotices
// returns them; a field listed twice expects two notices for it.
struct NoticeCase {
  const char* name;
  std::vector<std::pair<Field, const char*>> texts;
  std::vector<Field> noticed;
};

// Lets gtest show a failing case by its name rather than its bytes.
void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

// The paired cases straddle each limit: 447.11 and 447.10 lie on either side of 3 × 149.0354 =
// 447.1062, and 49.68 and 49.67 on either side of 149.0354 / 3 = 49.678. The cases at exactly 50
// and 0.75 give no notice, so values at those limits are not noticed. The last case shows that
// texts which do not parse raise no notice.
const NoticeCase kNoticeCases[] = {
    {"defaults_with_Is_100", {}, {}},
    {"Is_just_over_3_times_the_profile", {{Field::TK, "1"}, {Field::Is, "447.11"}}, {Field::Is}},
    {"Is_just_under_3_times_the_profile", {{Field::TK, "1"}, {Field::Is, "447.10"}}, {}},
    {"Is_just_over_a_third_of_the_profile", {{Field::TK, "1"}, {Field::Is, "49.68"}}, {}},
    {"Is_just_under_a_third_of_the_profile", {{Field::TK, "1"}, {Field::Is, "49.67"}}, {Field::Is}},
    {"Is_typed_in_mm4_per_m", {{Field::Is, "1490400"}}, {Field::Is}},
    {"Is_zero", {{Field::Is, "0"}}, {Field::Is}},
    {"Is_without_a_profile_to_compare", {{Field::TK, "0"}, {Field::Is, "1490400"}}, {Field::TK}},
    {"hc_at_50", {{Field::hc, "50"}}, {}},
    {"hc_below_50", {{Field::hc, "49.9"}}, {Field::hc}},
    {"hc_45_with_hs_40_is_also_shallow", {{Field::hs, "40"}, {Field::hc, "45"}, {Field::Is, "30"}},
     {Field::hc, Field::hc}},
    {"hs_plus_hc_at_90", {{Field::hs, "40"}, {Field::hc, "50"}, {Field::Is, "30"}}, {}},
    {"hs_plus_hc_below_90", {{Field::hs, "39.9"}, {Field::hc, "50"}, {Field::Is, "30"}}, {Field::hc}},
    {"TK_at_0_75", {{Field::TK, "0.75"}}, {}},
    {"TK_below_0_75", {{Field::TK, "0.74"}}, {Field::TK}},
    {"fa_345_a_yield_strength", {{Field::fa, "345"}}, {Field::fa}},
    {"fa_235_with_blanks_and_exponent", {{Field::fa, " 2.35e2 "}}, {Field::fa}},
    {"fa_310_a_design_strength", {{Field::fa, "310"}}, {}},
    {"fa_550", {{Field::fa, "550"}}, {Field::fa}},
    {"fc_30_a_grade", {{Field::fc, "30"}}, {Field::fc}},
    {"fc_14_3_a_design_strength", {{Field::fc, "14.3"}}, {}},
    {"fc_60", {{Field::fc, "60"}}, {Field::fc}},
    {"fc_65_beyond_the_grades_listed", {{Field::fc, "65"}}, {}},
    {"a_field_that_is_not_a_number", {{Field::hc, "x"}, {Field::fa, "abc"}}, {}},
};

class InputNoticesTest : public testing::TestWithParam<NoticeCase> {};

// Is is set to 100 before the case's texts, so the defaults alone give no notice; a case can still
// override Is.
TEST_P(InputNoticesTest, NoticesTheFieldsBeyondTheirBoundary) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  for (const auto& [field, text] : GetParam().texts) texts[field] = text;
  std::vector<Field> noticed;
  // Only the noticed fields are compared, and because vectors are compared element by element,
  // their order counts.
  for (const InputNotice& n : inputNotices(texts, '.')) noticed.push_back(n.field);
  EXPECT_EQ(noticed, GetParam().noticed);
}

// Each instantiation is named after its case, and gtest accepts only letters, digits and
// underscores in these names, hence the underscores.
INSTANTIATE_TEST_SUITE_P(Boundaries, InputNoticesTest, testing::ValuesIn(kNoticeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each text names the field and the value as typed, and says what to check.
TEST(InputNotices, TextsNameFieldValueAndWhatToCheck) {
  FieldTexts texts;
  texts[Field::Is] = "1490400";
  texts[Field::hc] = "45";
  texts[Field::TK] = "0.7";
  texts[Field::fa] = "345";
  texts[Field::fc] = "30";
  const std::vector<InputNotice> notices = inputNotices(texts, '.');
  // Five notices, one each for Is, hc, TK, fa and fc in that order, which the indexes below rely
  // on.
  ASSERT_EQ(notices.size(), 5u);
  EXPECT_EQ(notices[0].text,
            "Is=1490400 cm4/m 与按 B1、B2、B3、hs、TK 的中心线截面算得的 104.32 cm4/m 相差 3 倍以上：请核对 Is，"
            "其单位是 cm4/m（每米宽度）");
  EXPECT_EQ(notices[1].text, "hc=45 mm：压型钢板肋顶以上混凝土厚度小于通常的最小值 50 mm");
  EXPECT_EQ(notices[2].text, "TK=0.7 mm：压型钢板厚度小于组合楼板通常的最小值 0.75 mm");
  // The fa and fc texts are checked only for the typed value and the reference strength they name,
  // not word for word.
  EXPECT_NE(notices[3].text.find("fa=345 MPa"), std::string::npos);
  EXPECT_NE(notices[3].text.find("215 MPa"), std::string::npos);
  EXPECT_NE(notices[4].text.find("fc=30 MPa"), std::string::npos);
  EXPECT_NE(notices[4].text.find("14.3 MPa"), std::string::npos);
}

// Every text that holds a comma must read with ',' as the separator; of these values only TK at
// 0,74 lies below 0.75, so it alone is noticed.
TEST(InputNotices, ReadsWithTheDecimalComma) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  texts[Field::TK] = "0,74";
  texts[Field::L] = "2,4";
  texts[Field::fc] = "11,9";
  texts[Field::Ec] = "28000";
  texts[Field::SDL] = texts[Field::CONS] = "1,5";
  texts[Field::LIVE] = "2,5";
  const std::vector<InputNotice> notices = inputNotices(texts, ',');
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].field, Field::TK);
}

// The sample table's script: YX75-200-600 at 1.0 mm has Is = 149.04 cm4/m.
TEST(InputNotices, CentreLineInertiaOfTheSampleProfile) {
  // Results are matched to four decimals; a zero thickness, or zeros in the first three arguments,
  // give NaN instead of a value.
  EXPECT_NEAR(centreLineInertia(56, 15, 58, 75, 1.0), 149.0354, 0.0001);
  EXPECT_NEAR(centreLineInertia(35, 18, 144, 51, 0.8), 48.4947, 0.0001);  // YX51-250-750
  EXPECT_TRUE(std::isnan(centreLineInertia(56, 15, 58, 75, 0)));
  EXPECT_TRUE(std::isnan(centreLineInertia(0, 0, 0, 75, 1)));
}

}  // namespace
}  // namespace deckslab

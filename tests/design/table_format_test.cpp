// The two formats of a table: aligned text with CJK characters two columns
// wide, and RFC 4180 CSV with the delimiter that goes with the separator.

#include "design/table_format.h"

#include <gtest/gtest.h>

namespace deckslab::design {
namespace {

const std::vector<SpanRow> kRows{
    {"开口型A", "80", {"3.45", {"limit"}}},
    {"B,\"2\"", "100", {std::nullopt, {"construction_deflection", "deck_stress"}}},
};

TEST(TableFormat, TextAlignsWideCharactersAsTwoColumns) {
  // Columns: 型号 is 4 wide, 开口型A 7, B,"2" 6; 板厚hc(mm) 10; 最大跨度(m) 11.
  EXPECT_EQ(formatSpanTable(kRows, TableFormat::Text, '.'),
            "型号     板厚hc(mm)  最大跨度(m)  控制验算\n"
            "开口型A  80          3.45         达到上限\n"
            "B,\"2\"    100         —            施工阶段挠度、压型钢板应力\n");
}

TEST(TableFormat, CsvQuotesWhereNeededAndLeavesNoMaximumEmpty) {
  EXPECT_EQ(formatSpanTable(kRows, TableFormat::Csv, '.'),
            "model,hc,max_span,governing\n"
            "开口型A,80,3.45,limit\n"
            "\"B,\"\"2\"\"\",100,,construction_deflection;deck_stress\n");
}

TEST(TableFormat, CommaSeparatorMakesSemicolonTheDelimiter) {
  const std::vector<LoadRow> rows{{"A;1", "80", "2,5", {"3,1", {"deck_stress", "use_deflection"}}}};
  EXPECT_EQ(formatLoadTable(rows, TableFormat::Csv, ','),
            "model;hc;span;max_live;governing\n"
            "\"A;1\";80;2,5;3,1;\"deck_stress;use_deflection\"\n");
}

TEST(TableFormat, DisplayWidth) {
  EXPECT_EQ(displayWidth(""), 0u);
  EXPECT_EQ(displayWidth("abc"), 3u);
  EXPECT_EQ(displayWidth("压型钢板"), 8u);
  EXPECT_EQ(displayWidth("—"), 1u);
  EXPECT_EQ(displayWidth("ＡＢ"), 4u);  // full-width forms
  EXPECT_EQ(displayWidth("\xE5\x8E"), 1u);  // a cut-off character counts once
}

}  // namespace
}  // namespace deckslab::design

// The first page's parts, as every face lays them out: what each part says,
// a blank for an empty project item, and red where a check fails.

#include "front_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace deckslab::inputs {
namespace {

FrontPage pageOf(FieldTexts fields) {
  ProjectInfo project;
  project[ProjectItem::Designer] = "张三";
  return makeFrontPage(completeInputsFile(fields, project, {"1.2", "1.4"}, '.', "YX75-200-600", "SECTION.TXT"), '.');
}

std::vector<std::string> headings(const std::vector<FrontSection>& sections) {
  std::vector<std::string> names;
  for (const FrontSection& section : sections) names.push_back(section.heading);
  return names;
}

std::vector<std::string> texts(const FrontSection& section) {
  std::vector<std::string> lines;
  for (const FrontParagraph& paragraph : section.paragraphs) lines.push_back(paragraph.text);
  return lines;
}

TEST(FrontPageSections, APassingRunWithoutNotices) {
  FieldTexts fields;
  fields[Field::Is] = "100";
  const FrontPage page = pageOf(fields);
  const auto sections = frontPageSections(page, "2026-12-16");

  EXPECT_EQ(headings(sections), (std::vector<std::string>{"工程信息", "设计依据", "输入参数", "验算结论"}));
  const std::string blank = "________________________";
  EXPECT_EQ(texts(sections[0]), (std::vector<std::string>{"工程名称：" + blank, "工程编号：" + blank, "构件：" + blank,
                                                          "计算：张三", "校核：" + blank, "审核：" + blank,
                                                          "日期：2026-12-16"}));
  EXPECT_EQ(texts(sections[1]), (std::vector<std::string>{"荷载分项系数：γG=1.2, γQ=1.4（GB 50009-2012）",
                                                          "压型钢板型号：YX75-200-600", "截面表文件：SECTION.TXT"}));

  const FrontTable& inputs = *sections[2].table;
  ASSERT_EQ(inputs.rows.size(), kFieldCount);
  EXPECT_EQ(inputs.rows[7].cells, (std::vector<std::string>{"每米压板惯性矩", "Is", "100", "cm4/m"}));
  EXPECT_EQ(inputs.widths.size(), inputs.header.size());

  const FrontSection& conclusions = sections[3];
  ASSERT_EQ(conclusions.table->rows.size(), page.conclusions.rows.size());
  EXPECT_TRUE(std::none_of(conclusions.table->rows.begin(), conclusions.table->rows.end(),
                           [](const FrontTable::Row& row) { return row.fails; }));
  ASSERT_EQ(conclusions.paragraphs.size(), 1u);
  EXPECT_EQ(conclusions.paragraphs[0].text, "结论：全部满足");
  EXPECT_TRUE(conclusions.paragraphs[0].emphasised);
  EXPECT_FALSE(conclusions.paragraphs[0].fails);
}

// hc = 45 fails the deck stress and gives the notice on the depth above the
// ribs; the failed row, the conclusion and nothing else are red.
TEST(FrontPageSections, AFailingRunWithNotices) {
  FieldTexts fields;
  fields[Field::Is] = "100";
  fields[Field::hc] = "45";
  fields[Field::LIVE] = "10";
  const FrontPage page = pageOf(fields);
  const auto sections = frontPageSections(page, "2026-12-16");

  ASSERT_EQ(headings(sections).back(), "输入提示");
  ASSERT_FALSE(page.notices.empty());
  EXPECT_EQ(texts(sections.back()).front(), "提示：" + page.notices.front());

  const FrontSection& conclusions = sections[3];
  std::size_t failedRows = 0;
  for (std::size_t i = 0; i < page.conclusions.rows.size(); ++i) {
    EXPECT_EQ(conclusions.table->rows[i].fails, page.conclusions.rows[i].fails);
    failedRows += page.conclusions.rows[i].fails;
  }
  ASSERT_GT(failedRows, 0u);
  EXPECT_EQ(conclusions.paragraphs.back().text, "结论：" + std::to_string(failedRows) + " 项不满足★★★");
  EXPECT_TRUE(conclusions.paragraphs.back().fails);
  for (const FrontSection& section : sections) {
    if (section.heading == "验算结论") continue;
    for (const FrontParagraph& paragraph : section.paragraphs) EXPECT_FALSE(paragraph.fails) << paragraph.text;
  }
}

// A run that stops: its message in red before the conclusion, which says so.
TEST(FrontPageSections, AStoppedRunSaysWhy) {
  FieldTexts fields;
  fields[Field::L] = "2.4m";
  const auto sections = frontPageSections(pageOf(fields), "2026-12-16");
  const std::vector<FrontParagraph>& paragraphs = sections[3].paragraphs;
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[0].text, "计算中止：'2.4m' is not a valid floating point value.");
  EXPECT_TRUE(paragraphs[0].fails);
  EXPECT_FALSE(paragraphs[0].emphasised);
  EXPECT_TRUE(paragraphs[1].fails);
  EXPECT_TRUE(paragraphs[1].emphasised);
}

}  // namespace
}  // namespace deckslab::inputs

// Files an engineer may really meet: huge, unreadable, vanishing, with very
// long lines. Each load ends as the loader promises, without a hang.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "numeric/errors.h"
#include "profiles/section_table.h"
#include "tests/profiles/section_table_fixture.h"

namespace deckslab {
namespace {

using namespace table_test;
namespace fs = std::filesystem;

// Each line has eight comma-separated fields: the index, a name unique per line, then six numbers,
// ending in CRLF.
std::string numberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::to_string(i) + ",YX75-200-600 n" + std::to_string(i) + ",1.2,178.84,75,56,15,58\r\n";
  return text;
}

TEST_F(SectionTableFile, HundredThousandLinesLoadAndList) {
  // The list returned leaves out the first line's name, so 100000 lines give 99999 names. Sections
  // holds one entry more than SectionCount.
  const std::vector<std::string> list = loadFile(numberedLines(100000));
  EXPECT_EQ(table.SectionCount, 100000);
  EXPECT_EQ(table.Sections.size(), 100001u);
  ASSERT_EQ(list.size(), 99999u);
  EXPECT_EQ(list.back(), "YX75-200-600 n99999");
  // The texts for row 0 come back in this order, not in file order.
  EXPECT_EQ(selectionTexts(table, 0, '.'), (FieldTexts{"56", "15", "58", "75", "1.2", "178.84"}));
}

TEST_F(SectionTableFile, TenMegabytesWithABadLastLineHandsOverEveryName) {
  std::string text = numberedLines(210000);
  // 10u << 20 is 10,485,760 bytes, so the text surely passes ten megabytes before the bad line is
  // added.
  ASSERT_GT(text.size(), 10u << 20);
  // The blank inside "5 8" makes the last numeric field invalid.
  text += "x,last,1.2,178.84,75,56,15,5 8\r\n";
  writeTable(text);
  try {
    load();
    ADD_FAILURE() << "the load did not fail";
  } catch (const TableLoadError& e) {
    EXPECT_STREQ(e.what(), "'5 8' is not a valid floating point value");
    // The error still hands over all 210001 names, and SectionCount counts the failing line as
    // well.
    ASSERT_EQ(e.namesRead().size(), 210001u);  // every name, the failing line's included
    EXPECT_EQ(e.namesRead().back(), "last");
  }
  EXPECT_EQ(table.SectionCount, 210001);
}

TEST_F(SectionTableFile, MegabyteLinesLoad) {
  const std::string longName(1 << 20, 'N');
  std::string manyColumns;
  // Adds 2^19 ",x" fields after the third line's eight, so that line far exceeds the forty-field
  // buffer.
  for (int i = 0; i < (1 << 19); ++i) manyColumns += ",x";
  std::string text = "1,first,1,2,3,4,5,6\n2,";
  text.append(longName).append(",1.2,178.84,75,56,15,58\n3,third,1,2,3,4,5,6").append(manyColumns).append("\n");
  const std::vector<std::string> list = loadFile(text);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], longName);
  EXPECT_EQ(table.Sections[2].B3, 6);
  // Entry 39 is the fortieth field, an "x" from the extra columns.
  EXPECT_EQ(table.FieldBuffer[39], "x");  // fields past the 40th are dropped
}

TEST_F(SectionTableFile, FileRemovedBetweenTwoLoadsLeavesTheFirstLoad) {
  ASSERT_EQ(loadFile("1,first,1,2,3,4,5,6\n2,second,1.2,178.84,75,56,15,58\n"), std::vector<std::string>{"second"});
  // A copy of the rows, taken before the failed load, to show it leaves them unchanged.
  const std::vector<TSECTION> rows = table.Sections;
  fs::remove(directory_ / "SECTION.TXT");
  try {
    load();
    ADD_FAILURE() << "the load did not fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.what(), "Cannot open file \"" + tablePath() + "\". No such file or directory");
  }
  EXPECT_EQ(table.Sections, rows);
  EXPECT_EQ(table.SectionCount, 2);
}

TEST_F(SectionTableFile, UnreadableFileIsAnOpenFailure) {
  // Under root the permission change does not block the open, so the test cannot fail the open.
  if (geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
  writeTable("1,first,1,2,3,4,5,6\n");
  fs::permissions(directory_ / "SECTION.TXT", fs::perms::none);
  try {
    load();
    ADD_FAILURE() << "the load did not fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::FileOpen);
    EXPECT_EQ(e.what(), "Cannot open file \"" + tablePath() + "\". Permission denied");
  }
  // No load succeeded earlier in this test, so the count is still zero.
  EXPECT_EQ(table.SectionCount, 0);
}

}  // namespace
}  // namespace deckslab

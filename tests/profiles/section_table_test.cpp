/*
 * Checks loadSectionTable and the helpers that read what it fills. Each load case compares the row
 * count, the rows, the returned model list and the six field texts of the entry a window shows
 * first. Each failure case first loads a known four-line table, then a bad or unopenable file, and
 * checks exactly which old rows survive. In these tests entry e means row e + 1, because the first
 * line is never listed, and entry -1 means row 0. The fixture supplies the temporary working
 * directory and SECTION.TXT.
 */
#include "profiles/section_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "numeric/errors.h"
#include "tests/profiles/section_table_fixture.h"

namespace deckslab {

// Lets gtest print a row in a failed comparison, in the order the brace rows below list their
// values: Code, Model, TK, Is, hs, B1, B2, B3.
void PrintTo(const TSECTION& row, std::ostream* out) {
  *out << "{\"" << row.Code << "\", \"" << row.Model << "\", " << row.TK << ", " << row.Is << ", " << row.hs
       << ", " << row.B1 << ", " << row.B2 << ", " << row.B3 << "}";
}

namespace {

using namespace std::string_literals;
using namespace deckslab::table_test;
namespace fs = std::filesystem;

// A value-initialised row that every successful load below expects once after its data rows: four
// lines give SectionCount 4 and five rows, and an empty file gives SectionCount 0 and this row
// alone.
const TSECTION kBlank{};

// A valid four-line table, loaded before the cases that reload.
const std::string kPreviousTable =
    "1,YX51-250-750,0.8,48.49,51,35,18,144\n"
    "2,YX76-305-915,1.5,218.59,76,60,25,135\n"
    "3,YX75-200-600,1.2,178.84,75,56,15,58\n"
    "4,YX65-185-555,1,112.65,65,45,15,65\n";
// The rows kPreviousTable loads to, named one by one in the failure cases to show which rows a
// failed reload left untouched.
const TSECTION kPrevious[] = {
    {"1", "YX51-250-750", 0.8, 48.49, 51, 35, 18, 144},
    {"2", "YX76-305-915", 1.5, 218.59, 76, 60, 25, 135},
    {"3", "YX75-200-600", 1.2, 178.84, 75, 56, 15, 58},
    {"4", "YX65-185-555", 1, 112.65, 65, 45, 15, 65},
};
// The first line's model is not listed, so the list holds lines two to four.
const std::vector<std::string> kPreviousList = {"YX76-305-915", "YX75-200-600", "YX65-185-555"};
// Entry 0 shows row 1, the second line, in field order B1 B2 B3 hs TK Is.
const FieldTexts kPreviousFields = {"60", "25", "135", "76", "1.5", "218.59"};

struct LoadCase {
  const char* condition;
  bool afterPreviousTable;
  std::string file;
  // SectionCount counts the file's lines, while rows also holds the blank spare row that follows
  // them.
  int sectionCount;
  std::vector<TSECTION> rows;
  std::vector<std::string> list;
  int firstShown;     // the entry a window shows first: 0, or none (-1) for an empty list
  FieldTexts fields;  // its six numbers as field texts
};

TEST_F(SectionTableFile, LoadFillsTableAndReturnsTheList) {
  // The first case ends lines with \r\n, \n, \r and end of input alike, trims blanks around fields
  // but keeps the one inside a name, and is not failed by text columns past the eighth. The second
  // case reads 075 as 75 and 2.5E1 as 25, writes 0.00005 back as 5E-5, and keeps fifteen
  // significant digits of the long decimal. After the NUL byte nothing is read, so the bad line
  // never fails that load.
  const LoadCase cases[] = {
      {"every line ending, padded fields, extra columns, blank inside a name",
       false,
       " 1 ,\tYX51-250-750 ,0.8,48.49,51,35,18,144,x,y,z,w\r\n"
       "2,YX75-200-600 t=1.2 , 1.2 ,178.84,75,56,15,58\n"
       "3,YX76-305-915,1.5,218.59,76,60,25,135\r"
       "4,YX65-185-555,1,112.65,65,45,15,65",
       4,
       {{"1", "YX51-250-750", 0.8, 48.49, 51, 35, 18, 144},
        {"2", "YX75-200-600 t=1.2", 1.2, 178.84, 75, 56, 15, 58},
        {"3", "YX76-305-915", 1.5, 218.59, 76, 60, 25, 135},
        {"4", "YX65-185-555", 1, 112.65, 65, 45, 15, 65},
        kBlank},
       {"YX75-200-600 t=1.2", "YX76-305-915", "YX65-185-555"},
       0,
       {"56", "15", "58", "75", "1.2", "178.84"}},
      {"one line: nothing listed, its own numbers shown, written as the field shows them",
       false,
       "7,YX51,1.20,0.00005,075,25.123456789012345678,2.5E1,150\n",
       1,
       {{"7", "YX51", 1.2, 0.00005, 75, 25.123456789012345678, 25, 150}, kBlank},
       {},
       -1,
       {"25.1234567890123", "25", "150", "75", "1.2", "5E-5"}},
      {"empty file at start-up", false, "", 0, {kBlank}, {}, -1, {"0", "0", "0", "0", "0", "0"}},
      {"empty file after a longer one shows zeros, not the old first line",
       true,
       "",
       0,
       {kBlank},
       {},
       -1,
       {"0", "0", "0", "0", "0", "0"}},
      {"shorter file after a longer one",
       true,
       "5,A,1,2,3,4,5,6\r\n6,B,6,5,4,3,2,1\r\n",
       2,
       {{"5", "A", 1, 2, 3, 4, 5, 6}, {"6", "B", 6, 5, 4, 3, 2, 1}, kBlank},
       {"B"},
       0,
       {"3", "2", "1", "4", "6", "5"}},
      {"NUL byte ends the text",
       false,
       "5,A,1,2,3,4,5,6\n6,B,6,5,4,3,2,1\n\0" "7,C,bad\n"s,
       2,
       {{"5", "A", 1, 2, 3, 4, 5, 6}, {"6", "B", 6, 5, 4, 3, 2, 1}, kBlank},
       {"B"},
       0,
       {"3", "2", "1", "4", "6", "5"}},
      {"GBK names",
       false,
       "1,\xBF\xAA\xBF\xDA\xD0\xCD" "A,1,2,3,4,5,6\r\n2,\xB1\xD5\xBF\xDA\xD0\xCD" "B,6,5,4,3,2,1\r\n",
       2,
       {{"1", "开口型A", 1, 2, 3, 4, 5, 6}, {"2", "闭口型B", 6, 5, 4, 3, 2, 1}, kBlank},
       {"闭口型B"},
       0,
       {"3", "2", "1", "4", "6", "5"}},
      {"UTF-8 names after a byte-order mark",
       false,
       "\xEF\xBB\xBF" "1,开口型A,1,2,3,4,5,6\n2,闭口型B,6,5,4,3,2,1\n",
       2,
       {{"1", "开口型A", 1, 2, 3, 4, 5, 6}, {"2", "闭口型B", 6, 5, 4, 3, 2, 1}, kBlank},
       {"闭口型B"},
       0,
       {"3", "2", "1", "4", "6", "5"}},
  };
  // The GBK and byte-order-mark cases expect identical UTF-8 rows, so both encodings of a name
  // load alike.
  for (const LoadCase& row : cases) {
    SCOPED_TRACE(row.condition);
    // Each case starts from an empty table, so rows left by the previous case cannot satisfy or
    // spoil its expectations.
    table = SectionTable{};
    // A longer table is loaded first here. The empty-file case then expects SectionCount 0, one
    // blank row and zero texts, which shows that the old rows are dropped and not merely hidden.
    if (row.afterPreviousTable) loadFile(kPreviousTable);

    std::vector<std::string> list;
    ASSERT_NO_THROW(list = loadFile(row.file));

    EXPECT_EQ(table.SectionCount, row.sectionCount);
    EXPECT_EQ(table.Sections, row.rows);
    EXPECT_EQ(list, row.list);
    // firstShown -1 selects row 0 itself, so a one-line table shows its own numbers and an empty
    // one shows the spare row's zeros.
    EXPECT_EQ(selectionTexts(table, row.firstShown, '.'), row.fields);
  }
}

// How each failure case prepares SECTION.TXT before the reload; only Written puts bytes in it.
enum class FileState { Written, Missing, Directory, Fifo, Sparse4Gb };

struct FailureCase {
  const char* condition;
  FileState state;
  std::string file;
  ErrorKind kind;
  std::string message;  // "{path}" stands for the table's absolute path
  // After a parse failure this holds the new file's line count; after an open failure it stays at
  // the old 4.
  int sectionCount;
  // As the cases expect, the rows are resized to that count plus the spare row before parsing, and
  // each row reached is overwritten field by field up to the bad one.
  std::vector<TSECTION> rows;
  std::vector<std::string> namesRead;  // handed over with the error; none for an open failure
};

// Replaces only the first "{path}", six characters long, with the path; a message without it comes
// back unchanged.
std::string withPath(std::string message, const std::string& path) {
  const std::size_t at = message.find("{path}");
  if (at != std::string::npos) message.replace(at, 6, path);
  return message;
}

// Each case reloads after kPreviousTable: the failing load leaves the rows
// that it did not reach as they were.
TEST_F(SectionTableFile, FailedLoadLeavesExactState) {
  // Traced through the first parse case: three lines give SectionCount 3 and four rows. Row 0 is
  // all new. Row 1 gets Code 12, Model N2 and TK 0.9, then ' bad ' stops the load, so its Is, hs,
  // B1, B2 and B3 keep the old second line, and rows 2 and 3 are untouched. namesRead holds every
  // model reached, the first line's and the failing line's included. The empty last line counts as
  // a line, gets an empty code and name, and fails at TK.
  const FailureCase cases[] = {
      {"missing file", FileState::Missing, "", ErrorKind::FileOpen,
       "Cannot open file \"{path}\". No such file or directory", 4,
       {kPrevious[0], kPrevious[1], kPrevious[2], kPrevious[3], kBlank}, {}},
      {"directory in place of the file", FileState::Directory, "", ErrorKind::FileOpen,
       "Cannot open file \"{path}\". Is a directory", 4,
       {kPrevious[0], kPrevious[1], kPrevious[2], kPrevious[3], kBlank}, {}},
      // A FIFO would block the load until a writer came; a sparse file would
      // be read until memory ran out.
      {"FIFO in place of the file", FileState::Fifo, "", ErrorKind::FileOpen,
       "Cannot open file \"{path}\". 这是管道（FIFO），不是普通文件", 4,
       {kPrevious[0], kPrevious[1], kPrevious[2], kPrevious[3], kBlank}, {}},
      {"sparse file of 4 GB", FileState::Sparse4Gb, "", ErrorKind::FileOpen,
       "Cannot open file \"{path}\". 文件有 4294967296 字节，型材表文件不会超过 67108864 字节", 4,
       {kPrevious[0], kPrevious[1], kPrevious[2], kPrevious[3], kBlank}, {}},
      {"bad number in line 2, column Is",
       FileState::Written,
       "11,N1,1.2,178.84,75,56,15,58\n12,N2,0.9, bad ,65,40,20,65\n13,N3,0.8,48.49,51,35,18,144\n",
       ErrorKind::Convert,
       "'bad' is not a valid floating point value",
       3,
       {{"11", "N1", 1.2, 178.84, 75, 56, 15, 58},
        {"12", "N2", 0.9, 218.59, 76, 60, 25, 135},
        kPrevious[2],
        kPrevious[3]},
       {"N1", "N2"}},
      {"line of seven fields",
       FileState::Written,
       "21,N1,0.7,40,50,30,20\n22,N2,1,2,3,4,5,6\n",
       ErrorKind::Convert,
       "'' is not a valid floating point value",
       2,
       {{"21", "N1", 0.7, 40, 50, 30, 20, 144}, kPrevious[1], kPrevious[2]},
       {"N1"}},
      {"empty last line",
       FileState::Written,
       "31,N1,1,2,3,4,5,6\n32,N2,6,5,4,3,2,1\n\n",
       ErrorKind::Convert,
       "'' is not a valid floating point value",
       3,
       {{"31", "N1", 1, 2, 3, 4, 5, 6}, {"32", "N2", 6, 5, 4, 3, 2, 1}, {"", "", 1.2, 178.84, 75, 56, 15, 58},
        kPrevious[3]},
       {"N1", "N2", ""}},
      {"number beyond double, column hs",
       FileState::Written,
       "41,N1,1,2,1e400,4,5,6\n",
       ErrorKind::Overflow,
       "Floating point overflow",
       1,
       {{"41", "N1", 1, 2, 51, 35, 18, 144}, kPrevious[1]},
       {"N1"}},
      {"longer file, bad last line: rows the resize added stay blank",
       FileState::Written,
       "1,N1,1,1,1,1,1,1\n2,N2,2,2,2,2,2,2\n3,N3,3,3,3,3,3,3\n4,N4,4,4,4,4,4,4\n5,N5,5,5,5,5,5,5\n6,N6,x\n",
       ErrorKind::Convert,
       "'x' is not a valid floating point value",
       6,
       {{"1", "N1", 1, 1, 1, 1, 1, 1},
        {"2", "N2", 2, 2, 2, 2, 2, 2},
        {"3", "N3", 3, 3, 3, 3, 3, 3},
        {"4", "N4", 4, 4, 4, 4, 4, 4},
        {"5", "N5", 5, 5, 5, 5, 5, 5},
        {"6", "N6", 0, 0, 0, 0, 0, 0},
        kBlank},
       {"N1", "N2", "N3", "N4", "N5", "N6"}},
  };
  for (const FailureCase& row : cases) {
    SCOPED_TRACE(row.condition);
    table = SectionTable{};
    fs::remove(directory_ / "SECTION.TXT");  // an earlier case may have left a directory
    // Every case starts from the same four-line table; the ASSERT stops the test if that load
    // fails, since the expected rows rest on kPrevious.
    ASSERT_EQ(loadFile(kPreviousTable), kPreviousList);

    fs::remove(directory_ / "SECTION.TXT");
    if (row.state == FileState::Written) writeTable(row.file);
    if (row.state == FileState::Directory) fs::create_directory(directory_ / "SECTION.TXT");
    if (row.state == FileState::Fifo) {
      // The relative name works because the fixture made the temporary directory the working
      // directory.
      ASSERT_EQ(mkfifo("SECTION.TXT", 0600), 0);
    }
    if (row.state == FileState::Sparse4Gb) {
      writeTable("");
      // 4 << 30 is 4294967296 bytes, the size the expected message states; resizing an empty file
      // writes no data.
      fs::resize_file(directory_ / "SECTION.TXT", std::uintmax_t{4} << 30);
    }
    alarm(60);  // a load that blocks fails here rather than hanging the suite

    try {
      load();
      ADD_FAILURE() << "the load did not fail";
    } catch (const TableLoadError& error) {
      EXPECT_EQ(row.state, FileState::Written);
      EXPECT_EQ(error.kind(), row.kind);
      EXPECT_EQ(error.what(), withPath(row.message, tablePath()));
      EXPECT_EQ(error.namesRead(), row.namesRead);
    } catch (const Error& error) {
      EXPECT_NE(row.state, FileState::Written);
      EXPECT_EQ(error.kind(), row.kind);
      EXPECT_EQ(error.what(), withPath(row.message, tablePath()));
    }

    // Cancels the alarm once the load has returned, so it cannot fire during a later case.
    alarm(0);
    EXPECT_EQ(table.SectionCount, row.sectionCount);
    EXPECT_EQ(table.Sections, row.rows);
  }
}

// After a failed reload of a shorter file a window's list still offers the
// old entries; a row past the table's end has no texts, a row that remains
// gives what it holds now.
TEST_F(SectionTableFile, SelectionAfterFailedShorterReload) {
  loadFile(kPreviousTable);
  writeTable("1,N1,1,2,3,4,5,6\n2,N2,0.9,bad\n");
  EXPECT_THROW(load(), Error);
  ASSERT_EQ(table.Sections.size(), 3u);

  struct Choice {
    int entry;
    std::optional<FieldTexts> fields;
  };
  const Choice choices[] = {
      {2, std::nullopt},                                // row 3 is gone
      {1, FieldTexts{"56", "15", "58", "75", "1.2", "178.84"}},  // row 2 still holds the old third line
      {0, FieldTexts{"60", "25", "135", "76", "0.9", "218.59"}},  // row 1: new TK, the rest of the old second line
  };
  for (const Choice& choice : choices) {
    SCOPED_TRACE("entry " + std::to_string(choice.entry));
    EXPECT_EQ(selectionTexts(table, choice.entry, '.'), choice.fields);
  }
  // The failing line's name is written before its bad number stops the load.
  EXPECT_EQ(table.Sections[1].Model, "N2");
}

// Entry e copies row e + 1 and entry -1 copies row 0. An entry whose row lies past the end, or one
// below -1, gives none, and so does INT_MAX, whose next row would not fit in int. With ',' the
// separator replaces the point, so 1.2 becomes 1,2.
TEST(SelectionTexts, CopiesRowAfterChosenEntryInFieldOrder) {
  SectionTable table;
  table.Sections = {{"0", "first", 0.8, 48.49, 51, 35, 18, 144}, {"1", "second", 1.2, 178.84, 75, 56, 15, 58}};

  EXPECT_EQ(selectionTexts(table, 0, '.'), (FieldTexts{"56", "15", "58", "75", "1.2", "178.84"}));
  EXPECT_EQ(selectionTexts(table, -1, '.'), (FieldTexts{"35", "18", "144", "51", "0.8", "48.49"}));
  EXPECT_EQ(selectionTexts(table, 0, ','), (FieldTexts{"56", "15", "58", "75", "1,2", "178,84"}));
  EXPECT_EQ(selectionTexts(table, 1, '.'), std::nullopt);
  EXPECT_EQ(selectionTexts(table, INT_MAX, '.'), std::nullopt);
  EXPECT_EQ(selectionTexts(table, -2, '.'), std::nullopt);
  EXPECT_EQ(selectionTexts(SectionTable{}, -1, '.'), std::nullopt);
}

// Columns 9 and 10 are the deck's m and k where they hold numbers; anything
// else there leaves them out and the load goes on, as it always did.
TEST(ShearBondColumns, ReadWhereTheyAreNumbersAndNeverFailTheLoad) {
  // Four lines give a list of three. Row 2 has only m, so its k stays out. Row 3 holds n/a and
  // 1e999, neither of which is read, and the overflow does not fail the load.
  const std::vector<std::string_view> lines = {"0,first,1.2,178.84,75,56,15,58", "1,mk,1.2,178.84,75,56,15,58,184,0.053",
                                               "2,m only,1.2,178.84,75,56,15,58,184", "3,text,1.2,178.84,75,56,15,58,n/a,1e999"};
  SectionTable table;
  ASSERT_EQ(loadTableLines(lines, table).size(), 3u);
  EXPECT_EQ(table.Sections[0].m, std::nullopt);
  EXPECT_EQ(table.Sections[1].m, 184);
  EXPECT_EQ(table.Sections[1].k, 0.053);
  using Texts = std::optional<std::array<std::string, 2>>;
  // Same entry-to-row mapping as selectionTexts: entry 0 is row 1, entry 3 the blank spare row,
  // entry 4 past the end.
  EXPECT_EQ(shearBondTexts(table, 0, ','), (Texts{{"184", "0,053"}}));
  EXPECT_EQ(shearBondTexts(table, 1, '.'), (Texts{{"184", ""}}));
  EXPECT_EQ(shearBondTexts(table, 2, '.'), (Texts{{"", ""}}));
  EXPECT_EQ(shearBondTexts(table, 3, '.'), (Texts{{"", ""}}));  // the blank spare row
  EXPECT_EQ(shearBondTexts(table, 4, '.'), std::nullopt);
}

// Columns 11 to 13, the effective section, follow the same rule. A row gives
// them without m and k by a text in columns 9 and 10 that is no number: the
// splitter never yields an empty column (",," starts a field with ",").
TEST(EffectiveSectionColumns, ReadWhereTheyAreNumbersAndNeverFailTheLoad) {
  // Each column is judged alone. Row 2's dashes leave m out while its effective section is still
  // read, and row 3's x leaves only WefHogging out while WefSagging is 24.1.
  const std::vector<std::string_view> lines = {
      "0,first,1.2,178.84,75,56,15,58",
      "1,all,0.8,119.23,75,56,15,58,184,0.053,101.5,24.1,22.8",
      "2,no m k,0.8,119.23,75,56,15,58,-,-,101.5,24.1,22.8",
      "3,bad hogging,0.8,119.23,75,56,15,58,184,0.053,101.5,24.1,x",
  };
  SectionTable table;
  ASSERT_EQ(loadTableLines(lines, table).size(), 3u);
  EXPECT_EQ(table.Sections[0].Ief, std::nullopt);
  EXPECT_EQ(table.Sections[0].WefHogging, std::nullopt);
  EXPECT_EQ(table.Sections[1].Ief, 101.5);
  EXPECT_EQ(table.Sections[1].WefSagging, 24.1);
  EXPECT_EQ(table.Sections[1].WefHogging, 22.8);
  EXPECT_EQ(table.Sections[2].m, std::nullopt);
  EXPECT_EQ(table.Sections[2].Ief, 101.5);
  EXPECT_EQ(table.Sections[3].WefSagging, 24.1);
  EXPECT_EQ(table.Sections[3].WefHogging, std::nullopt);
}

struct NumberTextCase {
  double value;
  char separator;
  const char* text;
};

TEST(SelectionTexts, WritesFifteenDigitGeneralFormat) {
  // Fifteen significant digits in general form. Exponent form, with a capital E and no padding, is
  // used once the exponent is below -4 or at least 15. So 0.0001 stays plain while 0.00001 is
  // 1E-5, and 1234567890123456 rounds to 1.23456789012346E15.
  const NumberTextCase cases[] = {
      {1.2, '.', "1.2"},
      {75, '.', "75"},
      {100, '.', "100"},
      {0.5, '.', "0.5"},
      {1.0 / 3, '.', "0.333333333333333"},
      {0.0001, '.', "0.0001"},
      {0.00001, '.', "1E-5"},
      {0.000025, '.', "2.5E-5"},
      {123456789012345, '.', "123456789012345"},
      {1e15, '.', "1E15"},
      {1234567890123456, '.', "1.23456789012346E15"},
      {-2.5, '.', "-2.5"},
      {0, '.', "0"},
      {0.000025, ',', "2,5E-5"},
      {1.0 / 3, ',', "0,333333333333333"},
  };
  for (const NumberTextCase& row : cases) {
    SCOPED_TRACE(std::string("text=") + row.text);
    SectionTable table;
    // Two rows, because entry 0 shows row 1; B1 is the first of the six texts.
    table.Sections.resize(2);
    table.Sections[1].B1 = row.value;
    const auto texts = selectionTexts(table, 0, row.separator);
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ((*texts)[0], row.text);
  }
}

// The example table must load, list every line but the first, and hold what
// its names promise: YX{hs}-{pitch}-{3 pitches} with pitch = 2*B1 + 2*B2 + B3.
TEST(ExampleTable, LoadsAndMatchesItsDesignations) {
  SectionTable table;
  std::vector<std::string> list;
  // DECKSLAB_SOURCE_DIR locates the source tree, so the example table is read from there and not
  // from the working directory.
  ASSERT_NO_THROW(list = loadSectionTable(fs::path(DECKSLAB_SOURCE_DIR) / "examples" / "SECTION.TXT", table));

  ASSERT_GE(table.SectionCount, 2);
  // Every line but the first is listed, so the list is one shorter than SectionCount.
  EXPECT_EQ(list.size(), static_cast<std::size_t>(table.SectionCount - 1));
  for (int i = 0; i < table.SectionCount; ++i) {
    const TSECTION& row = table.Sections[i];
    SCOPED_TRACE(row.Model);
    // The pitch is truncated to int. For YX75-200-600, B1 56, B2 15 and B3 58 give 2*56 + 2*15 +
    // 58 = 200, and three pitches are 600.
    const int pitch = static_cast<int>(2 * row.B1 + 2 * row.B2 + row.B3);
    const std::string designation = "YX" + std::to_string(static_cast<int>(row.hs)) + "-" + std::to_string(pitch) +
                                    "-" + std::to_string(3 * pitch);
    // rfind from position 0 returns 0 only when the name starts with the prefix; the unlisted
    // first line is checked too.
    EXPECT_EQ(row.Model.rfind("开口型" + designation, 0), 0u);
    EXPECT_GT(row.Is, 0);
  }
}

// Is of YX75-200-600, 1.0 mm, worked by hand segment by segment (parallel
// axes): centroid 31.2301 mm below the top, 298071 mm4 per 200 mm pitch,
// 149.04 cm4 per metre.
TEST(ExampleTable, InertiaMatchesHandCalculation) {
  SectionTable table;
  loadSectionTable(fs::path(DECKSLAB_SOURCE_DIR) / "examples" / "SECTION.TXT", table);
  // Keeps the test from passing unchecked when no row has this exact name.
  bool found = false;
  for (const TSECTION& row : table.Sections) {
    if (row.Model == "开口型YX75-200-600 t=1.0") {
      found = true;
      // 298071 mm4 per 200 mm is 298071 * 1000 / 200 = 1490355 mm4 per metre, or 149.0355 cm4,
      // which is within 0.005 of 149.04.
      EXPECT_NEAR(row.Is, 149.04, 0.005);
      EXPECT_EQ(row.TK, 1.0);
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace deckslab

/*
 * Finds every problem in a profile table that the window's load would meet, but goes on past the
 * first one. checkSectionTableBytes decodes and splits the text with the load's own helpers and
 * runs loadTableLines on a scratch SectionTable to get the verdict, the message and the model
 * count. It then hands each line to checkLine, which splits the line with SplitFields and records
 * a blank line, full-width commas, a header row, number columns that fail to convert and missing
 * fields. describeProblem turns one problem into a sentence by way of columnName and whatIsWrong.
 */
#include "profiles/table_check.h"

#include <algorithm>

#include "numeric/errors.h"
#include "numeric/field_text.h"
#include "profiles/section_table.h"

namespace deckslab {
namespace {

constexpr std::size_t kColumns = 8;
constexpr std::size_t kFirstNumberColumn = 3;
constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";  // U+FF0C in UTF-8

enum class Conversion { Number, NotANumber, BeyondDouble };

// The load's conversion of a number column: parse, then store as a double.
// Reading fails only as a conversion, storing only as an overflow.
Conversion convert(const std::string& text) {
  // Goes through store just as the load does, so a text such as "1e400", which parses but
  // overflows, is told apart by ErrorKind::Overflow; any other Error counts as not a number.
  try {
    store(parseFieldText(text, kTableDecimalSeparator));
    return Conversion::Number;
  } catch (const Error& e) {
    return e.kind() == ErrorKind::Overflow ? Conversion::BeyondDouble : Conversion::NotANumber;
  }
}

bool isBlank(std::string_view line) {
  // Bytes 0..32 are the ones SplitFields trims, so such a line holds no field text; an empty line
  // is blank too.
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The present number columns: all text, none a number.
bool isHeader(const FieldBufferArray& fields, std::size_t fieldCount) {
  const std::size_t last = std::min(fieldCount, kColumns);
  // With fewer than three fields there is no number column to judge, so the line is no header;
  // columns past 8 are ignored, e.g. ten fields check only columns 3..8.
  if (last < kFirstNumberColumn) return false;
  for (std::size_t column = kFirstNumberColumn; column <= last; ++column) {
    const std::string& text = fields[column - 1];
    // An empty column, or one that converts (even to an overflow), rules out a header.
    if (text.empty() || convert(text) != Conversion::NotANumber) return false;
  }
  return true;
}

void checkLine(std::string_view line, std::size_t lineNumber, std::vector<TableProblem>& problems) {
  if (isBlank(line)) {
    problems.push_back({lineNumber, 1, TableProblemKind::EmptyLine, "", 0});
    return;
  }
  FieldBufferArray fields;
  SplitFields(line, fields);
  // countFields stops at 40, as the buffer does, so column - 1 always indexes inside fields.
  const std::size_t fieldCount = countFields(line);
  std::vector<TableProblem> found;
  for (std::size_t column = 1; column <= fieldCount; ++column) {
    if (fields[column - 1].find(kFullWidthComma) != std::string::npos)
      found.push_back({lineNumber, column, TableProblemKind::FullWidthComma, fields[column - 1], 0});
  }
  const std::size_t lastPresent = std::min(fieldCount, kColumns);
  // A header produces one HeaderLine at column 3 in place of a NotANumber for each of its columns.
  if (isHeader(fields, fieldCount)) {
    found.push_back({lineNumber, kFirstNumberColumn, TableProblemKind::HeaderLine, fields[kFirstNumberColumn - 1], 0});
  } else {
    for (std::size_t column = kFirstNumberColumn; column <= lastPresent; ++column) {
      const Conversion c = convert(fields[column - 1]);
      if (c == Conversion::Number) continue;
      const auto kind = c == Conversion::NotANumber ? TableProblemKind::NotANumber : TableProblemKind::BeyondDouble;
      found.push_back({lineNumber, column, kind, fields[column - 1], 0});
    }
  }
  // Points at the first absent column: a line of 5 fields gives column 6, with fields = 5.
  if (fieldCount < kColumns)
    found.push_back({lineNumber, fieldCount + 1, TableProblemKind::FewerThanEight, "", fieldCount});
  // stable_sort keeps a full-width-comma entry ahead of a number problem in the same column,
  // because it was pushed first.
  std::stable_sort(found.begin(), found.end(),
                   [](const TableProblem& a, const TableProblem& b) { return a.column < b.column; });
  problems.insert(problems.end(), found.begin(), found.end());
}

}  // namespace

namespace {

std::string_view columnName(std::size_t column) {
  static constexpr std::string_view kNames[] = {"Code", "Model", "TK", "Is", "hs", "B1", "B2", "B3"};
  // Columns 9 to 40 have no name, so describeProblem leaves out the parenthesis.
  return column >= 1 && column <= kColumns ? kNames[column - 1] : std::string_view();
}

std::string whatIsWrong(const TableProblem& p) {
  switch (p.kind) {
    case TableProblemKind::EmptyLine:
      return "an empty line; every line must be a model";
    case TableProblemKind::HeaderLine:
      return "a header line ('" + p.text +
             "', ...): columns 3 to 8 hold no number; the first line is read like every other, so it must be a "
             "model too";
    case TableProblemKind::FewerThanEight:
      return "only " + std::to_string(p.fields) + " field" + (p.fields == 1 ? "" : "s") +
             ", eight are needed: Code,Model,TK,Is,hs,B1,B2,B3";
    case TableProblemKind::NotANumber:
      return "'" + p.text + "' is not a number";
    case TableProblemKind::BeyondDouble:
      return "'" + p.text + "' is beyond the range of a double-precision number";
    case TableProblemKind::FullWidthComma:
      return "a full-width comma '，' in '" + p.text + "'; fields are separated by ','";
  }
  return {};
}

}  // namespace

std::string describeProblem(const TableProblem& p) {
  std::string text = "line " + std::to_string(p.line);
  // An empty line has no column, so only its number is given.
  if (p.kind != TableProblemKind::EmptyLine) {
    text += ", column " + std::to_string(p.column);
    if (const std::string_view name = columnName(p.column); !name.empty()) text += " (" + std::string(name) + ")";
  }
  return text + ": " + whatIsWrong(p);
}

bool stopsTheLoad(TableProblemKind kind) { return kind != TableProblemKind::FullWidthComma; }

TableCheck checkSectionTableBytes(std::string_view bytes) {
  const std::string text = tableText(bytes);
  const std::vector<std::string_view> lines = tableLines(text);
  TableCheck check;
  SectionTable table;
  try {
    // The scratch table is thrown away and only the list size is kept; a failed load does not stop
    // the line checks below.
    check.listedModels = loadTableLines(lines, table).size();
    check.loads = true;
  } catch (const Error& e) {
    check.loadError = e.message();
  }
  for (std::size_t i = 0; i < lines.size(); ++i) checkLine(lines[i], i + 1, check.problems);
  return check;
}

// The open failure from readTableFile is not caught here, so it reaches the caller unchanged.
TableCheck checkSectionTable(const std::filesystem::path& file) {
  return checkSectionTableBytes(readTableFile(file));
}

}  // namespace deckslab

#pragma once
// The span and load tables as text for a terminal or the report area, or as
// CSV for a spreadsheet.
//
// Text: Chinese headings and check names, columns aligned for a fixed-width
// font in which a CJK character takes two columns, "—" where nothing passes.
// CSV (RFC 4180): a header row of keys, then one row per table row; cells
// quoted where they hold the delimiter, a quote or a line break; governing
// keys joined by ";". The delimiter is "," -- or ";" when the decimal
// separator is ",", as spreadsheets in those locales expect. Lines end in
// "\n".

#include <string>
#include <string_view>
#include <vector>

#include "design/table_search.h"

namespace deckslab::design {

enum class TableFormat { Text, Csv };

std::string formatSpanTable(const std::vector<SpanRow>& rows, TableFormat format, char decimalSeparator);
std::string formatLoadTable(const std::vector<LoadRow>& rows, TableFormat format, char decimalSeparator);

// The CSV delimiter that goes with a decimal separator.
char csvDelimiter(char decimalSeparator);
// One CSV record and its line end.
void appendCsvRecord(std::string& out, const std::vector<std::string>& cells, char delimiter);

// Columns a UTF-8 text takes in a terminal: two for each East Asian wide or
// full-width character, one for every other character.
std::size_t displayWidth(std::string_view utf8);

// The Chinese name of a check key ("use_deflection" -> "使用阶段挠度",
// "longitudinal_shear_unchecked" -> "纵向剪切未验算：缺 m、k"), or the key
// itself for an unknown one.
std::string_view checkName(std::string_view key);

}  // namespace deckslab::design

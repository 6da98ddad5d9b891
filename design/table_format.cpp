/*
 * Turns the span and load searches' rows into one string: either a text table with Chinese
 * headings and aligned columns, or CSV records. formatSpanTable and formatLoadTable build a Table
 * of string cells, with a heading row first, and hand it to formatted, which picks alignedText or
 * csvText by format. maximumText and governingText fill the last two cells, and they differ by
 * format in placeholder, separator and naming. displayWidth measures cells for the alignment.
 * checkName maps a key to its name by searching kChecks, then the unchecked-check names, then the
 * search-end names.
 */
#include "design/table_format.h"

#include <algorithm>
#include <array>
#include <utility>

#include "calc/check_run.h"

namespace deckslab::design {
namespace {

constexpr std::string_view kNothingPasses = "—";

// What governs a search besides the checks (table_search.h).
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSearchEndNames{{
    {kLimitKey, "达到上限"},
    {kErrorKey, "计算出错"},
}};

// East Asian wide and full-width ranges: Hangul Jamo, CJK radicals through Yi,
// Hangul syllables, CJK compatibility ideographs and forms, full-width forms,
// and the supplementary ideographic planes.
bool isWide(char32_t c) {
  // One code point inside the second range, 0x303F, is excluded and counts as one column.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Text tables show each key's Chinese name through checkName, while CSV keeps the raw key. An
// empty key list gives an empty string.
std::string joined(const std::vector<std::string>& keys, std::string_view separator, bool chineseNames) {
  std::string out;
  for (const std::string& key : keys) {
    if (!out.empty()) out += separator;
    out += chineseNames ? checkName(key) : key;
  }
  return out;
}

// The names of the checks left unchecked, kept for the views checkName hands out.
const std::array<std::string, kCheckCount>& uncheckedNames() {
  // Built once, on the first call, and held in a static, so the string_views that checkName
  // returns into it stay valid. It is indexed by the check's enum value.
  static const std::array<std::string, kCheckCount> names = [] {
    std::array<std::string, kCheckCount> n;
    for (const CheckInfo& c : kChecks) n[static_cast<std::size_t>(c.check)] = uncheckedName(c.check);
    return n;
  }();
  return names;
}

using Table = std::vector<std::vector<std::string>>;

// Pads every column but the last to its widest cell, two blanks between columns.
std::string alignedText(const Table& table) {
  std::vector<std::size_t> widths;
  for (const auto& row : table)
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Rows may differ in length. widths grows to the longest row seen so far, and each column's
      // width is the widest display width among its cells.
      widths.resize(std::max(widths.size(), row.size()));
      widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
  std::string out;
  for (const auto& row : table) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // The last cell of a row gets no padding, so no line ends in blanks. With widths {4, 6}, a
      // cell "ab" in column 0 is followed by 4 - 2 + 2 = 4 blanks.
      if (c + 1 < row.size()) line.append(widths[c] - displayWidth(row[c]) + 2, ' ');
    }
    out += line + '\n';
  }
  return out;
}

std::string csvText(const Table& table, char decimalSeparator) {
  std::string out;
  for (const auto& row : table) appendCsvRecord(out, row, csvDelimiter(decimalSeparator));
  return out;
}

std::string maximumText(const GridMaximum& m, TableFormat format) {
  // With no value, the text table shows kNothingPasses and CSV shows an empty cell.
  return m.value ? *m.value : format == TableFormat::Text ? std::string(kNothingPasses) : std::string();
}

std::string governingText(const GridMaximum& m, TableFormat format) {
  return format == TableFormat::Text ? joined(m.governing, "、", true) : joined(m.governing, ";", false);
}

std::string formatted(const Table& table, TableFormat format, char decimalSeparator) {
  return format == TableFormat::Text ? alignedText(table) : csvText(table, decimalSeparator);
}

}  // namespace

char csvDelimiter(char decimalSeparator) { return decimalSeparator == ',' ? ';' : ','; }

void appendCsvRecord(std::string& out, const std::vector<std::string>& cells, char delimiter) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += delimiter;
    const std::string& cell = cells[i];
    // One pass over the cell: find_first_of searched the four bytes once per byte of the cell.
    const bool plain = std::none_of(cell.begin(), cell.end(),
                                    [delimiter](char c) { return c == delimiter || c == '"' || c == '\r' || c == '\n'; });
    if (plain) {
      out += cell;
      continue;
    }
    // A quoted cell doubles each quote inside it, so a"b is written as "a""b".
    out += '"';
    for (char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += '\n';
}

std::size_t displayWidth(std::string_view utf8) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte alone. A stray continuation byte (0x80 to 0xBF) counts
    // as a one-byte character, so the scan always advances.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // This keeps only the lead byte's payload bits: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    // The bound on i + k stops at the end of the text when the last sequence is cut short. That
    // character is still counted once.
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    width += isWide(c) ? 2 : 1;
    i += length;
  }
  return width;
}

std::string_view checkName(std::string_view key) {
  for (const CheckInfo& c : kChecks)
    if (c.key == key) return c.name;
  // An unchecked key is matched only for a check whose missingInputs list is non-empty.
  for (const CheckInfo& c : kChecks)
    if (!missingInputs(c.check).empty() && uncheckedKey(c.check) == key) return uncheckedNames()[static_cast<std::size_t>(c.check)];
  for (const auto& [k, name] : kSearchEndNames)
    if (k == key) return name;
  // An unknown key comes back unchanged, so the returned view may point into the caller's own
  // string.
  return key;
}

std::string formatSpanTable(const std::vector<SpanRow>& rows, TableFormat format, char decimalSeparator) {
  Table table{format == TableFormat::Text
                  ? std::vector<std::string>{"型号", "板厚hc(mm)", "最大跨度(m)", "控制验算"}
                  : std::vector<std::string>{"model", "hc", "max_span", "governing"}};
  for (const SpanRow& r : rows)
    table.push_back({r.model, r.hc, maximumText(r.maxSpan, format), governingText(r.maxSpan, format)});
  return formatted(table, format, decimalSeparator);
}

std::string formatLoadTable(const std::vector<LoadRow>& rows, TableFormat format, char decimalSeparator) {
  Table table{format == TableFormat::Text
                  ? std::vector<std::string>{"型号", "板厚hc(mm)", "跨度(m)", "最大活荷载(kN/m2)", "控制验算"}
                  : std::vector<std::string>{"model", "hc", "span", "max_live", "governing"}};
  for (const LoadRow& r : rows)
    table.push_back({r.model, r.hc, r.span, maximumText(r.maxLive, format), governingText(r.maxLive, format)});
  return formatted(table, format, decimalSeparator);
}

}  // namespace deckslab::design

#include "profiles/section_table.h"

#include <cerrno>
#include <iterator>
#include <system_error>

#include "numeric/errors.h"
#include "numeric/extended_arithmetic.h"
#include "numeric/field_text.h"
#include "files/input_file.h"
#include "profiles/table_encoding.h"

namespace deckslab {
namespace {

// The system's description of an error, without the trailing blanks, control
// characters and full stops some systems end it with: the message adds its own
// punctuation and the error box its own full stop.
std::string systemReason(int errorNumber) {
  std::string reason = std::generic_category().message(errorNumber);
  while (!reason.empty() && (static_cast<unsigned char>(reason.back()) <= 32 || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

[[noreturn]] void throwOpenFailure(const std::filesystem::path& file, const std::string& reason) {
  std::error_code ignored;
  std::filesystem::path shown = std::filesystem::absolute(file, ignored);
  if (shown.empty()) shown = file;
  throw Error(ErrorKind::FileOpen, "Cannot open file \"" + shown.string() + "\". " + reason);
}

[[noreturn]] void throwOpenFailure(const std::filesystem::path& file, int errorNumber) {
  throwOpenFailure(file, systemReason(errorNumber));
}

}  // namespace

// Any failure, in opening or in reading, is an open failure: the system's
// ones (a folder fails with EISDIR) in its own words, a file that is no
// regular one or is larger than any table in the reader's.
std::string readTableFile(const std::filesystem::path& file) {
  try {
    return files::readInputFile(file.string(), files::kMaxTableFileBytes, "型材表文件");
  } catch (const files::InputFileError& e) {
    if (e.errorNumber() != 0) throwOpenFailure(file, e.errorNumber());
    throwOpenFailure(file, e.reason());
  }
}

// A NUL byte ends the text.
std::string tableText(std::string_view bytes) { return decodeTableText(bytes.substr(0, bytes.find('\0'))); }

// An empty text has no lines and "a\n\n" has two, the second empty.
std::vector<std::string_view> tableLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

namespace {

// Columns 3 to 8 in the order they are converted; each value is stored as soon
// as it converts, so a failure leaves the earlier ones in the row.
constexpr std::array<double TSECTION::*, 6> kNumberColumns = {
    &TSECTION::TK, &TSECTION::Is, &TSECTION::hs, &TSECTION::B1, &TSECTION::B2, &TSECTION::B3};
constexpr std::size_t kFirstNumberField = 2;
constexpr std::size_t kMField = 8, kKField = 9;
constexpr std::size_t kIefField = 10, kWefSaggingField = 11, kWefHoggingField = 12;

// An optional column (shear bond, effective section): its number when it holds one within the double range,
// else none. It never fails the load, which tables without it must pass as before.
std::optional<double> optionalNumber(const std::string& field) {
  if (field.empty()) return std::nullopt;
  try {
    return store(parseFieldText(field, kTableDecimalSeparator));
  } catch (const Error&) {
    return std::nullopt;
  }
}

void readRow(std::string_view line, FieldBufferArray& fields, TSECTION& row,
             std::vector<std::string>& names) {
  SplitFields(line, fields);
  row.Code = fields[0];
  names.push_back(fields[1]);
  row.Model = fields[1];
  for (std::size_t k = 0; k < kNumberColumns.size(); ++k) {
    row.*kNumberColumns[k] = store(parseFieldText(fields[kFirstNumberField + k], kTableDecimalSeparator));
  }
  row.m = optionalNumber(fields[kMField]);
  row.k = optionalNumber(fields[kKField]);
  row.Ief = optionalNumber(fields[kIefField]);
  row.WefSagging = optionalNumber(fields[kWefSaggingField]);
  row.WefHogging = optionalNumber(fields[kWefHoggingField]);
}

// The names of rows 1 .. n-1: the first line is never listed.
std::vector<std::string> listedModels(std::vector<std::string>&& names) {
  if (names.size() < 2) return {};
  return {std::make_move_iterator(names.begin() + 1), std::make_move_iterator(names.end())};
}

}  // namespace

std::vector<std::string> loadSectionTable(const std::filesystem::path& file, SectionTable& table) {
  const std::string text = tableText(readTableFile(file));
  return loadTableLines(tableLines(text), table);
}

std::vector<std::string> loadTableLines(const std::vector<std::string_view>& lines, SectionTable& table) {
  const std::size_t lineCount = lines.size();

  table.SectionCount = static_cast<int>(lineCount);
  table.Sections.resize(lineCount + 1);  // keeps the rows that remain
  std::vector<std::string> names;
  names.reserve(lineCount);
  try {
    for (std::size_t i = 0; i < lineCount; ++i) {
      readRow(lines[i], table.FieldBuffer, table.Sections[i], names);
    }
  } catch (const Error& e) {
    throw TableLoadError(e, std::move(names));
  }
  // The spare row is blanked only once the whole file has been read: a failed
  // load leaves every later row as it was. With an empty file the spare row is
  // row 0, which a selection with no chosen entry reads, so it then shows zeros
  // rather than the first line of a file that is no longer there.
  table.Sections[lineCount] = TSECTION{};
  return listedModels(std::move(names));
}

namespace {

// The row of list entry `chosenIndex` (-1: row 0), or none past the table's end.
const TSECTION* chosenRow(const SectionTable& table, int chosenIndex) {
  const long long rowIndex = static_cast<long long>(chosenIndex) + 1;
  if (rowIndex < 0 || static_cast<unsigned long long>(rowIndex) >= table.Sections.size()) return nullptr;
  return &table.Sections[static_cast<std::size_t>(rowIndex)];
}

}  // namespace

std::optional<std::array<std::string, 6>> selectionTexts(const SectionTable& table, int chosenIndex,
                                                          char decimalSeparator) {
  const TSECTION* chosen = chosenRow(table, chosenIndex);
  if (!chosen) return std::nullopt;
  const TSECTION& row = *chosen;
  return std::array<std::string, 6>{
      generalNumberText(row.B1, decimalSeparator), generalNumberText(row.B2, decimalSeparator),
      generalNumberText(row.B3, decimalSeparator), generalNumberText(row.hs, decimalSeparator),
      generalNumberText(row.TK, decimalSeparator), generalNumberText(row.Is, decimalSeparator)};
}

std::optional<std::array<std::string, 2>> shearBondTexts(const SectionTable& table, int chosenIndex,
                                                          char decimalSeparator) {
  const TSECTION* row = chosenRow(table, chosenIndex);
  if (!row) return std::nullopt;
  const auto text = [&](const std::optional<double>& value) {
    return value ? generalNumberText(*value, decimalSeparator) : std::string();
  };
  return std::array<std::string, 2>{text(row->m), text(row->k)};
}

}  // namespace deckslab

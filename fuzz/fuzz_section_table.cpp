// Any bytes as SECTION.TXT through the whole load, twice: first with "." over
// a table left by an earlier load, then with "," over what the first load
// left. An independent model of the file's lines and fields predicts each
// outcome:
//   - success: n + 1 rows (row n blank), the returned list holds the names
//     of rows 1 .. n-1, and the selection a window makes next (entry 0, or
//     none for an empty list) reads that entry's row;
//   - a bad or overflowing number in line i, column k: its exact message,
//     SectionCount n and n + 1 rows, rows before i complete, row i filled up
//     to column k, every other row as it was (blank when the resize added
//     it), and the names of lines 0 .. i handed over with the error.
// A complete row has its m and k (columns 9 and 10) where those convert
// within the double range, and none otherwise; they never fail the load.
// FieldBuffer then holds the fields of the last line split. AddressSanitizer
// watches every access, so a write past the 40 buffer entries is a crash.
// The table check of the same bytes must agree with that prediction: it
// loads exactly when no line fails, with the same message, and lists a
// problem that stops the load exactly when the load fails, on a line that
// exists and in line and column order.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/errors.h"
#include "numeric/field_text.h"
#include "fuzz/fuzz_check.h"
#include "profiles/section_table.h"
#include "profiles/table_check.h"
#include "profiles/table_encoding.h"
#include "tests/numeric/x87_value.h"

namespace {

using deckslab::SectionTable;
using deckslab::TSECTION;
using deckslab::fuzz::escaped;

// The selection a window makes after a successful load: entry 0, or none
// for an empty list. Entry k shows row k + 1; with nothing chosen the
// selection reads row 0.
void checkFirstSelection(const SectionTable& table, const std::vector<std::string>& list, char separator,
                         const std::string& context) {
  const int chosen = list.empty() ? -1 : 0;
  const std::optional<std::array<std::string, 6>> texts = deckslab::selectionTexts(table, chosen, separator);
  FUZZ_CHECK(texts.has_value(), context + ": selection of a listed entry found no row");
  const TSECTION& row = table.Sections[static_cast<std::size_t>(chosen + 1)];
  FUZZ_CHECK((*texts)[0] == deckslab::generalNumberText(row.B1, separator) &&
                 (*texts)[5] == deckslab::generalNumberText(row.Is, separator),
             context + ": selection copied another row");
}

// Lines end at CR, LF or CR LF; a break after the last line adds no line.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      current += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(current);
    current.clear();
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// The boundary rule: a comma at position p (1-based) separates unless p is
// one past the last boundary. Fields lose characters of code 0..32 at both
// ends; the buffer keeps the first 40.
std::vector<std::size_t> boundariesOf(const std::string& line) {
  std::vector<std::size_t> boundaries{0};
  for (std::size_t p = 1; p <= line.size(); ++p) {
    if (line[p - 1] == ',' && p != boundaries.back() + 1) boundaries.push_back(p);
  }
  boundaries.push_back(line.size() + 1);
  return boundaries;
}

deckslab::FieldBufferArray fieldsOf(const std::string& line) {
  const std::vector<std::size_t> boundaries = boundariesOf(line);
  deckslab::FieldBufferArray fields;
  for (std::size_t k = 0; k + 1 < boundaries.size() && k < fields.size(); ++k) {
    std::string field = line.substr(boundaries[k], boundaries[k + 1] - boundaries[k] - 1);
    while (!field.empty() && static_cast<unsigned char>(field.front()) <= 32) field.erase(field.begin());
    while (!field.empty() && static_cast<unsigned char>(field.back()) <= 32) field.pop_back();
    fields[k] = field;
  }
  return fields;
}

constexpr double TSECTION::*kNumberColumns[] = {&TSECTION::TK, &TSECTION::Is, &TSECTION::hs,
                                                &TSECTION::B1, &TSECTION::B2, &TSECTION::B3};

// What a load of these lines must do.
struct Prediction {
  std::vector<TSECTION> rows;             // one per line read, complete up to the failure
  std::optional<std::string> message;     // the failure, if any
  std::size_t failingLine = 0;
  std::size_t failingColumn = 0;          // 0..5, of kNumberColumns
  deckslab::FieldBufferArray lastFields;  // of the last line split
};

std::optional<double> optionalColumn(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    const double stored = static_cast<double>(deckslab::toX87(deckslab::parseFieldText(text, '.')));
    return std::isinf(stored) ? std::nullopt : std::optional(stored);
  } catch (const deckslab::Error&) {
    return std::nullopt;
  }
}

// The table's numbers are read with a point, whatever separator the fields use.
Prediction predict(const std::vector<std::string>& lines) {
  Prediction p;
  for (std::size_t i = 0; i < lines.size() && !p.message; ++i) {
    p.lastFields = fieldsOf(lines[i]);
    TSECTION row;
    row.Code = p.lastFields[0];
    row.Model = p.lastFields[1];
    for (std::size_t k = 0; k < 6 && !p.message; ++k) {
      const std::string& text = p.lastFields[2 + k];
      try {
        const double stored = static_cast<double>(deckslab::toX87(deckslab::parseFieldText(text, '.')));
        if (std::isinf(stored)) {
          p.message = "Floating point overflow";
        } else {
          row.*kNumberColumns[k] = stored;
        }
      } catch (const deckslab::Error&) {
        p.message = "'" + text + "' is not a valid floating point value";
      }
      if (p.message) {
        p.failingLine = i;
        p.failingColumn = k;
      }
    }
    if (!p.message) {
      row.m = optionalColumn(p.lastFields[8]);
      row.k = optionalColumn(p.lastFields[9]);
      row.Ief = optionalColumn(p.lastFields[10]);
      row.WefSagging = optionalColumn(p.lastFields[11]);
      row.WefHogging = optionalColumn(p.lastFields[12]);
    }
    p.rows.push_back(row);
  }
  return p;
}

bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                                      : lead >= 0xF0 && lead <= 0xF4   ? 4
                                                                                                       : 0;
    if (length == 0 || i + length > text.size()) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::size_t countBreaksAndCommas(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c == '\r' || c == '\n' || c == ',';
  return count;
}

std::string describe(const TSECTION& row) {
  char numbers[300];
  std::snprintf(numbers, sizeof numbers,
                "%.17g %.17g %.17g %.17g %.17g %.17g m %.17g k %.17g Ief %.17g Wef+ %.17g Wef- %.17g", row.TK, row.Is,
                row.hs, row.B1, row.B2, row.B3, row.m.value_or(-0.0), row.k.value_or(-0.0), row.Ief.value_or(-0.0),
                row.WefSagging.value_or(-0.0), row.WefHogging.value_or(-0.0));
  return "{" + escaped(row.Code) + " " + escaped(row.Model) + " " + numbers + "}";
}

void loadAndCheck(const std::filesystem::path& file, const std::vector<std::string>& lines, char separator,
                  SectionTable& table) {
  const SectionTable before = table;
  const Prediction expected = predict(lines);
  const std::size_t n = lines.size();
  std::optional<std::string> message;
  std::vector<std::string> list;
  std::vector<std::string> namesRead;
  try {
    list = deckslab::loadSectionTable(file, table);
  } catch (const deckslab::TableLoadError& e) {
    message = e.message();
    namesRead = e.namesRead();
  } catch (const deckslab::Error& e) {
    message = e.message();
  }
  const std::string context = std::string("separator '") + separator + "', " + std::to_string(n) + " lines";
  FUZZ_CHECK(message == expected.message,
             context + ": message " + (message ? escaped(*message) : "none") + ", expected " +
                 (expected.message ? escaped(*expected.message) : "none"));
  FUZZ_CHECK(table.SectionCount == static_cast<int>(n), context + ": SectionCount");
  FUZZ_CHECK(table.Sections.size() == n + 1, context + ": row count");

  const std::vector<std::string> names = [&] {
    std::vector<std::string> models;
    for (const TSECTION& row : expected.rows) models.push_back(row.Model);
    return models;
  }();
  if (!expected.message) {
    for (std::size_t i = 0; i < n; ++i) {
      FUZZ_CHECK(table.Sections[i] == expected.rows[i],
                 context + ": row " + std::to_string(i) + " " + describe(table.Sections[i]) + ", expected " +
                     describe(expected.rows[i]));
    }
    FUZZ_CHECK(table.Sections[n] == TSECTION{}, context + ": the spare row is not blank");
    FUZZ_CHECK(list == std::vector<std::string>(names.begin() + (n > 0 ? 1 : 0), names.end()),
               context + ": model list");
    checkFirstSelection(table, list, separator, context);
    FUZZ_CHECK(table.FieldBuffer == (n > 0 ? expected.lastFields : before.FieldBuffer), context + ": FieldBuffer");
  } else {
    const std::size_t failing = expected.failingLine;
    for (std::size_t i = 0; i <= n; ++i) {
      TSECTION want = i < before.Sections.size() ? before.Sections[i] : TSECTION{};
      if (i < failing) want = expected.rows[i];
      if (i == failing) {
        want.Code = expected.rows[i].Code;
        want.Model = expected.rows[i].Model;
        for (std::size_t k = 0; k < expected.failingColumn; ++k) {
          want.*kNumberColumns[k] = expected.rows[i].*kNumberColumns[k];
        }
      }
      FUZZ_CHECK(table.Sections[i] == want, context + ": row " + std::to_string(i) + " " +
                                                describe(table.Sections[i]) + ", expected " + describe(want));
    }
    FUZZ_CHECK(namesRead == names, context + ": names handed over with the error");
    FUZZ_CHECK(table.FieldBuffer == expected.lastFields, context + ": FieldBuffer");
  }
  // A failed reload can leave a list longer than the table: a choice past the
  // last row must find nothing rather than read beyond it.
  FUZZ_CHECK(!deckslab::selectionTexts(table, static_cast<int>(n), separator), context + ": row past the end");
}

void checkTheCheck(std::string_view bytes, const std::vector<std::string>& lines) {
  const Prediction expected = predict(lines);
  const deckslab::TableCheck check = deckslab::checkSectionTableBytes(bytes);
  const std::string context = "check";
  FUZZ_CHECK(check.loads == !expected.message, context + ": verdict");
  FUZZ_CHECK(check.loadError == expected.message.value_or(""), context + ": message " + escaped(check.loadError));
  const std::size_t listed = lines.size() < 2 ? 0 : lines.size() - 1;
  FUZZ_CHECK(check.listedModels == (check.loads ? listed : 0), context + ": listed models");
  bool stopping = false;
  for (std::size_t i = 0; i < check.problems.size(); ++i) {
    const deckslab::TableProblem& p = check.problems[i];
    stopping = stopping || deckslab::stopsTheLoad(p.kind);
    FUZZ_CHECK(p.line >= 1 && p.line <= lines.size() && p.column >= 1 && p.column <= deckslab::kFieldBufferSize,
               context + ": place " + std::to_string(p.line) + ":" + std::to_string(p.column));
    if (i > 0) {
      const deckslab::TableProblem& q = check.problems[i - 1];
      FUZZ_CHECK(q.line < p.line || (q.line == p.line && q.column <= p.column), context + ": order");
    }
  }
  FUZZ_CHECK(stopping == !check.loads, context + ": a stopping problem exactly when the load fails");
  for (const std::string& line : lines) {
    const std::size_t fields = std::min(boundariesOf(line).size() - 1, deckslab::kFieldBufferSize);
    FUZZ_CHECK(deckslab::countFields(line) == fields, context + ": field count of " + escaped(line));
  }
  if (expected.message) {
    const auto first = std::find_if(check.problems.begin(), check.problems.end(),
                                    [](const deckslab::TableProblem& p) { return deckslab::stopsTheLoad(p.kind); });
    FUZZ_CHECK(first->line == expected.failingLine + 1, context + ": first stopping problem is not on the failing line");
  }
}

const std::filesystem::path& tableFile() {
  static const std::filesystem::path file = [] {
    std::string directory = (std::filesystem::temp_directory_path() / "deckslab-fuzz-XXXXXX").string();
    if (mkdtemp(directory.data()) == nullptr) std::abort();
    static const std::string removeAtExit = directory;
    std::atexit([] { std::filesystem::remove_all(removeAtExit); });
    return std::filesystem::path(directory) / "SECTION.TXT";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    std::FILE* out = std::fopen(tableFile().c_str(), "wb");
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();
  }
  // A NUL byte ends the text; decoding keeps every line break and comma and
  // yields UTF-8.
  const std::string_view beforeNul = bytes.substr(0, bytes.find('\0'));
  const std::string text = deckslab::decodeTableText(beforeNul);
  FUZZ_CHECK(validUtf8(text), "decoded text is not UTF-8: " + escaped(text));
  FUZZ_CHECK(countBreaksAndCommas(text) == countBreaksAndCommas(beforeNul), "decoding lost a line break or comma");
  const std::vector<std::string> lines = linesOf(text);

  // The state an earlier load of three lines left behind.
  SectionTable table;
  table.Sections = {{"old0", "旧0", 1, 2, 3, 4, 5, 6}, {"old1", "旧1", 7, 8, 9, 10, 11, 12},
                    {"old2", "旧2", 13, 14, 15, 16, 17, 18}, {}};
  table.SectionCount = 3;
  table.FieldBuffer.fill("stale");

  // Loaded for fields with either separator: the table reads the same, only
  // the texts a selection writes differ.
  loadAndCheck(tableFile(), lines, '.', table);
  loadAndCheck(tableFile(), lines, ',', table);
  checkTheCheck(bytes, lines);
  return 0;
}

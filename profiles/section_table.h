#pragma once
// The profile table: SECTION.TXT -> Sections -> model list -> six fields.
//
// A load reads the whole file, splits each line at commas (SplitFields) and
// fills one TSECTION row per line, collecting the model names as it goes.
// When every line has been read it returns the model list: the names of rows
// 1 .. n-1 (the first line is never listed). A load that stops at a bad
// number throws with the names read so far. What the window does with
// either (window/window_logic.h) is the window's business; selectionTexts
// gives a chosen entry's six numbers as the texts of the fields
// B1 B2 B3 hs TK Is.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric/errors.h"

namespace deckslab {

// One row of the table. Texts are UTF-8 (decoded from the file, see
// table_encoding.h); a new row is blank: empty texts, numbers 0.
struct TSECTION {
  std::string Code;   // column 1, kept and shown nowhere
  std::string Model;  // column 2, the entry of the model list
  double TK = 0;      // column 3, deck thickness (mm)
  double Is = 0;      // column 4, inertia per metre, in the unit of the Is field
  double hs = 0;      // column 5, deck height (mm)
  double B1 = 0;      // column 6, top flange (mm)
  double B2 = 0;      // column 7, web projection (mm)
  double B3 = 0;      // column 8, bottom flange (mm)
  // Columns 9 and 10, optional: the deck's shear-bond values m and k
  // (N/mm2) from its maker's tests, for the supplementary checks. A line
  // without them, or with a text there that is not a number, has none; the
  // load never fails on them.
  std::optional<double> m = std::nullopt, k = std::nullopt;
  // Columns 11 to 13, optional: the maker's effective section per metre of
  // width, which governs a thin deck whose compressed flanges and webs
  // buckle locally -- Ief (cm4/m) and the moduli Wef+ and Wef- (cm3/m) in
  // sagging and hogging. Read as m and k are: a text that is no number is no
  // value, and a table without them reads as before.
  std::optional<double> Ief = std::nullopt, WefSagging = std::nullopt, WefHogging = std::nullopt;

  bool operator==(const TSECTION&) const = default;
};

// The table is a file passed between machines, so its numbers are written
// with a point whatever the reader's regional settings say: a table read
// with a comma separator would fail at its first decimal. (A comma could not
// be the table's decimal separator anyway: it separates the columns.) The
// separator of the user's settings comes in only where a number becomes a
// field's text, in selectionTexts and shearBondTexts.
inline constexpr char kTableDecimalSeparator = '.';

inline constexpr std::size_t kFieldBufferSize = 40;
using FieldBufferArray = std::array<std::string, kFieldBufferSize>;

// The table's state, alive for the whole program.
struct SectionTable {
  std::vector<TSECTION> Sections;  // n + 1 rows after a load of n lines; row n is a blank spare
  int SectionCount = 0;            // lines read by the latest load that could open the file
  FieldBufferArray FieldBuffer;    // the fields of the line split last
};

// Splits one line into FieldBuffer[0..]; every entry after the last field is
// emptied. A comma is a separator unless it directly follows the previous
// boundary (the line start or a separator), so ",," inside a line yields a
// field starting with ",". Fields lose leading and trailing characters of code
// 0..32. Fields past the 40th are dropped.
void SplitFields(std::string_view line, FieldBufferArray& FieldBuffer);

// How many fields SplitFields finds in the line, at most 40.
std::size_t countFields(std::string_view line);

// The failure of a load that opened the file and stopped at a row: that
// row's error, with the model names read by then, the failing row's
// included, which the window appends to its report area.
class TableLoadError : public Error {
 public:
  TableLoadError(const Error& error, std::vector<std::string> namesRead)
      : Error(error), namesRead_(std::move(namesRead)) {}
  const std::vector<std::string>& namesRead() const { return namesRead_; }

 private:
  std::vector<std::string> namesRead_;
};

// The load behind the load button. `file` is opened relative to the working
// directory (the window passes "SECTION.TXT"). Failures throw Error:
//   "Cannot open file \"<absolute path>\". <system reason>"  -- nothing changed;
//     the reason is the reader's own (input_file.h) for a file that is no
//     regular one (a FIFO, a device) or is larger than any table;
//   "'<column text>' is not a valid floating point value"    -- a bad number;
//   "Floating point overflow"                                 -- a number beyond double;
// the last two as a TableLoadError. After a bad number the table has its new
// size, the rows before the failing one are complete and the failing row holds
// what was converted before its bad column. A successful load returns the
// model list, the names of rows 1 .. n-1 (empty for n < 2), and leaves the
// spare row n blank, so an empty file (n = 0) leaves zeros in row 0, never
// the first line of an earlier file.
std::vector<std::string> loadSectionTable(const std::filesystem::path& file, SectionTable& table);

// The load in its steps, for readers that need the lines themselves (the
// table check): the file's bytes, read whole, with the open failure above;
// the text the load reads (up to the first NUL byte, decoded as
// table_encoding.h says); its lines, which end at CR, LF or CR LF, a break
// after the last line adding no line; and the load of those lines.
std::string readTableFile(const std::filesystem::path& file);
std::string tableText(std::string_view bytes);
std::vector<std::string_view> tableLines(std::string_view text);
std::vector<std::string> loadTableLines(const std::vector<std::string_view>& lines, SectionTable& table);

// The six field texts of the model at list entry `chosenIndex` (-1: none
// chosen, which reads row 0), in the order B1 B2 B3 hs TK Is, as
// generalNumberText writes them with the fields' `decimalSeparator`. Nothing when that row lies past the table's
// end (a failed reload can leave the list longer than the table).
std::optional<std::array<std::string, 6>> selectionTexts(const SectionTable& table, int chosenIndex,
                                                          char decimalSeparator);

// The same model's m and k, as generalNumberText writes them, each empty
// where the row has none; nothing when the row lies past the table's end.
std::optional<std::array<std::string, 2>> shearBondTexts(const SectionTable& table, int chosenIndex,
                                                          char decimalSeparator);

}  // namespace deckslab

#pragma once
// The batch check: one slab per row of a CSV file, checked with the
// check-only run, one result row out per row in, written as it goes, so a
// file of any length runs in constant memory.
//
// Input: UTF-8 CSV (see csv_reader.h) with a header row whose columns are any
// of the fourteen field names, "id" and "model", and with the supplementary
// checks the names of their inputs (ft m k P Pa Pb), each at most once, in
// any order; and the deck's supports while casting, deck_spans (1-3), props
// (0-2), bearing and corner_radius (lb and ri, mm), over the setup's layout
// for that row (a count outside its range is that row's error); and the
// slab's supports in use, continuous (1-7, 1 按简支), top_bar_diameter,
// top_bar_spacing, cover, psi_q, exposure (1 2a 2b 3a 3b), humidity and
// redistribution, over the setup's continuous slab likewise. A row's
// fields: the setup's fields, then the model's six numbers
// (a model list entry's text; except for fields given as options), then the
// row's non-empty cells. An empty cell leaves its field as it would be
// without the column. The supplementary inputs take the same order: the
// setup's, then the model's m and k, then the row's cells.
//
// Output: CSV (table_format.h's delimiter and quoting), the header
// id,status,failed,message,<the eight check keys>,notices (and with the
// supplementary checks their eight keys after it; with a deck layout other
// than one span without props, or a column of the supports, the four
// as-built construction keys last,
// the sheet's three construction columns then empty; with a continuous slab,
// or a column of it, its four support keys after those), then per input
// row: its id (the id cell, control bytes shown as \xHH, or when empty or absent the row's line number,
// the one its messages name); "pass", "fail" or "error", pass exactly where
// the book would conclude 全部满足 (CheckResults::passes); the keys of the
// checks that count against it joined by ";" (failedKeys: a check left
// unchecked as longitudinal_shear_unchecked, ...); the error message; each check's utilisation (verdict.h:
// three decimals rounded up), empty where the run did not reach the check or
// the check has no ratio (0/0); the row's input notices (input_notices.h)
// joined by "; "; then, with the supplementary checks, their utilisations,
// and the as-built checks' when the layout has them.
// Blank lines are no rows (csv_reader.h), and neither is a row with no text
// in any cell (",,", a line of blanks). Every error message
// names its line -- "line 5: ..." for a row with the wrong number of cells, an
// unknown model or a failed computation, "line 5, column L: ..." for a cell
// whose text does not read or whose value overflows ("field L" when the text
// is not the row's own), and for a computation that fails because of that
// one cell alone (Ec = 0: a division by zero) -- and shows control bytes as
// \xHH. A row longer than csv_reader.h's bound stops the batch.

#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "design/design_slab.h"
#include "calc/load_factors.h"
#include "profiles/section_table.h"
#include "calc/continuous_slab.h"
#include "calc/deck_layout.h"
#include "calc/supplementary_inputs.h"

namespace deckslab::design {

// A file that cannot be checked: a bad header (before any row is written) or
// broken quoting (after the rows before it).
class BatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BatchSetup {
  FieldTexts fields{};       // the defaults with the table's start-up selection and the options
  FixedFields fixed{};       // fields given as options, which a model does not replace
  const SectionTable* table = nullptr;  // with its model list below; none without a table
  std::vector<std::string> models{};
  char decimalSeparator = '.';
  LoadFactors factors;  // no default: the caller chooses
  // The supplementary checks' inputs (the options', and the start-up
  // model's m and k), when they are asked for, and which were given as options.
  std::optional<SupplementaryTexts> supplementary{};
  FixedInputs fixedInputs{};
  // How the deck is carried while casting, for every row; with any other
  // choice than one span without props the as-built construction checks
  // replace the sheet's three and get their columns.
  DeckLayout deckLayout{};
  // How the slab is supported in use, for every row; continuous, its four
  // checks get their columns. Its grades are the setup's.
  ContinuousSlab continuous{};
};

// Reads `in` to its end, writing to `out`, or stops at the first row after
// `out` failed (whose owner reports that). Throws BatchError.
void runBatch(std::istream& in, const BatchSetup& setup, std::ostream& out);

}  // namespace deckslab::design

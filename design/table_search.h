#pragma once
// Span and load tables: for each slab, the largest value on a decimal grid up
// to which every grid value passes every check, found with the check-only run.
//
// A grid point passes exactly when the book's conclusion at its inputs would
// be 全部满足 (CheckResults::passes): a second-type flag answered by the
// block's capacity does not stop the search, a check left unchecked for want
// of an input does. The search walks the grid from its first point. The
// maximum is the last point before the first one that does not pass; the
// governing checks are the keys that fail at that point, each check left
// unchecked as its uncheckedKey ("longitudinal_shear_unchecked"), and
// "error" for a run that stops with an error.
// When the first point already fails there is no maximum and the governing
// checks are its failures; when every point passes, the maximum is the last
// grid point and the governing check is "limit".

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/check_run.h"
#include "design/decimal_grid.h"
#include "design/design_slab.h"

namespace deckslab::design {

inline constexpr std::string_view kLimitKey = "limit";
inline constexpr std::string_view kErrorKey = "error";

// The keys of the checks that count against a run, in sheet order -- a failed
// check by its key, one left unchecked by its uncheckedKey -- then "error"
// when it stopped with one.
std::vector<std::string> failedKeys(const CheckResults& results);

// The thicknesses a slab's table is searched for: the list given, or with
// none the slab's own hc text. A model sets no hc, so the slabs of one
// model list share that text.
std::vector<std::string> tableThicknesses(const std::vector<std::string>& listed, const FieldTexts& fields);

// Lets another thread follow a table's computation and stop it. Both are
// looked at between cells, so a cancel takes effect within one grid search.
struct TableControl {
  const std::atomic<bool>* cancel = nullptr;  // set: stop at the next cell
  std::function<void(std::size_t done, std::size_t total)> progress;  // after each cell
};

// What a table search throws when its TableControl's cancel flag is set;
// nothing of the table is returned.
class TableCancelled : public std::runtime_error {
 public:
  TableCancelled() : std::runtime_error("table cancelled") {}
};

struct GridMaximum {
  std::optional<std::string> value;  // the maximum, as the grid's text; none when the first point fails
  std::vector<std::string> governing;
};

// The searches' grids unless chosen otherwise: spans k x 0.05 m up to 12 m,
// live loads k x 0.1 kN/m2 up to 50 kN/m2.
inline constexpr Decimal kSpanTableStep{5, 2};
inline constexpr Decimal kSpanTableLimit{12, 0};
inline constexpr Decimal kLoadTableStep{1, 1};
inline constexpr Decimal kLoadTableLimit{50, 0};

struct SpanTableOptions {
  std::vector<std::string> thicknesses{};  // hc texts; empty: each slab's own hc text
  Decimal step = kSpanTableStep;         // S
  Decimal limit = kSpanTableLimit;       // U
  char decimalSeparator = '.';
  LoadFactors factors;  // no default: the caller chooses
  bool supplementary = false;  // the supplementary checks join, with each slab's inputs
};

struct SpanRow {
  std::string model;
  std::string hc;
  GridMaximum maxSpan;  // spans k x S, k = 1, 2, ...
};

std::vector<SpanRow> spanTable(const std::vector<DesignSlab>& slabs, const SpanTableOptions& options,
                               const TableControl& control = {});

struct LoadTableOptions {
  std::vector<std::string> thicknesses{};  // hc texts; empty: each slab's own hc text
  std::vector<std::string> spans{};        // L texts; empty: the default spans below
  Decimal step = kLoadTableStep;         // S
  Decimal limit = kLoadTableLimit;       // U
  char decimalSeparator = '.';
  LoadFactors factors;  // no default: the caller chooses
  bool supplementary = false;  // the supplementary checks join, with each slab's inputs
};

// 2, 2.5, 3, 3.5, 4, 4.5 and 5 m, written with the decimal separator.
std::vector<std::string> defaultLoadTableSpans(char decimalSeparator);

struct LoadRow {
  std::string model;
  std::string hc;
  std::string span;
  GridMaximum maxLive;  // live loads k x S, k = 0, 1, ...
};

std::vector<LoadRow> loadTable(const std::vector<DesignSlab>& slabs, const LoadTableOptions& options,
                               const TableControl& control = {});

// The largest live load at one span: the load table's search for one cell,
// for callers that choose their own spans (the load-span curves).
// `fields` with the thickness searched; of `slab`, its supplementary inputs
// (used when the options ask for those checks) and how its deck is carried.
GridMaximum maxLiveLoad(FieldTexts fields, const std::string& span, const LoadTableOptions& options,
                        const DesignSlab& slab);

}  // namespace deckslab::design

#pragma once
// A span or load table as an engineer reads a maker's table: a grid.
//
//   span table: one row per model, one column per thickness hc; a cell holds
//               the largest span;
//   load table: one row per model and thickness, one column per span; a cell
//               holds the largest live load.
//
// The grid is laid out from the searches' own rows (table_search.h), so every
// cell is the very row --format=csv writes. A cell's colour names its first
// governing check, in sheet order; the tooltip names them all. Each face (the
// window, the page, the table book) shows the grid, the legend and the inputs
// held fixed from this one unit.

#include <string>
#include <string_view>
#include <vector>

#include "design/design_slab.h"
#include "numeric/errors.h"
#include "calc/load_factors.h"
#include "design/table_search.h"

namespace deckslab::design {

enum class TableKind { Span, Load };

// Everything a table is computed from.
struct TableRequest {
  TableKind kind = TableKind::Span;
  std::vector<DesignSlab> slabs{};       // at least one: each model, or the fields' own section
  bool modelsVary = false;               // the slabs come from a model list: B1 B2 B3 hs TK Is vary
  std::vector<std::string> thicknesses{};  // hc texts, at least one
  std::vector<std::string> spans{};      // L texts of the load table's columns
  Decimal step{}, limit{};               // the searched grid: spans in m, or live loads in kN/m2
  char decimalSeparator = '.';
  LoadFactors factors;  // no default: the caller chooses
  bool supplementary = false;  // the supplementary checks join, with each slab's inputs
};

// An editable list's items: separated by the CSV delimiter that goes with
// the decimal separator (',' or ';') or by blanks; empty items dropped.
std::vector<std::string> parseTableList(std::string_view text, char decimalSeparator);
// The items as such a list shows them: "2, 2.5, 3" or "2; 2,5; 3".
std::string tableListText(const std::vector<std::string>& items, char decimalSeparator);

// A text a table would read at every grid point that is not a number: a
// table of it would be a grid of errors, so none is computed. The message
// names the list or field and the item, for the window's error box.
class TableInputError : public Error {
 public:
  enum class Source { Thicknesses, Spans, Field, Input };
  TableInputError(Source source, std::size_t index, std::string text);
  Source source;
  std::size_t index;  // the Field or SupplementaryInput, for those sources; the item's place in its list otherwise
  std::string text;
};

// Throws TableInputError for the first text of `request` that does not read
// as a field's text does (field_text.h): a thickness, a load table's span,
// a field the table holds fixed, or, with the supplementary checks, a given
// input of theirs. Varied fields are the grid's and the model table's. The
// slabs' deck layout and continuous slab are read too, and their first text
// that is no number throws the Error 计算 throws for it (deck_layout.h,
// continuous_slab.h).
void checkTableInputs(const TableRequest& request);

// `base` with the editable lists' texts taken in (parseTableList) and
// checked (checkTableInputs). Throws a convert error when the thicknesses, or
// a load table's spans, are left empty.
TableRequest withTableLists(TableRequest base, std::string_view thicknesses, std::string_view spans);

// A request with the default lists and grid: the thickness of the slabs' hc
// field, the spans 2, 2.5, ... 5 m, and the searches' default steps and limits.
TableRequest defaultTableRequest(TableKind kind, std::vector<DesignSlab> slabs, bool modelsVary,
                                 char decimalSeparator, const LoadFactors& factors);

// `request` for `slabs`: a request whose thicknesses are left empty takes
// the slabs' hc text (tableThicknesses), the default field's without slabs.
TableRequest withSlabs(TableRequest request, std::vector<DesignSlab> slabs, bool modelsVary);

struct TableMatrix {
  struct Row {
    std::vector<std::string> headings;  // model [, hc]
    std::vector<GridMaximum> cells;     // one per column
  };
  TableKind kind = TableKind::Span;
  std::vector<std::string> rowTitles;  // 型号 [, 板厚hc(mm)]
  std::string columnTitle;             // 板厚hc(mm) or 跨度L(m)
  std::string cellTitle;               // 最大跨度(m) or 最大活荷载(kN/m2)
  std::vector<std::string> columns;    // "80", "80 (h=155)" or "2.5"
  std::vector<Row> rows;
};

// Lays out the search's rows: `rows` holds the thicknesses of each slab in
// turn, as spanTable returns them. The headings give h = hs + hc when every
// slab has the same hs text.
TableMatrix spanMatrix(const std::vector<SpanRow>& rows, const std::vector<DesignSlab>& slabs,
                       const std::vector<std::string>& thicknesses, char decimalSeparator);
// Lays out the search's rows: `rows` holds the spans of each slab and
// thickness in turn, as loadTable returns them.
TableMatrix loadMatrix(const std::vector<LoadRow>& rows, const std::vector<std::string>& spans);

// A computed table: the search's rows and their grid.
struct DesignTable {
  TableRequest request;
  std::vector<SpanRow> spanRows;  // a span table's
  std::vector<LoadRow> loadRows;  // a load table's
  TableMatrix matrix;
};

// Throws TableCancelled when `control` asks.
DesignTable computeTable(const TableRequest& request, const TableControl& control = {});

std::string_view tableTitle(TableKind kind);  // 最大跨度表 or 最大活荷载表

// What a cell shows: the maximum, "—" where nothing passes, 达到上限 where
// the grid's limit passes.
std::string cellText(const GridMaximum& cell);
// The governing checks' Chinese names, joined by "、".
std::string governingNames(const GridMaximum& cell);
// A cell's tooltip, on the window, the page and nowhere else: 控制验算：names.
std::string governingTip(const GridMaximum& cell);
// The line before the legend, on screen and in the book: 格内为…，列为…；底色为控制验算：
std::string legendTitle(const TableMatrix& matrix);
// The key a cell is coloured by: its first governing check.
std::string_view colourKey(const GridMaximum& cell);
// A light background colour "#rrggbb" for each check key, distinct from the
// others and dark text's contrast kept.
std::string_view governingColour(std::string_view key);
// The colour keys the grid's cells use, in sheet order (limit and error last).
std::vector<std::string> legendKeys(const TableMatrix& matrix);

// The grid as tab-separated lines, the headings included, so that it pastes
// into a spreadsheet as a grid.
std::string matrixTsv(const TableMatrix& matrix);
// Exactly what deckslab-report --format=csv writes for the table.
std::string tableCsv(const DesignTable& table);
// The inputs the table holds fixed, one line each: the texts of the fields
// not varied, the load factors, the searched grid's step and limit.
std::vector<std::string> tableInputLines(const TableRequest& request);

}  // namespace deckslab::design

#pragma once
// The table check: what is wrong with a profile table, line by line. The
// window's load stops at the first number that does not convert and says
// only "'' is not a valid floating point value."; the check reads the same
// text the same way but goes on to the end, so the engineer can mend every
// line at once.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace deckslab {

enum class TableProblemKind {
  EmptyLine,        // a line that is empty or blank: it has no model
  HeaderLine,       // columns 3 to 8 all hold text and none a number: column titles
  FewerThanEight,   // fewer than eight fields; `column` is the first one missing
  NotANumber,       // a number column (3 to 8) that does not convert
  BeyondDouble,     // a number column that converts but lies beyond the double range
  FullWidthComma,   // "，" inside a field, typed by a Chinese input method for ","
};

struct TableProblem {
  std::size_t line = 0;    // 1-based, as an editor counts
  std::size_t column = 0;  // 1-based field number: 1 Code, 2 Model, 3 TK, ... 8 B3
  TableProblemKind kind = TableProblemKind::EmptyLine;
  std::string text;        // the field's text (trimmed) where it matters, else empty
  std::size_t fields = 0;  // FewerThanEight: how many fields the line has
};

// The problem as one line for the engineer, without a line end:
// "line 4, column 4 (Is): '6O.5' is not a number".
std::string describeProblem(const TableProblem& problem);

// Every kind but FullWidthComma makes the window's load fail. A full-width
// comma alone does not (the fields may still count eight), but it is almost
// always a slip that has moved the columns, so it is listed too.
bool stopsTheLoad(TableProblemKind kind);

struct TableCheck {
  std::vector<TableProblem> problems;  // in line order, then column order
  bool loads = false;                  // the window's load of this text succeeds
  std::string loadError;               // the window's message when it does not
  std::size_t listedModels = 0;        // entries of the model list after a successful load
};

// Checks the table as the window reads it (loadSectionTable): the same
// text, lines, fields and number conversion, with a point as the decimal
// separator whatever the regional settings. The
// verdict, the error message and the model count come from the load itself,
// so they are the window's; `problems` holds a stopping problem exactly when
// the load fails. An empty line is one problem and nothing else. Otherwise a
// line lists, in column order: a full-width comma once per field holding
// one; its number columns as one HeaderLine when none of them is a number
// and all hold text, else one NotANumber or BeyondDouble per failing column;
// FewerThanEight at the first missing column.
TableCheck checkSectionTableBytes(std::string_view bytes);

// The same for a file; throws the load's Error when it cannot be opened.
TableCheck checkSectionTable(const std::filesystem::path& file);

}  // namespace deckslab

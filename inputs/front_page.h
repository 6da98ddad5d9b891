#pragma once
// What the first page of a calculation book says around the sheet, worked
// out from the inputs alone (standard C++, so every face builds the same):
// the project block, 设计依据, the fields (and the block 补充验算's inputs,
// when the block is on) exactly as typed, 验算结论 from the check-only run of
// the sheet's inputs and 输入提示. Its words are all decided here, as sections
// of paragraphs and tables; document/book.h lays them out in a PDF or for the
// printer, the page's print stylesheet for the browser's printer.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/conclusions.h"
#include "calc/fields.h"
#include "calc/run_inputs.h"
#include "inputs/inputs_file.h"
#include "inputs/material_choice.h"
#include "inputs/project_info.h"

namespace deckslab::inputs {

// A row of the 输入参数 table.
struct InputRow {
  std::string caption;  // 压型钢板宽度
  std::string symbol;   // B1
  std::string text;     // exactly as typed
  std::string unit;     // mm
};

struct FrontPage {
  ProjectInfo project;
  std::string loadFactors;  // "γG=1.2, γQ=1.4（GB 50009-2012）"
  std::string model;        // the model list entry's text, or "—"
  std::string table;        // the profile table's file name, or "—"
  FieldTexts fields;        // exactly as typed
  std::optional<SupplementaryTexts> supplementary;  // the block's inputs as typed, when it is on
  DeckLayout layout;        // how the deck is carried while casting, its texts as typed
  ContinuousSlab continuous;  // how the slab is supported in use, its texts as typed
  Conclusions conclusions;
  std::vector<std::string> notices;
  // The sheet's 计算宽度 B (mm) the forces are per, from B1 B2 B3 as typed;
  // none when they do not read as numbers.
  std::optional<double> width;
  // The grades the run's inputs named, with the values they filled and the
  // edited marks, as 设计依据 lists them.
  MaterialBasis materials;
  // The block's ft when not typed: the value the run took from the table by
  // fc, shown in its row as "1.27（查表）".
  std::optional<std::string> tabulatedFt;
  char decimalSeparator = '.';
  bool handEdited = false;  // the report's text is not what the last run wrote
  // Why the page is not about the window as it stands: the inputs were
  // changed after the run, or a later run stopped before writing. Red, once.
  std::optional<std::string> staleNote;

  // The fourteen fields, then the block's six inputs when it is on, then
  // the continuous slab's when it is chosen. fa is called 强度设计值 when it
  // holds the deck steel grade's design strength.
  std::vector<InputRow> inputRows() const;
};

// The heading's note on a book whose report is not what the last run wrote.
inline constexpr std::string_view kHandEditedNote = "报告区内容经手工修改";
// The note on a page whose run's inputs are no longer the window's.
inline constexpr std::string_view kInputsChangedNote = "当前输入已修改，未重新计算；本计算书按上次计算的输入";
// The heading between the first page and the sheet's own lines.
inline constexpr std::string_view kSheetHeading = "计算书";
// The foot of the book's last page, for the signatures.
inline constexpr std::string_view kSignatureLine = "计算：　　　校核：　　　审核：　　　";

struct FrontParagraph {
  std::string text;
  bool emphasised = false;  // the conclusion: bold, set apart from what is above
  bool fails = false;       // a failed check or a stopped run: red
};

struct FrontTable {
  struct Row {
    std::vector<std::string> cells;
    bool fails = false;  // a failed check: red
  };
  std::vector<std::string> header;
  std::vector<double> widths;  // each column's share of the line
  std::vector<Row> rows;
};

// A headed part of the first page: its table, if any, then its paragraphs.
struct FrontSection {
  std::string heading;
  std::optional<FrontTable> table;
  std::vector<FrontParagraph> paragraphs;
};

// The first page's parts in order: 工程信息 (with `date`, the day of
// writing, yyyy-MM-dd), 设计依据, 输入参数, 验算结论 and, when there are any,
// 输入提示. An empty project item is a blank line to fill in by hand.
std::vector<FrontSection> frontPageSections(const FrontPage& page, std::string_view date);

// `file` as completeInputsFile() makes it (a missing key counts as the
// default, or empty); the run reads its fields, factors and, when the file
// switches the block 补充验算 on, the block's inputs with `decimalSeparator`.
FrontPage makeFrontPage(const InputsFile& file, char decimalSeparator);
// The page of a run already made on `file`: its conclusions and notices as
// that run gave them, nothing computed again.
FrontPage frontPageOfRun(const InputsFile& file, char decimalSeparator, Conclusions conclusions,
                         std::vector<std::string> notices);
// The notices of a run's fields, from the values it read (run_inputs.h), for
// frontPageOfRun.
std::vector<std::string> noticesOf(const FieldTexts& fields, const FieldValues& values, char decimalSeparator);

// "γG=G, γQ=Q" as the sheet prints the factors of a file's pair (written
// with a point), followed by the load code that asks for the pair, if any.
std::string loadFactorsLine(const LoadFactors& fromFile, char decimalSeparator);

}  // namespace deckslab::inputs

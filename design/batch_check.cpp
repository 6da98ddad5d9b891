#include "design/batch_check.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "calc/check_filter.h"
#include "calc/check_run.h"
#include "calc/conclusions.h"
#include "design/csv_reader.h"
#include "calc/input_notices.h"
#include "numeric/plain_text.h"
#include "design/table_format.h"
#include "design/table_search.h"

namespace deckslab::design {
namespace {

// The deck's supports while casting, and the slab's supports in use, per
// row.
enum class LayoutColumn {
  DeckSpans, Props, Bearing, CornerRadius,
  Continuous, TopBarDiameter, TopBarSpacing, Cover, PsiQ, Exposure, Humidity, Redistribution
};
constexpr std::pair<std::string_view, LayoutColumn> kLayoutColumns[] = {
    {"deck_spans", LayoutColumn::DeckSpans},
    {"props", LayoutColumn::Props},
    {"bearing", LayoutColumn::Bearing},
    {"corner_radius", LayoutColumn::CornerRadius},
    {"continuous", LayoutColumn::Continuous},
    {"top_bar_diameter", LayoutColumn::TopBarDiameter},
    {"top_bar_spacing", LayoutColumn::TopBarSpacing},
    {"cover", LayoutColumn::Cover},
    {"psi_q", LayoutColumn::PsiQ},
    {"exposure", LayoutColumn::Exposure},
    {"humidity", LayoutColumn::Humidity},
    {"redistribution", LayoutColumn::Redistribution},
};
constexpr bool isContinuousColumn(LayoutColumn column) { return column >= LayoutColumn::Continuous; }

std::optional<LayoutColumn> layoutColumnNamed(std::string_view name) {
  for (const auto& [key, column] : kLayoutColumns)
    if (key == name) return column;
  return std::nullopt;
}

// A row's cell over the setup's layout and continuous slab; the reason when
// a count or a class is not one they take.
std::optional<std::string> applyLayoutCell(LayoutColumn column, const std::string& cell, DeckLayout& layout,
                                           ContinuousSlab& continuous) {
  const auto count = [&](int low, int high, int& slot) -> std::optional<std::string> {
    if (cell.size() != 1 || cell[0] < '0' + low || cell[0] > '0' + high) {
      // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of +.
      std::string reason = "'";
      reason.append(visibleText(cell)).append("' is not a whole number from ");
      reason.append(std::to_string(low)).append(" to ").append(std::to_string(high));
      return reason;
    }
    slot = cell[0] - '0';
    return std::nullopt;
  };
  switch (column) {
    case LayoutColumn::DeckSpans: return count(1, kMaxDeckSpans, layout.deckSpans);
    case LayoutColumn::Props: return count(0, kMaxPropsPerSpan, layout.props);
    case LayoutColumn::Bearing: layout.bearing = cell; break;
    case LayoutColumn::CornerRadius: layout.cornerRadius = cell; break;
    case LayoutColumn::Continuous: return count(1, kMaxContinuousSpans, continuous.spans);
    case LayoutColumn::TopBarDiameter: continuous.barDiameter = cell; break;
    case LayoutColumn::TopBarSpacing: continuous.barSpacing = cell; break;
    case LayoutColumn::Cover: continuous.cover = cell; break;
    case LayoutColumn::PsiQ: continuous.psiQ = cell; break;
    case LayoutColumn::Humidity: continuous.humidity = cell; break;
    case LayoutColumn::Redistribution: continuous.redistribution = cell; break;
    case LayoutColumn::Exposure: {
      const std::optional<Exposure> exposure = exposureNamed(cell);
      if (!exposure) return "'" + visibleText(cell) + "' is not an environment class: 1, 2a, 2b, 3a or 3b";
      continuous.exposure = *exposure;
      break;
    }
  }
  return std::nullopt;
}

// What each input column holds.
struct Columns {
  std::optional<std::size_t> id, model;
  std::vector<std::pair<std::size_t, Field>> fields;
  std::vector<std::pair<std::size_t, SupplementaryInput>> supplementary;
  std::vector<std::pair<std::size_t, LayoutColumn>> layout;
  std::size_t count = 0;
};

Columns readHeader(CsvReader& reader, bool supplementary) {
  std::vector<std::string> names;
  try {
    if (!reader.next(names)) throw BatchError("the file is empty: it needs a header row naming its columns");
  } catch (const CsvError& e) {
    throw BatchError(std::string("header, ") + e.what());
  }
  Columns columns;
  columns.count = names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (std::count(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), name) > 0)
      throw BatchError("column '" + visibleText(name) + "' appears twice in the header");
    if (name == "id") {
      columns.id = i;
    } else if (name == "model") {
      columns.model = i;
    } else if (auto field = fieldNamed(name)) {
      columns.fields.emplace_back(i, *field);
    } else if (auto layout = layoutColumnNamed(name)) {
      columns.layout.emplace_back(i, *layout);
    } else if (auto input = supplementaryInputNamed(name)) {
      if (!supplementary) throw BatchError("column '" + name + "' is an input of the supplementary checks: it needs --supplementary");
      columns.supplementary.emplace_back(i, *input);
    } else {
      throw BatchError("unknown column '" + visibleText(name) +
                       "' in the header; columns are id, model and the field names "
                       "B1 B2 B3 hs hc TK L Is SDL CONS LIVE fa fc Ec, the deck's supports deck_spans props "
                       "bearing corner_radius, the slab's continuous top_bar_diameter top_bar_spacing cover "
                       "psi_q exposure humidity redistribution" +
                       std::string(supplementary ? " and the supplementary inputs ft m k P Pa Pb" : ""));
    }
  }
  return columns;
}

// Writes the result rows; keeps one buffer for all of them.
class ResultWriter {
 public:
  // `later`: the checks after the notices column, in kChecks order.
  ResultWriter(std::ostream& out, char decimalSeparator, std::vector<std::size_t> later)
      : out_(out),
        separator_(decimalSeparator),
        delimiter_(csvDelimiter(decimalSeparator)),
        later_(std::move(later)),
        columns_(5 + kSheetCheckCount + later_.size()) {}

  void header() {
    std::vector<std::string> cells{"id", "status", "failed", "message"};
    for (std::size_t c = 0; c < kSheetCheckCount; ++c) cells.emplace_back(kChecks[c].key);
    cells.emplace_back("notices");
    for (std::size_t c : later_) cells.emplace_back(checkKey(static_cast<Check>(c)));
    write(cells);
  }

  void errorRow(const std::string& id, const std::string& message) {
    std::vector<std::string> cells{id, "error", "", visibleText(message)};
    cells.resize(columns_);
    write(cells);
  }

  void resultRow(const std::string& id, const CheckResults& results, const std::string& place,
                 const std::vector<InputNotice>& notices) {
    // Into the cells of the rows before, whose strings keep their room: a
    // batch row allocates nothing for the cells it writes.
    row_.resize(columns_);
    row_[0] = id;
    row_[1] = results.error ? "error" : results.passes() ? "pass" : "fail";
    row_[2].clear();
    for (const std::string& key : failedKeys(results))
      if (key != kErrorKey) (row_[2].empty() ? row_[2] : row_[2] += ';') += key;
    row_[3].clear();
    if (results.error) (row_[3] = place) += ": " + visibleText(*results.error);
    for (std::size_t c = 0; c < kSheetCheckCount; ++c) row_[4 + c] = utilisationCell(results.verdicts[c]);
    std::string& noticeText = row_[4 + kSheetCheckCount];
    noticeText.clear();
    for (const InputNotice& notice : notices) (noticeText.empty() ? noticeText : noticeText += "; ") += notice.text;
    noticeText = visibleText(noticeText);
    for (std::size_t i = 0; i < later_.size(); ++i)
      row_[5 + kSheetCheckCount + i] = utilisationCell(results.verdicts[later_[i]]);
    write(row_);
  }

 private:
  // Empty where a check has no number for its ratio (0/0 as for L = 0, or
  // over a limit of 0 as for fa = 0; conclusions.h decides): a cell that a
  // spreadsheet reads as no number, rather than "nan" or "inf".
  std::string utilisationCell(const std::optional<Verdict>& v) const {
    return v && !utilisationGap(*v) ? utilisationText(*v, separator_) : "";
  }

  void write(const std::vector<std::string>& cells) {
    buffer_.clear();
    appendCsvRecord(buffer_, cells, delimiter_);
    out_ << buffer_;
  }

  std::ostream& out_;
  char separator_;
  char delimiter_;
  std::vector<std::size_t> later_;  // the supplementary checks when asked for, the as-built ones when chosen
  std::size_t columns_;
  std::string buffer_;
  std::vector<std::string> row_;
};

// The six deck field texts of each model text (of the first entry, when a
// text repeats), worked out once per model: a batch names the same few
// models over and over.
class ModelFields {
 public:
  explicit ModelFields(const BatchSetup& setup) : setup_(setup) {
    for (std::size_t i = 0; i < setup.models.size(); ++i) entries_.emplace(setup.models[i], static_cast<int>(i));
  }

  // False when the model is not in the list or its row is past the table's end.
  // `inputs`, when the supplementary checks are asked for, take its m and k.
  bool apply(const std::string& model, FieldTexts& fields, std::optional<SupplementaryTexts>& inputs) {
    const auto entry = entries_.find(model);
    if (entry == entries_.end() || !setup_.table) return false;
    auto cached = cache_.find(entry->second);
    if (cached == cache_.end()) {
      Model texts;
      const bool found = applyModel(*setup_.table, entry->second, setup_.decimalSeparator, {}, texts.fields);
      applyModelShearBond(*setup_.table, entry->second, setup_.decimalSeparator, {}, texts.inputs);
      cached = cache_.emplace(entry->second, found ? std::optional(texts) : std::nullopt).first;
    }
    if (!cached->second) return false;
    for (Field field : kModelFields)
      if (!setup_.fixed[static_cast<std::size_t>(field)]) fields[field] = cached->second->fields[field];
    if (inputs)
      for (SupplementaryInput input : {SupplementaryInput::m, SupplementaryInput::k})
        if (!setup_.fixedInputs[static_cast<std::size_t>(input)]) (*inputs)[input] = cached->second->inputs[input];
    return true;
  }

 private:
  const BatchSetup& setup_;
  std::unordered_map<std::string, int> entries_;
  struct Model {
    FieldTexts fields;
    SupplementaryTexts inputs;
  };
  std::unordered_map<int, std::optional<Model>> cache_;
};

// True for a row with no text in any cell (",,", a line of blanks): like a
// blank line, no slab.
bool holdsNoText(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(),
                     [](const std::string& cell) { return cell.find_first_not_of(" \t") == std::string::npos; });
}

// A row's slab: its fields and the supplementary inputs, from the setup, the
// model and the row's non-empty cells.
struct RowSlab {
  FieldTexts fields;
  std::optional<SupplementaryTexts> inputs;
};

// The field of the one cell that alone makes the run stop, for an error that
// belongs to no field's text (a division by zero, a 0/0): the run is tried
// again with each of the row's field cells left out in turn, and when exactly
// one of them ends the error, that cell's column is where the error is. With
// two (fa = 0 and fc = 0 together make a 0/0 neither makes alone) or none it
// is the row's.
std::optional<Field> cellCausing(const CheckResults& results, const RunInputs& read, const RowSlab& withoutCells,
                                 const Columns& columns, const std::vector<std::string>& cells,
                                 const BatchSetup& setup) {
  if (!results.error || results.errorField) return std::nullopt;
  std::optional<Field> cause;
  for (const auto& [column, field] : columns.fields) {
    if (cells[column].empty()) continue;
    RunInputs without = read;
    without.fields.set(field, withoutCells.fields[field], setup.decimalSeparator);
    const CheckResults again = runChecks(without, setup.factors);
    if (again.error == results.error) continue;
    if (cause) return std::nullopt;
    cause = field;
  }
  return cause;
}

// Where a row's error is: its line, and the column of the field whose text
// or value it was -- or the field, when its text is not the row's own (an
// option's, a model's, the default).
std::string placeOf(std::optional<Field> errorField, const std::string& line, const Columns& columns,
                    const std::vector<std::string>& cells) {
  if (!errorField) return line;
  const std::string name(kFieldInfo[static_cast<std::size_t>(*errorField)].name);
  const bool fromCell = std::any_of(columns.fields.begin(), columns.fields.end(), [&](const auto& column) {
    return column.second == *errorField && !cells[column.first].empty();
  });
  return line + (fromCell ? ", column " : ", field ") + name;
}

}  // namespace

void runBatch(std::istream& in, const BatchSetup& setup, std::ostream& out) {
  CsvReader reader(in, csvDelimiter(setup.decimalSeparator));
  const bool supplementary = setup.supplementary.has_value();
  const Columns columns = readHeader(reader, supplementary);
  ModelFields models(setup);
  std::vector<std::size_t> later;
  if (supplementary)
    for (std::size_t c = kSheetCheckCount; c < kSupplementaryCheckEnd; ++c) later.push_back(c);
  const auto anyColumn = [&](bool continuous) {
    return std::any_of(columns.layout.begin(), columns.layout.end(),
                       [&](const auto& column) { return isContinuousColumn(column.second) == continuous; });
  };
  if (!setup.deckLayout.asSheet() || anyColumn(false))
    for (std::size_t c = kAsBuiltCheckBegin; c < kAsBuiltCheckEnd; ++c) later.push_back(c);
  if (!setup.continuous.asSheet() || anyColumn(true))
    for (std::size_t c = kContinuousCheckBegin; c < kCheckCount; ++c) later.push_back(c);
  ResultWriter writer(out, setup.decimalSeparator, std::move(later));
  writer.header();

  // Each model's slab (and the setup's alone, under ""), its texts read
  // once: rows name the same few models over and over, and most of a row's
  // fields are its model's and the setup's. A row's own cells are read on
  // top of a copy.
  struct ModelSlab {
    RowSlab slab;
    RunInputs read;
  };
  std::unordered_map<std::string, ModelSlab> modelSlabs;
  std::vector<std::string> cells;
  while (out) {  // a failed output stops the batch; its writer reports it
    try {
      if (!reader.next(cells)) return;
    } catch (const CsvError& e) {
      throw BatchError(e.what());
    }
    if (holdsNoText(cells)) continue;
    const std::string lineNumber = std::to_string(reader.recordLine());
    const std::string line = "line " + lineNumber;
    std::string id = columns.id && *columns.id < cells.size() ? visibleText(cells[*columns.id]) : "";
    if (id.empty()) id = lineNumber;
    if (cells.size() != columns.count) {
      writer.errorRow(id, line + ": " + std::to_string(cells.size()) + " cells where the header has " +
                              std::to_string(columns.count));
      continue;
    }
    const std::string* model = columns.model && !cells[*columns.model].empty() ? &cells[*columns.model] : nullptr;
    auto base = modelSlabs.find(model ? *model : std::string());
    if (base == modelSlabs.end()) {
      RowSlab slab{setup.fields, setup.supplementary};
      if (model && !models.apply(*model, slab.fields, slab.inputs)) {
        writer.errorRow(id, line + ": model '" + *model + "' is not in the model list");
        continue;
      }
      RunInputs read(slab.fields, setup.decimalSeparator, slab.inputs);
      base = modelSlabs.emplace(model ? *model : std::string(), ModelSlab{std::move(slab), std::move(read)}).first;
    }
    // Read once: the checks and the notices take the same values.
    RowSlab slab = base->second.slab;
    RunInputs read = base->second.read;
    for (const auto& [column, field] : columns.fields) {
      if (cells[column].empty()) continue;
      slab.fields[field] = cells[column];
      read.fields.set(field, cells[column], setup.decimalSeparator);
    }
    bool ownInputs = false;
    for (const auto& [column, input] : columns.supplementary) {
      if (cells[column].empty()) continue;
      (*slab.inputs)[input] = cells[column];
      ownInputs = true;
    }
    if (ownInputs) read = RunInputs(slab.fields, setup.decimalSeparator, slab.inputs);
    DeckLayout layout = setup.deckLayout;
    ContinuousSlab continuous = setup.continuous;
    std::optional<std::string> badCell;
    for (const auto& [column, which] : columns.layout) {
      if (cells[column].empty()) continue;
      if (const auto reason = applyLayoutCell(which, cells[column], layout, continuous)) {
        badCell = line;
        badCell->append(", column ").append(kLayoutColumns[static_cast<std::size_t>(which)].first);
        badCell->append(": ").append(*reason);
      }
    }
    if (badCell) {
      writer.errorRow(id, *badCell);
      continue;
    }
    read.setDeckLayout(layout);
    read.setContinuousSlab(continuous);
    // Through the filter where it is the faster way (check_filter.h): it
    // decides most rows' verdicts and printed utilisations alone.
    const CheckResults results = checkResults(read, setup.factors);
    std::string place;  // only a row that stopped names where
    if (results.error) {
      RowSlab withoutCells{setup.fields, setup.supplementary};
      if (model) models.apply(*model, withoutCells.fields, withoutCells.inputs);
      place = placeOf(results.errorField ? results.errorField
                                         : cellCausing(results, read, withoutCells, columns, cells, setup),
                      line, columns, cells);
    }
    writer.resultRow(id, results, place,
                     inputNotices(slab.fields, read.fields, setup.decimalSeparator));
  }
}

}  // namespace deckslab::design

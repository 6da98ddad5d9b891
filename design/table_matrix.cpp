/*
 * Turns a TableRequest into a computed grid and the texts that show it. The file builds requests
 * (defaultTableRequest, withSlabs, withTableLists), and it checks their texts before any search
 * runs (checkTableInputs). computeTable runs the span or load search and then folds the flat rows
 * into a TableMatrix, spanMatrix or loadMatrix, by cutting them into groups of one row per column.
 * The remaining functions read that matrix or request for display: cell texts, colours keyed by
 * the first governing check, legend keys in sheet order, TSV, CSV and the lines naming the inputs
 * held fixed.
 */
#include "design/table_matrix.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "numeric/errors.h"
#include "numeric/field_text.h"
#include "design/table_format.h"

namespace deckslab::design {
namespace {

constexpr std::string_view kNothingPasses = "—";
constexpr std::string_view kLimitReached = "达到上限";

// One hue per check of kChecks, in its order, light enough for black text:
// the construction checks in warm tones, the use stage in cool ones, then
// the supplementary block's, then the as-built construction stage's in warm
// tones again, then the continuous slab's supports in greens and blues; the
// limit grey, an error red.
constexpr std::string_view kCheckColours[] = {"#f6c5a0", "#fbe29a", "#e8b4d8", "#d9d2a6", "#b9d7f0",
                                              "#c5e8c0", "#a8e0dc", "#cfc6f2", "#e6c9a8", "#f2b8c6",
                                              "#c9e4f6", "#dbe8a8", "#b8d8c8", "#f0d0b0",
                                              "#e0c0a0", "#d8b8e0", "#f4b090", "#eed080",
                                              "#e4a0c8", "#d0a0e8", "#90d0b0", "#a0c8f0",
                                              "#c0e090", "#98d8e8"};
// kCheckColours is paired with kChecks by index, so adding a check without a colour fails to
// compile.
static_assert(std::size(kCheckColours) == kCheckCount, "every check has its colour");

// Every key a cell can be coloured by, in sheet order, with its colour.
std::vector<std::pair<std::string_view, std::string_view>> colouredKeys() {
  std::vector<std::pair<std::string_view, std::string_view>> keys;
  // Only checks that can lack inputs have an unchecked key. The list is built once and kept
  // static, because the returned pairs view these strings.
  static const std::vector<std::string> uncheckedKeys = [] {
    std::vector<std::string> k;
    for (const CheckInfo& c : kChecks)
      if (!missingInputs(c.check).empty()) k.push_back(uncheckedKey(c.check));
    return k;
  }();
  // The check keys come first, then all unchecked keys in one grey, then the limit key and the
  // error key. legendKeys relies on this order.
  for (std::size_t i = 0; i < kCheckCount; ++i) keys.emplace_back(kChecks[i].key, kCheckColours[i]);
  // A check that could not be made: one grey for all; the legend names each.
  for (const std::string& key : uncheckedKeys) keys.emplace_back(key, "#d6d6d6");
  keys.emplace_back(kLimitKey, "#e4e4e4");
  keys.emplace_back(kErrorKey, "#f4a6a6");
  return keys;
}

// a + b, exactly, when both texts are plain decimals.
std::optional<std::string> decimalSum(const std::string& a, const std::string& b, char separator) {
  // Both texts must parse as plain decimals, otherwise there is no sum and the heading shows hc
  // alone.
  const auto x = parseDecimal(a, separator), y = parseDecimal(b, separator);
  if (!x || !y) return std::nullopt;
  const int decimals = std::max(x->decimals, y->decimals);
  const auto scaled = [decimals](Decimal d) {
    std::uint64_t units = d.units;
    // Both values are scaled to the larger number of decimals before adding. For example, hs "75"
    // plus hc "80.5" gives decimals = 1 and 750 + 805 = 1555, which becomes "155.5".
    for (int i = d.decimals; i < decimals; ++i) units *= 10;
    return units;
  };
  return decimalText({scaled(*x) + scaled(*y), decimals}, separator);
}

// The hs text every slab shares, if they do.
std::optional<std::string> sharedHs(const std::vector<DesignSlab>& slabs) {
  // With no slabs, or with any slab whose hs text differs even in spelling, no total thickness is
  // shown.
  if (slabs.empty()) return std::nullopt;
  const std::string& hs = slabs.front().fields[Field::hs];
  for (const DesignSlab& slab : slabs)
    if (slab.fields[Field::hs] != hs) return std::nullopt;
  return hs;
}

std::string thicknessHeading(const std::string& hc, const std::optional<std::string>& hs, char separator) {
  const auto h = hs ? decimalSum(*hs, hc, separator) : std::nullopt;
  // For example, hc "80" with a shared hs "75" gives "80 (h=155)".
  return h ? hc + " (h=" + *h + ")" : hc;
}

// The fields a table varies: hc and L always, LIVE in a load table, a
// model's six numbers when there is a model list.
bool isVaried(Field field, const TableRequest& request) {
  if (field == Field::hc || field == Field::L) return true;
  if (field == Field::LIVE) return request.kind == TableKind::Load;
  // A model's own fields count as varied only when the slabs come from a model list.
  return request.modelsVary && std::find(kModelFields.begin(), kModelFields.end(), field) != kModelFields.end();
}

std::string joinedTexts(const std::vector<std::string>& texts, std::string_view separator) {
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : std::string(separator)) + text;
  return out;
}

std::string joinedTsv(const std::vector<std::string>& cells) { return joinedTexts(cells, "\t") + '\n'; }

}  // namespace

std::vector<std::string> parseTableList(std::string_view text, char decimalSeparator) {
  const char delimiter = csvDelimiter(decimalSeparator);
  std::vector<std::string> items{""};
  for (char c : text) {
    if (c == delimiter || c == ' ' || c == '\t') {
      // A new item is started only after a non-empty one, so runs of separators collapse. With
      // '.', "2, 2.5  3" gives "2", "2.5", "3". With ',', the delimiter is ';', so "2; 2,5" gives
      // "2", "2,5".
      if (!items.back().empty()) items.emplace_back();
    } else {
      items.back().push_back(c);
    }
  }
  // This drops the trailing empty item, so an empty or all-blank text gives an empty list.
  if (items.back().empty()) items.pop_back();
  return items;
}

std::string tableListText(const std::vector<std::string>& items, char decimalSeparator) {
  // The delimiter is followed by a blank, giving "2, 2.5" or "2; 2,5". parseTableList reads this
  // back to the same items.
  return joinedTexts(items, std::string{csvDelimiter(decimalSeparator), ' '});
}

namespace {

std::string tableInputMessage(TableInputError::Source source, std::size_t index, const std::string& text) {
  using Source = TableInputError::Source;
  const std::string quoted = "'" + text + "' 不是数值";
  switch (source) {
    // The list positions are shown counted from one.
    case Source::Thicknesses: return "板厚hc(mm) 列表的第 " + std::to_string(index + 1) + " 项 " + quoted;
    case Source::Spans: return "跨度L(m) 列表的第 " + std::to_string(index + 1) + " 项 " + quoted;
    // For Field and Input, index selects the caption from kFieldInfo or kSupplementaryInputInfo.
    case Source::Field: return std::string(kFieldInfo[index].caption) + " 的 " + quoted;
    case Source::Input: return std::string(kSupplementaryInputInfo[index].caption) + " 的 " + quoted;
  }
  return quoted;
}

}  // namespace

TableInputError::TableInputError(Source source, std::size_t index, std::string text)
    : Error(ErrorKind::Convert, tableInputMessage(source, index, text)),
      source(source),
      index(index),
      text(std::move(text)) {}

void checkTableInputs(const TableRequest& request) {
  using Source = TableInputError::Source;
  const char separator = request.decimalSeparator;
  const auto checkList = [separator](const std::vector<std::string>& items, Source source) {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (!readsAsNumber(items[i], separator)) throw TableInputError(source, i, items[i]);
  };
  checkList(request.thicknesses, Source::Thicknesses);
  // Only a load table has span columns to check.
  if (request.kind == TableKind::Load) checkList(request.spans, Source::Spans);
  // The slabs of a model list share the texts the table holds fixed: each
  // distinct text is read once, not once a model.
  std::unordered_set<std::string_view> read;
  const auto reads = [&](const std::string& text) {
    if (read.contains(text)) return true;
    if (!readsAsNumber(text, separator)) return false;
    read.insert(text);
    return true;
  };
  for (const DesignSlab& slab : request.slabs) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      const auto field = static_cast<Field>(i);
      // Varied fields are skipped because their texts come from the grid or the model table, not
      // from the slab.
      if (!isVaried(field, request) && !reads(slab.fields[field]))
        throw TableInputError(Source::Field, i, slab.fields[field]);
    }
    // How the deck is carried and how the slab is supported are the same at
    // every grid point: a text of theirs that is no number stops the table
    // here, with the message 计算 gives, rather than making every cell an error.
    readDeckLayout(slab.layout, separator);
    readContinuousSlab(slab.continuous, separator);
    if (!request.supplementary) continue;
    for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
      const std::string& text = slab.inputs[static_cast<SupplementaryInput>(i)];
      // An empty supplementary input counts as not given and is not read.
      if (!text.empty() && !reads(text)) throw TableInputError(Source::Input, i, text);
    }
  }
}

TableRequest withTableLists(TableRequest base, std::string_view thicknesses, std::string_view spans) {
  base.thicknesses = parseTableList(thicknesses, base.decimalSeparator);
  base.spans = parseTableList(spans, base.decimalSeparator);
  // Emptiness is tested after parsing, so a text of only blanks and delimiters counts as empty
  // too.
  if (base.thicknesses.empty()) throw Error(ErrorKind::Convert, "板厚hc 至少需要一个值");
  if (base.kind == TableKind::Load && base.spans.empty()) throw Error(ErrorKind::Convert, "跨度L 至少需要一个值");
  // The check runs on the parsed lists, so the error index is the item's place after empty items
  // are dropped.
  checkTableInputs(base);
  return base;
}

TableRequest defaultTableRequest(TableKind kind, std::vector<DesignSlab> slabs, bool modelsVary,
                                 char decimalSeparator, const LoadFactors& factors) {
  const bool span = kind == TableKind::Span;
  // Thicknesses are left empty here so that withSlabs fills them from the slabs. The default spans
  // are set for either kind.
  TableRequest request{.kind = kind,
                       .spans = defaultLoadTableSpans(decimalSeparator),
                       .step = span ? kSpanTableStep : kLoadTableStep,
                       .limit = span ? kSpanTableLimit : kLoadTableLimit,
                       .decimalSeparator = decimalSeparator,
                       .factors = factors};
  return withSlabs(std::move(request), std::move(slabs), modelsVary);
}

TableRequest withSlabs(TableRequest request, std::vector<DesignSlab> slabs, bool modelsVary) {
  // The thicknesses come from tableThicknesses, given the request's list and the first slab's
  // fields. With no slabs, a default FieldTexts is used.
  request.thicknesses = tableThicknesses(request.thicknesses, slabs.empty() ? FieldTexts() : slabs.front().fields);
  request.slabs = std::move(slabs);
  request.modelsVary = modelsVary;
  return request;
}

TableMatrix spanMatrix(const std::vector<SpanRow>& rows, const std::vector<DesignSlab>& slabs,
                       const std::vector<std::string>& thicknesses, char decimalSeparator) {
  TableMatrix m;
  m.kind = TableKind::Span;
  m.rowTitles = {"型号"};
  m.columnTitle = "板厚hc(mm)";
  m.cellTitle = "最大跨度(m)";
  const auto hs = sharedHs(slabs);
  for (const std::string& hc : thicknesses) m.columns.push_back(thicknessHeading(hc, hs, decimalSeparator));
  // The rows come in groups of one per thickness, one group per slab. With 2 slabs and 3
  // thicknesses, the 6 rows give grid rows from i = 0 and i = 3. A partial last group is dropped,
  // and an empty thickness list yields no rows instead of a loop that never advances.
  for (std::size_t i = 0; i + thicknesses.size() <= rows.size() && !thicknesses.empty(); i += thicknesses.size()) {
    // The model heading is taken from the group's first row.
    TableMatrix::Row row{{rows[i].model}, {}};
    for (std::size_t c = 0; c < thicknesses.size(); ++c) row.cells.push_back(rows[i + c].maxSpan);
    m.rows.push_back(std::move(row));
  }
  return m;
}

TableMatrix loadMatrix(const std::vector<LoadRow>& rows, const std::vector<std::string>& spans) {
  TableMatrix m;
  m.kind = TableKind::Load;
  m.rowTitles = {"型号", "板厚hc(mm)"};
  m.columnTitle = "跨度L(m)";
  m.cellTitle = "最大活荷载(kN/m2)";
  m.columns = spans;
  // The grouping is the same as in spanMatrix, but each group holds the spans of one slab and
  // thickness. Each grid row is headed by that group's model and hc.
  for (std::size_t i = 0; i + spans.size() <= rows.size() && !spans.empty(); i += spans.size()) {
    TableMatrix::Row row{{rows[i].model, rows[i].hc}, {}};
    for (std::size_t c = 0; c < spans.size(); ++c) row.cells.push_back(rows[i + c].maxLive);
    m.rows.push_back(std::move(row));
  }
  return m;
}

DesignTable computeTable(const TableRequest& request, const TableControl& control) {
  DesignTable table{request, {}, {}, {}};
  if (request.kind == TableKind::Span) {
    SpanTableOptions options{request.thicknesses, request.step, request.limit, request.decimalSeparator,
                             request.factors, request.supplementary};
    table.spanRows = spanTable(request.slabs, options, control);
    // The grid is built from the very rows kept in the table, so the grid and tableCsv show the
    // same results. The other kind's row list stays empty.
    table.matrix = spanMatrix(table.spanRows, request.slabs, request.thicknesses, request.decimalSeparator);
  } else {
    LoadTableOptions options{request.thicknesses, request.spans, request.step, request.limit,
                             request.decimalSeparator, request.factors, request.supplementary};
    table.loadRows = loadTable(request.slabs, options, control);
    table.matrix = loadMatrix(table.loadRows, request.spans);
  }
  return table;
}

std::string_view tableTitle(TableKind kind) { return kind == TableKind::Span ? "最大跨度表" : "最大活荷载表"; }

std::string cellText(const GridMaximum& cell) {
  if (!cell.value) return std::string(kNothingPasses);
  // A cell governed by the limit key alone means the grid's limit still passed, so it shows 达到上限
  // instead of the limit value.
  if (cell.governing.size() == 1 && cell.governing.front() == kLimitKey) return std::string(kLimitReached);
  return *cell.value;
}

std::string governingNames(const GridMaximum& cell) {
  std::vector<std::string> names;
  for (const std::string& key : cell.governing) names.emplace_back(checkName(key));
  return joinedTexts(names, "、");
}

std::string governingTip(const GridMaximum& cell) { return "控制验算：" + governingNames(cell); }

std::string legendTitle(const TableMatrix& matrix) {
  return "格内为" + matrix.cellTitle + "，列为" + matrix.columnTitle + "；底色为控制验算：";
}

std::string_view colourKey(const GridMaximum& cell) {
  // A cell with no governing checks takes the error key's colour.
  return cell.governing.empty() ? kErrorKey : std::string_view(cell.governing.front());
}

std::string_view governingColour(std::string_view key) {
  // colouredKeys is rebuilt on each call. An unknown key gets white.
  for (const auto& [k, colour] : colouredKeys())
    if (k == key) return colour;
  return "#ffffff";
}

std::vector<std::string> legendKeys(const TableMatrix& matrix) {
  std::vector<std::string> keys;
  for (const auto& entry : colouredKeys()) {
    const std::string_view key = entry.first;  // a structured binding cannot be captured under C++17 rules
    // Keys are listed in colouredKeys order, not by where they first appear, and only keys that
    // some cell is coloured by are kept.
    const bool used = std::any_of(matrix.rows.begin(), matrix.rows.end(), [key](const TableMatrix::Row& row) {
      return std::any_of(row.cells.begin(), row.cells.end(),
                         [key](const GridMaximum& cell) { return colourKey(cell) == key; });
    });
    if (used) keys.emplace_back(key);
  }
  return keys;
}

std::string matrixTsv(const TableMatrix& matrix) {
  std::vector<std::string> heading = matrix.rowTitles;
  heading.back() += " \\ " + matrix.columnTitle;
  heading.insert(heading.end(), matrix.columns.begin(), matrix.columns.end());
  std::string out = joinedTsv(heading);
  for (const TableMatrix::Row& row : matrix.rows) {
    std::vector<std::string> cells = row.headings;
    // The cells use cellText, so TSV shows "—" and 达到上限 where the grid does.
    for (const GridMaximum& cell : row.cells) cells.push_back(cellText(cell));
    out += joinedTsv(cells);
  }
  return out;
}

std::string tableCsv(const DesignTable& table) {
  const char separator = table.request.decimalSeparator;
  return table.request.kind == TableKind::Span ? formatSpanTable(table.spanRows, TableFormat::Csv, separator)
                                               : formatLoadTable(table.loadRows, TableFormat::Csv, separator);
}

namespace {

// "含补充验算", the inputs it was given, and where each slab's m and k came
// from: given, the model's columns, or nowhere -- then its cells are "—".
std::string supplementaryLine(const TableRequest& request) {
  std::string line = "含补充验算";
  if (request.slabs.empty()) return line;
  const DesignSlab& first = request.slabs.front();
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
    const auto input = static_cast<SupplementaryInput>(i);
    const bool shearBond = input == SupplementaryInput::m || input == SupplementaryInput::k;
    const std::string& text = first.inputs[input];
    // When models vary, m and k differ from slab to slab, so they are left out here and summed up
    // by origin below. Empty inputs are not listed.
    if (!(shearBond && request.modelsVary) && !text.empty())
      line += "，" + std::string(kSupplementaryInputInfo[i].name) + " = " + text;
  }
  std::size_t fromModel = 0, given = 0, missing = 0;
  const DesignSlab* givenSlab = nullptr;
  for (const DesignSlab& slab : request.slabs) {
    // A slab needs both m and k to count as given or taken from the model. Lacking either one puts
    // it among the missing.
    const bool complete = !slab.inputs[SupplementaryInput::m].empty() && !slab.inputs[SupplementaryInput::k].empty();
    if (!complete) {
      ++missing;
    } else if (slab.shearBondFromModel) {
      ++fromModel;
    } else {
      ++given;
      if (!givenSlab) givenSlab = &slab;
    }
  }
  const std::size_t slabs = request.slabs.size();
  if (request.modelsVary) {
    // A count equal to the number of slabs reads as 各型号 (every model) instead of a number.
    const auto count = [slabs](std::size_t n) { return n == slabs ? std::string("各型号") : std::to_string(n) + " 个型号"; };
    if (fromModel > 0) line += "，" + count(fromModel) + "的 m、k 取自型号表";
    // Only the first slab with given inputs has its m and k values quoted.
    if (givenSlab)
      line += "，" + count(given) + "的 m、k 为输入值 m = " + givenSlab->inputs[SupplementaryInput::m] +
              "、k = " + givenSlab->inputs[SupplementaryInput::k];
    if (missing > 0) line += "，" + count(missing) + "缺 m、k：纵向剪切未验算，表中为 —";
  } else if (missing > 0) {
    line += "，缺 m、k：纵向剪切未验算，表中为 —";
  }
  return line;
}

// How the deck is carried while casting, as the table's inputs name it; the
// hogging modulus is each model's own, so it is not among them.
std::string layoutLine(const DeckLayout& layout) {
  return "施工阶段支承：" + deckLayoutName(layout.deckSpans, layout.props) + "，" + bearingInputsText(layout);
}

}  // namespace

std::vector<std::string> tableInputLines(const TableRequest& request) {
  std::vector<std::string> lines;
  // The fixed field texts are taken from the first slab. With no slabs, a default FieldTexts is
  // used.
  const FieldTexts& fields = request.slabs.empty() ? FieldTexts() : request.slabs.front().fields;
  if (request.modelsVary) lines.emplace_back("各型号的 B1 B2 B3 hs TK Is 取自型号表");
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    if (!isVaried(field, request)) lines.push_back(std::string(kFieldInfo[i].caption) + " = " + fields[field]);
  }
  lines.push_back("荷载分项系数 γG = " + request.factors.permanent.text + "，γQ = " + request.factors.variable.text);
  if (request.supplementary) lines.push_back(supplementaryLine(request));
  // The layout and continuous-slab lines appear only when the first slab's settings differ from
  // the sheet's, as asSheet reports.
  if (!request.slabs.empty() && !request.slabs.front().layout.asSheet()) lines.push_back(layoutLine(request.slabs.front().layout));
  if (!request.slabs.empty() && !request.slabs.front().continuous.asSheet())
    lines.push_back(continuousInputsText(request.slabs.front().continuous));
  lines.push_back("板厚hc(mm)：" + joinedTexts(request.thicknesses, "，"));
  // The step and limit are both formatted with the request's decimal separator, in metres for a
  // span table and in kN/m² for a load table.
  const std::string step = decimalText(request.step, request.decimalSeparator);
  const std::string limit = decimalText(request.limit, request.decimalSeparator);
  if (request.kind == TableKind::Span) {
    lines.push_back("跨度网格：步长 " + step + " m，上限 " + limit + " m");
  } else {
    lines.push_back("跨度L(m)：" + joinedTexts(request.spans, "，"));
    lines.push_back("活荷载网格：步长 " + step + " kN/m²，上限 " + limit + " kN/m²");
  }
  return lines;
}

}  // namespace deckslab::design

// The tables as grids: every cell the very row --format=csv writes, laid out
// by model and thickness or by model, thickness and span; the inputs held
// fixed; a table stopped between cells.

#include "design/table_matrix.h"

#include <gtest/gtest.h>

#include <sstream>

#include "numeric/errors.h"
#include "design/table_format.h"

namespace deckslab::design {
namespace {

// Loads the example section table and makes one slab per listed model, with empty field texts and
// '.' as the decimal separator; the 17 rows the tests below expect are these slabs.
std::vector<DesignSlab> sampleSlabs() {
  const ModelTable sample = loadModelTable(std::string(DECKSLAB_SOURCE_DIR) + "/examples/SECTION.TXT");
  return slabsOfModelList(sample.table, sample.models, FieldTexts(), {}, '.');
}

// Splits each line at every comma with no quote handling, which is enough only for texts that hold
// no comma or quote.
std::vector<std::vector<std::string>> csvRecords(const std::string& csv) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    // Starting with one empty cell makes "a,,b" give three cells and a trailing comma give an
    // empty last cell, so a missing maximum reads back as "".
    std::vector<std::string> cells{""};
    for (char c : line) {
      if (c == ',') cells.emplace_back();
      else cells.back().push_back(c);
    }
    records.push_back(cells);
  }
  return records;
}

// Joins keys with ';' as the CSV's governing column does: {"a", "b"} gives "a;b", and no keys give
// "".
std::string joinedKeys(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "" : ";") + key;
  return out;
}

// The sample's model names hold no comma or quote, so its CSV splits plainly.
TEST(TableMatrix, SpanGridHoldsEachCsvRowAtItsModelAndThickness) {
  TableRequest request = defaultTableRequest(TableKind::Span, sampleSlabs(), true, '.', sheetLoadFactors());
  request.thicknesses = {"80", "100", "120"};
  const DesignTable table = computeTable(request);
  const auto records = csvRecords(tableCsv(table));
  const TableMatrix& m = table.matrix;

  // One grid row per sample model, each holding one cell per listed thickness.
  ASSERT_EQ(m.rows.size(), 17u);
  // The sample's decks differ in hs, so no heading gives a total depth.
  EXPECT_EQ(m.columns, (std::vector<std::string>{"80", "100", "120"}));
  // The CSV writes a header, then every cell model by model and thickness by thickness, so cell
  // (r, c) is record 1 + r * 3 + c; for example, r = 2, c = 1 is record 8.
  ASSERT_EQ(records.size(), 1 + 17 * 3u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"model", "hc", "max_span", "governing"}));
  for (std::size_t r = 0; r < m.rows.size(); ++r)
    for (std::size_t c = 0; c < 3; ++c) {
      SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
      const auto& record = records[1 + r * 3 + c];
      const GridMaximum& cell = m.rows[r].cells[c];
      EXPECT_EQ(m.rows[r].headings, std::vector<std::string>{record[0]});
      EXPECT_EQ(request.thicknesses[c], record[1]);
      // A cell without a maximum is written as an empty CSV field.
      EXPECT_EQ(cell.value.value_or(""), record[2]);
      EXPECT_EQ(joinedKeys(cell.governing), record[3]);
      // The colour key is the first governing key: find gives npos when there is no ';', and
      // substr then keeps the whole text.
      EXPECT_EQ(colourKey(cell), record[3].substr(0, record[3].find(';')));
    }
  // A thicker slab of the same deck weighs more and spans less.
  EXPECT_EQ(m.rows[0].headings[0], "开口型YX75-200-600 t=0.8");
  EXPECT_EQ(*m.rows[0].cells[0].value, "2.75");
  EXPECT_EQ(*m.rows[0].cells[1].value, "2.65");
}

TEST(TableMatrix, LoadGridHasOneRowPerModelAndThicknessAndOneColumnPerSpan) {
  std::vector<DesignSlab> slabs = sampleSlabs();
  // Three models times two thicknesses gives 6 rows, each with one cell per span: 12 records after
  // the header.
  slabs.resize(3);
  TableRequest request = defaultTableRequest(TableKind::Load, slabs, true, '.', sheetLoadFactors());
  request.thicknesses = {"80", "100"};
  request.spans = {"2", "3.5"};
  const DesignTable table = computeTable(request);
  const auto records = csvRecords(tableCsv(table));
  const TableMatrix& m = table.matrix;

  EXPECT_EQ(m.rowTitles, (std::vector<std::string>{"型号", "板厚hc(mm)"}));
  EXPECT_EQ(m.columns, request.spans);
  ASSERT_EQ(m.rows.size(), 6u);
  ASSERT_EQ(records.size(), 1 + 6 * 2u);
  for (std::size_t r = 0; r < m.rows.size(); ++r)
    for (std::size_t c = 0; c < 2; ++c) {
      SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
      const auto& record = records[1 + r * 2 + c];
      EXPECT_EQ(m.rows[r].headings, (std::vector<std::string>{record[0], record[1]}));
      EXPECT_EQ(m.columns[c], record[2]);
      EXPECT_EQ(m.rows[r].cells[c].value.value_or(""), record[3]);
      EXPECT_EQ(joinedKeys(m.rows[r].cells[c].governing), record[4]);
    }
  // Rows run model by model and thickness by thickness, so row 1 is the first model at the second
  // thickness.
  EXPECT_EQ(m.rows[1].headings, (std::vector<std::string>{"开口型YX75-200-600 t=0.8", "100"}));
}

TEST(TableMatrix, HeadingGivesTotalDepthOnlyWhenEveryDeckHasTheSameHs) {
  DesignSlab a{"A", {}}, b{"B", {}};
  const std::vector<SpanRow> rows{{"A", "80", {}}, {"A", "92.5", {}}, {"B", "80", {}}, {"B", "92.5", {}}};
  // Both decks keep the default hs of 75, so each heading adds it to hc: 80 + 75 = 155 and 92.5 +
  // 75 = 167.5.
  EXPECT_EQ(spanMatrix(rows, {a, b}, {"80", "92.5"}, '.').columns,
            (std::vector<std::string>{"80 (h=155)", "92.5 (h=167.5)"}));
  b.fields[Field::hs] = "51";
  EXPECT_EQ(spanMatrix(rows, {a, b}, {"80", "92.5"}, '.').columns, (std::vector<std::string>{"80", "92.5"}));
  a.fields[Field::hs] = b.fields[Field::hs] = "50,5";
  // With ',' as the separator, 80 + 50,5 is written "130,5"; a thickness that is not a number
  // keeps its bare text.
  EXPECT_EQ(spanMatrix(rows, {a, b}, {"80", "x"}, ',').columns, (std::vector<std::string>{"80 (h=130,5)", "x"}));
}

TEST(TableMatrix, CellsShowTheMaximumADashOrTheLimit) {
  // A present maximum shows as its text, whatever its governing keys, unless the key is "limit".
  EXPECT_EQ(cellText({"2.75", {"deck_stress"}}), "2.75");
  // Without a maximum the cell is a dash whatever its keys; governingNames joins the checks' names
  // with "、".
  EXPECT_EQ(cellText({std::nullopt, {"construction_top", "use_deflection"}}), "—");
  EXPECT_EQ(cellText({"12", {"limit"}}), "达到上限");
  EXPECT_EQ(cellText({"3.1", {"error"}}), "3.1");
  EXPECT_EQ(governingNames({std::nullopt, {"construction_top", "use_deflection"}}), "施工阶段受压区强度、使用阶段挠度");
}

TEST(TableMatrix, LegendListsTheColoursInUseInSheetOrder) {
  TableMatrix m;
  m.rows = {{{"A"}, {{"2", {"use_deflection"}}, {"3", {"limit"}}}},
            {{"B"}, {{"2", {"deck_stress", "use_deflection"}}, {std::nullopt, {"construction_top"}}}}};
  // Each key appears once and in sheet order, not in order of first use: construction_top is used
  // last here but comes first.
  EXPECT_EQ(legendKeys(m), (std::vector<std::string>{"construction_top", "deck_stress", "use_deflection", "limit"}));
  std::vector<std::string_view> colours;
  for (const std::string& key : legendKeys(m)) colours.push_back(governingColour(key));
  std::sort(colours.begin(), colours.end());
  // After sorting, std::unique returns end only when no two legend keys map to the same colour.
  EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end()) << "two checks share a colour";
}

TEST(TableMatrix, TsvPastesAsAGrid) {
  TableMatrix m;
  m.rowTitles = {"型号", "板厚hc(mm)"};
  m.columnTitle = "跨度L(m)";
  m.columns = {"2", "2.5"};
  m.rows = {{{"A", "80"}, {{"7.5", {"deck_stress"}}, {std::nullopt, {"use_deflection"}}}}};
  EXPECT_EQ(matrixTsv(m), "型号\t板厚hc(mm) \\ 跨度L(m)\t2\t2.5\nA\t80\t7.5\t—\n");
}

TEST(TableMatrix, InputLinesStateWhatTheTableHoldsFixed) {
  // With one slab and modelsVary false, every fixed field is stated with its default value, LIVE
  // is left out because the load table varies it, and the span list is the default one, since no
  // spans were set.
  TableRequest request = defaultTableRequest(TableKind::Load, {DesignSlab{"", {}}}, false, '.', loadCodeFactors(LoadCode::Gb55001, '.'));
  request.slabs[0].fields[Field::Is] = "100";
  request.thicknesses = {"80", "100"};
  EXPECT_EQ(tableInputLines(request), (std::vector<std::string>{
                                          "压型钢板宽度B1(mm) = 56",
                                          "压型钢板宽度B2(mm) = 15",
                                          "压型钢板宽度B3(mm) = 58",
                                          "压型钢板高度hs(mm) = 75",
                                          "压型钢板厚度TK(mm) = 1.2",
                                          "每米压板惯性矩Is(cm4/m) = 100",
                                          "附加恒载SDL(kN/m2) = 1.5",
                                          "施工活荷载CONS(kN/m2) = 1.5",
                                          "钢板屈服强度fa(MPa) = 215",
                                          "混凝土抗压强度fc(MPa) = 11.9",
                                          "混凝土弹性模量Ec(MPa) = 28000",
                                          "荷载分项系数 γG = 1.3，γQ = 1.5",
                                          "板厚hc(mm)：80，100",
                                          "跨度L(m)：2，2.5，3，3.5，4，4.5，5",
                                          "活荷载网格：步长 0.1 kN/m²，上限 50 kN/m²",
                                      }));
  request.kind = TableKind::Span;
  request.modelsVary = true;
  // Step and limit are counts of units at a number of decimals: {5, 2} is 0.05 and {12, 0} is 12.
  request.step = {5, 2};
  request.limit = {12, 0};
  const auto lines = tableInputLines(request);
  // When models vary, one line takes the place of the six deck fields, followed by six fixed field
  // lines and three more, ending with the grid line.
  EXPECT_EQ(lines.front(), "各型号的 B1 B2 B3 hs TK Is 取自型号表");
  ASSERT_EQ(lines.size(), 1 + 6 + 3u);
  EXPECT_EQ(lines[1], "附加恒载SDL(kN/m2) = 1.5");
  EXPECT_EQ(lines[3], "使用活载LIVE(kN/m2) = 2.5");
  EXPECT_EQ(lines.back(), "跨度网格：步长 0.05 m，上限 12 m");
  // A continuous slab is stated with its bars as typed, before the lists.
  ContinuousSlab& slab = request.slabs[0].continuous;
  slab.spans = 3;
  slab.barDiameter = "10";
  slab.barSpacing = "150";
  slab.exposure = Exposure::IIa;
  slab.humidity = "55";
  // A continuous slab adds exactly one line, and its members left unset show as defaults: HRB400,
  // cover 未给出, ψq 0.5 and 0% redistribution.
  const auto continuous = tableInputLines(request);
  ASSERT_EQ(continuous.size(), lines.size() + 1);
  EXPECT_EQ(continuous[continuous.size() - 3],
            "使用阶段：按连续三跨，支座上部钢筋 HRB400（默认） d=10 mm，s=150 mm，c=未给出 mm，ψq=0.5（办公楼），"
            "环境类别二a，年平均相对湿度 55%，支座弯矩调幅 0%");
}

TEST(TableMatrix, ListsSplitAtTheDelimiterOrBlanks) {
  // With '.' as the separator, commas and blanks both split and empty items are dropped.
  EXPECT_EQ(parseTableList(" 2, 2.5,,3  3.5 ", '.'), (std::vector<std::string>{"2", "2.5", "3", "3.5"}));
  // With ',' as the separator the delimiter becomes ';', so "2,5" stays one item; tableListText
  // joins with the delimiter and a space.
  EXPECT_EQ(parseTableList("2,5; 3", ','), (std::vector<std::string>{"2,5", "3"}));
  EXPECT_EQ(parseTableList(" , ", '.'), std::vector<std::string>{});
  EXPECT_EQ(tableListText({"2,5", "3"}, ','), "2,5; 3");
  EXPECT_EQ(tableListText({"80", "100"}, '.'), "80, 100");
}

TEST(TableMatrix, EditedListsNeedAThicknessAndForALoadTableASpan) {
  const TableRequest load = defaultTableRequest(TableKind::Load, sampleSlabs(), true, '.', sheetLoadFactors());
  const TableRequest taken = withTableLists(load, "80 100", "2, 3");
  EXPECT_EQ(taken.thicknesses, (std::vector<std::string>{"80", "100"}));
  EXPECT_EQ(taken.spans, (std::vector<std::string>{"2", "3"}));
  // An empty thickness list throws, and so does an empty span list for a load table; a span table
  // accepts an empty span list.
  EXPECT_THROW(withTableLists(load, " , ", "2"), Error);
  EXPECT_THROW(withTableLists(load, "80", ""), Error);
  const TableRequest span = defaultTableRequest(TableKind::Span, sampleSlabs(), true, '.', sheetLoadFactors());
  EXPECT_EQ(withTableLists(span, "80", "").thicknesses, std::vector<std::string>{"80"});
}

// Without a list of thicknesses a table is of the hc text its slabs share;
// without slabs, of the default field's.
TEST(TableMatrix, NoThicknessListMeansTheHcFieldsText) {
  DesignSlab thick{"A", {}};
  thick.fields[Field::hc] = "130";
  struct Row {
    const char* name;
    std::vector<std::string> listed;
    std::vector<DesignSlab> slabs;
    std::vector<std::string> searched;
  };
  // Slabs that share an hc of 130 give that one thickness, a given list is kept as it stands, and
  // with no slabs the default field's 80 is used.
  const Row rows[] = {
      {"no_list_the_slabs_hc", {}, {thick, thick}, {"130"}},
      {"a_list_stays", {"90", "110"}, {thick}, {"90", "110"}},
      {"no_list_no_slabs_the_default_field", {}, {}, {"80"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TableRequest request{.factors = sheetLoadFactors()};
    request.thicknesses = row.listed;
    EXPECT_EQ(withSlabs(request, row.slabs, false).thicknesses, row.searched);
  }
  EXPECT_EQ(defaultTableRequest(TableKind::Span, {thick}, false, '.', sheetLoadFactors()).thicknesses, std::vector<std::string>{"130"});
  // A table's own search reads the rule per slab.
  SpanTableOptions options{.factors = sheetLoadFactors()};
  options.step = {4, 0};
  // The options list no thicknesses, so the search takes hc from the slab's own field.
  const std::vector<SpanRow> spans = spanTable({thick}, options);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].hc, "130");
}

struct CancelCase {
  const char* name;
  TableKind kind;
  // Zero means the flag is already set when the computation starts.
  std::size_t cancelAfter;  // cells done before the flag is set
};

class TableCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(TableCancel, StopsBetweenCellsAndReturnsNothing) {
  const CancelCase& c = GetParam();
  std::vector<DesignSlab> slabs = sampleSlabs();
  TableRequest request = defaultTableRequest(c.kind, slabs, true, '.', sheetLoadFactors());
  // With cancelAfter 0 the flag is set before any cell, so no progress is ever reported.
  std::atomic<bool> cancel = c.cancelAfter == 0;
  std::vector<std::pair<std::size_t, std::size_t>> reports;
  const TableControl control{&cancel, [&](std::size_t done, std::size_t total) {
                               reports.emplace_back(done, total);
                               // The callback runs after each finished cell; setting the flag here
                               // stops the table before the next cell.
                               if (done == c.cancelAfter) cancel = true;
                             }};
  // A cancelled table throws instead of returning the rows it has so far.
  EXPECT_THROW(computeTable(request, control), TableCancelled);
  // A span table of the sample has one cell per model at the one default thickness (17 cells); a
  // load table has 17 × 7 cells, one per default span from 2 to 5 in steps of 0.5.
  const std::size_t total = c.kind == TableKind::Span ? 17 : 17 * 7;
  std::vector<std::pair<std::size_t, std::size_t>> expected;
  // Reports 1 to cancelAfter, each with the full total, and none after the flag is set.
  for (std::size_t done = 1; done <= c.cancelAfter; ++done) expected.emplace_back(done, total);
  EXPECT_EQ(reports, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TableCancel,
                         testing::Values(CancelCase{"span_before_the_first_cell", TableKind::Span, 0},
                                         CancelCase{"span_after_three_cells", TableKind::Span, 3},
                                         CancelCase{"load_after_ten_cells", TableKind::Load, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableMatrix, ProgressCountsEveryCellOfAFinishedTable) {
  std::size_t last = 0, total = 0;
  // A null cancel pointer means the flag is never read; the callback keeps only the last report.
  const TableControl control{nullptr, [&](std::size_t done, std::size_t of) { last = done, total = of; }};
  TableRequest request = defaultTableRequest(TableKind::Span, sampleSlabs(), true, '.', sheetLoadFactors());
  request.thicknesses = {"80", "100"};
  // 17 models times 2 thicknesses gives 34 rows, and the last report is 34 of 34.
  EXPECT_EQ(computeTable(request, control).spanRows.size(), 34u);
  EXPECT_EQ(last, 34u);
  EXPECT_EQ(total, 34u);
}

}  // namespace
}  // namespace deckslab::design

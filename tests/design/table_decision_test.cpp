// A table's cell says what the book would conclude: a grid point counts as
// passing only when the single run at its inputs concludes 全部满足. Checked
// against the book's own conclusion (conclusions.h), read as its summary
// line, at random grid points of requests built as the window builds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "calc/conclusions.h"
#include "design/table_matrix.h"

namespace deckslab::design {
namespace {

// The first line is never listed. "mk" has the maker's m and k, "none" has
// none; both fail some checks only on the longer spans. hc 30 makes a
// second-type section whose flag the block's capacity answers up to some span.
SectionTable profileTable() {
  SectionTable table;
  table.Sections = {{"0", "first", 1.2, 100, 75, 56, 15, 58},
                    {"1", "mk", 1.2, 100, 75, 56, 15, 58, 184, 0.053},
                    {"2", "none", 1.0, 80, 75, 56, 15, 58},
                    {}};
  return table;
}

bool bookAllHolds(const FieldTexts& fields, const SupplementaryTexts& inputs, const LoadFactors& factors) {
  return concludeChecks(runChecks(fields, '.', factors, inputs), '.').summary == "结论：全部满足";
}

// The table of `kind` as the window asks for it: every listed model with the
// fields' texts, the block on with its inputs as given.
DesignTable windowTable(TableKind kind, const SupplementaryTexts& inputs, const FixedInputs& typed) {
  const SectionTable table = profileTable();
  FieldTexts fields;
  fields[Field::Is] = "100";
  TableRequest request = defaultTableRequest(
      kind, slabsOfModelList(table, {"mk", "none"}, fields, {}, '.', inputs, typed), true, '.', sheetLoadFactors());
  request.supplementary = true;
  request.thicknesses = {"30", "80"};
  request.spans = {"2.5", "3.5"};
  return computeTable(request);
}

struct Cell {
  const DesignSlab* slab;
  std::string hc, span;  // span: the load table's column
  GridMaximum maximum;
};

std::vector<Cell> cellsOf(const DesignTable& t) {
  std::vector<Cell> cells;
  const auto slabNamed = [&t](const std::string& model) {
    return &*std::find_if(t.request.slabs.begin(), t.request.slabs.end(),
                          [&model](const DesignSlab& s) { return s.model == model; });
  };
  for (const SpanRow& r : t.spanRows) cells.push_back({slabNamed(r.model), r.hc, "", r.maxSpan});
  for (const LoadRow& r : t.loadRows) cells.push_back({slabNamed(r.model), r.hc, r.span, r.maxLive});
  return cells;
}

TEST(TableDecision, RandomGridPointsAgreeWithTheBook) {
  std::mt19937_64 random(20261216);
  SupplementaryTexts typed;
  typed[SupplementaryInput::m] = "40";
  typed[SupplementaryInput::k] = "0.01";
  FixedInputs fixed{};
  fixed[static_cast<std::size_t>(SupplementaryInput::m)] = fixed[static_cast<std::size_t>(SupplementaryInput::k)] = true;
  int points = 0, dashes = 0;
  for (const TableKind kind : {TableKind::Span, TableKind::Load}) {
    for (const bool typedMk : {false, true}) {
      const DesignTable table = windowTable(kind, typedMk ? typed : SupplementaryTexts{}, typedMk ? fixed : FixedInputs{});
      const Field varied = kind == TableKind::Span ? Field::L : Field::LIVE;
      const DecimalGrid grid(table.request.step, table.request.limit, kind == TableKind::Span ? 1 : 0);
      for (const Cell& cell : cellsOf(table)) {
        SCOPED_TRACE(cell.slab->model + " hc " + cell.hc + " span " + cell.span + (typedMk ? " typed m, k" : ""));
        FieldTexts fields = cell.slab->fields;
        fields[Field::hc] = cell.hc;
        if (kind == TableKind::Load) fields[Field::L] = cell.span;
        std::uint64_t last = grid.first();  // one past the maximum
        while (last <= grid.last() && cell.maximum.value && grid.text(last, '.') != *cell.maximum.value) ++last;
        if (cell.maximum.value) {
          ASSERT_LE(last, grid.last());
          // A random point up to the maximum, and the maximum itself, hold.
          for (const std::uint64_t k :
               {std::uniform_int_distribution<std::uint64_t>(grid.first(), last)(random), last}) {
            fields[varied] = grid.text(k, '.');
            EXPECT_TRUE(bookAllHolds(fields, cell.slab->inputs, table.request.factors)) << fields[varied];
            ++points;
          }
          ++last;
        } else {
          ++dashes;
        }
        if (last > grid.last()) continue;
        fields[varied] = grid.text(last, '.');
        EXPECT_FALSE(bookAllHolds(fields, cell.slab->inputs, table.request.factors)) << fields[varied];
      }
    }
  }
  EXPECT_GT(points, 0);
  EXPECT_GT(dashes, 0);
}

// Without m and k the longitudinal shear cannot be checked at any point: the
// cell is "—" and names why, as the sheet's 未验算★★★ line does.
TEST(TableDecision, UncheckedCheckMakesADashThatNamesIt) {
  const DesignTable table = windowTable(TableKind::Span, {}, {});
  for (const TableMatrix::Row& row : table.matrix.rows) {
    for (const GridMaximum& cell : row.cells) {
      if (row.headings.front() != "none") {
        EXPECT_TRUE(cell.value) << row.headings.front();
        continue;
      }
      EXPECT_EQ(cellText(cell), "—");
      EXPECT_NE(std::find(cell.governing.begin(), cell.governing.end(), "longitudinal_shear_unchecked"),
                cell.governing.end());
      EXPECT_NE(governingNames(cell).find("纵向剪切未验算：缺 m、k"), std::string::npos) << governingNames(cell);
    }
  }
  const std::vector<std::string> lines = tableInputLines(table.request);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "含补充验算，1 个型号的 m、k 取自型号表，1 个型号缺 m、k：纵向剪切未验算，表中为 —"),
            lines.end());
}

// hc 30 is a second-type section on "mk": the sheet flags it at every span,
// the block's capacity answers the flag on the short spans, so the span
// table finds a maximum there instead of "—".
TEST(TableDecision, AnsweredSecondTypeFlagDoesNotStopTheSearch) {
  const DesignTable table = windowTable(TableKind::Span, {}, {});
  const GridMaximum& thin = table.matrix.rows.front().cells.front();  // mk, hc 30
  ASSERT_EQ(table.matrix.rows.front().headings.front(), "mk");
  ASSERT_TRUE(thin.value);
  FieldTexts fields = table.request.slabs.front().fields;
  fields[Field::hc] = "30";
  fields[Field::L] = *thin.value;
  const CheckResults at = runChecks(fields, '.', sheetLoadFactors(), table.request.slabs.front().inputs);
  EXPECT_TRUE(at.secondTypeSettled());
}

// Bad inputs: the message names the list or field and the item.
TEST(TableDecision, TextThatIsNotANumberIsAnErrorNamingIt) {
  const SectionTable table = profileTable();
  FieldTexts fields;
  fields[Field::Is] = "100";
  TableRequest load = defaultTableRequest(TableKind::Load, slabsOfModelList(table, {}, fields, {}, '.'), false, '.',
                                          sheetLoadFactors());
  const auto messageOf = [](auto call) {
    try {
      call();
    } catch (const TableInputError& e) {
      return e.message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(messageOf([&] { withTableLists(load, "80, abc", "2"); }), "板厚hc(mm) 列表的第 2 项 'abc' 不是数值");
  EXPECT_EQ(messageOf([&] { withTableLists(load, "80", "2 3x"); }), "跨度L(m) 列表的第 2 项 '3x' 不是数值");
  TableRequest block = load;
  block.supplementary = true;
  block.slabs.front().inputs[SupplementaryInput::ft] = "1.2.7";
  EXPECT_EQ(messageOf([&] { checkTableInputs(block); }), "混凝土抗拉强度设计值ft(MPa) 的 '1.2.7' 不是数值");
  load.slabs.front().fields[Field::LIVE] = "abc";  // varied by the load table: never read as it stands
  EXPECT_EQ(messageOf([&] { checkTableInputs(load); }), "no error");
  TableRequest span = load;
  span.kind = TableKind::Span;
  EXPECT_EQ(messageOf([&] { checkTableInputs(span); }), "使用活载LIVE(kN/m2) 的 'abc' 不是数值");
}

}  // namespace
}  // namespace deckslab::design

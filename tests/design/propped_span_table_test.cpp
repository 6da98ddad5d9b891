// A span table of the propped deck decides each grid point as the book of
// that point does: the load history's stresses (and the rest of the deck as
// carried) are the exact run's, the one the sheet is written from. At the
// table's maximum the sheet of that span is 全部满足, at the next grid span
// it fails on exactly the checks the table names.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation_run.h"
#include "calc/check_run.h"
#include "design/table_search.h"
#include "numeric/extended_arithmetic.h"
#include "tests/calc/lines_sink.h"

namespace deckslab::design {
namespace {

struct Sheet {
  CheckResults results;
  std::vector<std::string> failedLines;
};

Sheet sheetAt(FieldTexts fields, std::string span, const DeckLayout& layout) {
  fields[Field::L] = std::move(span);
  RunInputs read(fields, '.');
  read.setDeckLayout(layout);
  LinesSink sink;
  Sheet sheet;
  runCalculation(read, sheetLoadFactors(), &sink, sheet.results);
  for (const std::string& line : sink.lines)
    if (marksFailure(line)) sheet.failedLines.push_back(line);
  return sheet;
}

// lb and ri given, so that the check over the supports is made.
DeckLayout propsWithBearing(int deckSpans, int props) {
  return {.deckSpans = deckSpans, .props = props, .bearing = "60", .cornerRadius = "1", .hoggingModulus = {},
          .support = SupportMaterial::Steel};
}

TEST(ProppedSpanTable, RowIsTheBooksVerdictAtItsSpan) {
  struct Row {
    const char* name;
    int deckSpans, props;
  } rows[] = {
      {"one prop row", 1, 1},
      {"two props", 1, 2},
      {"two deck spans, one prop row", 2, 1},
  };
  FieldTexts fields;
  fields[Field::Is] = "100";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DeckLayout layout = propsWithBearing(row.deckSpans, row.props);
    DesignSlab slab;
    slab.fields = fields;
    slab.layout = layout;
    const std::vector<SpanRow> table = spanTable({slab}, SpanTableOptions{.factors = sheetLoadFactors()});
    ASSERT_EQ(table.size(), 1u);
    const GridMaximum& found = table[0].maxSpan;
    ASSERT_TRUE(found.value);

    const Sheet at = sheetAt(fields, *found.value, layout);
    EXPECT_TRUE(at.results.passes());
    EXPECT_TRUE(at.failedLines.empty()) << at.failedLines.front();

    const double next = std::stod(*found.value) + 0.05;
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", next);
    const Sheet beyond = sheetAt(fields, text, layout);
    EXPECT_FALSE(beyond.results.passes());
    EXPECT_EQ(found.governing, failedKeys(beyond.results));
    EXPECT_FALSE(beyond.failedLines.empty());
  }
}

// Propped, the deck no longer carries the whole weight of the wet concrete
// over the span as it does on the sheet's single span, whose row stops at
// 2.55 m on deck_stress (s2 = 184 MPa of 215 already at 2.4 m, the deck
// alone under all the permanent load): with one prop row the deck's stress
// at 2.4 m is 50.8 MPa, and the row runs on past the single span's.
TEST(ProppedSpanTable, PropsLengthenTheRowWhereTheDeckStressGoverned) {
  FieldTexts fields;
  fields[Field::Is] = "100";
  const DeckLayout propped = propsWithBearing(1, 1);
  const SpanTableOptions options{.factors = sheetLoadFactors()};
  DesignSlab slab;
  slab.fields = fields;
  const std::vector<SpanRow> single = spanTable({slab}, options);
  slab.layout = propped;
  const std::vector<SpanRow> withProp = spanTable({slab}, options);
  ASSERT_TRUE(single[0].maxSpan.value && withProp[0].maxSpan.value);
  EXPECT_EQ(single[0].maxSpan.governing, std::vector<std::string>{"deck_stress"});
  EXPECT_GT(std::stod(*withProp[0].maxSpan.value), std::stod(*single[0].maxSpan.value));
  const Sheet past = sheetAt(fields, "2.60", propped);
  EXPECT_TRUE(past.results[Check::DeckStress]->passes);
}

}  // namespace
}  // namespace deckslab::design

// The tables and the batch read each slab's texts once and then run many
// calculations from what they read: a grid point changes one value, a batch
// row's notices come from the values its checks used. Whatever they keep
// between runs, each of their answers must be the one a check-only run of
// that point's or row's own fourteen texts gives. Compared here on random
// slabs, with and without the supplementary checks.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/check_run.h"
#include "calc/conclusions.h"
#include "calc/input_notices.h"
#include "design/batch_check.h"
#include "design/csv_reader.h"
#include "design/table_search.h"
#include "numeric/plain_text.h"
#include "tests/calc/random_inputs.h"

namespace deckslab::design {
namespace {

// The grid walked point by point, each point a fresh check-only run of the
// texts with the point's text in `field`: what table_search.h promises.
GridMaximum freshWalk(const DecimalGrid& grid, FieldTexts fields, Field field,
                      const std::optional<SupplementaryTexts>& inputs, const DeckLayout& layout = {}) {
  GridMaximum walked;
  for (std::uint64_t k = grid.first(); k <= grid.last(); ++k) {
    fields[field] = grid.text(k, '.');
    RunInputs read(fields, '.', inputs);
    read.setDeckLayout(layout);
    const CheckResults r = runChecks(read, sheetLoadFactors());
    if (!r.passes()) {
      walked.governing = failedKeys(r);
      return walked;
    }
    walked.value = fields[field];
  }
  walked.governing = {std::string(kLimitKey)};
  return walked;
}

// The default section with about a third of its fields random, so that
// the searches walk some way before they stop, or stop at once.
FieldTexts randomSlab(std::mt19937_64& random) {
  FieldTexts fields = randomFields(random);
  const FieldTexts defaults;
  for (std::size_t f = 0; f < kFieldCount; ++f)
    if (std::uniform_int_distribution<int>(0, 2)(random) != 0)
      fields[static_cast<Field>(f)] = defaults[static_cast<Field>(f)];
  if (fields[Field::Is] == "0") fields[Field::Is] = "100";
  return fields;
}

// Every third slab's deck carried over two or three beams or on props, with
// or without what the check over the supports needs.
DeckLayout randomLayout(std::mt19937_64& random, int slab) {
  DeckLayout layout;
  if (slab % 3 != 0) return layout;
  layout.deckSpans = std::uniform_int_distribution<int>(1, 3)(random);
  layout.props = std::uniform_int_distribution<int>(layout.deckSpans == 1 ? 1 : 0, 2)(random);
  if (std::uniform_int_distribution<int>(0, 3)(random) != 0) {
    layout.bearing = "60";
    layout.cornerRadius = "0.8";
  }
  return layout;
}

TEST(SameVerdicts, EveryGridPointIsAFreshRunOfItsTexts) {
  std::mt19937_64 random(61216);
  int walkedPast = 0;  // searches that passed some points before they stopped
  for (int slab = 0; slab < 400; ++slab) {
    const FieldTexts fields = randomSlab(random);
    const bool block = slab % 2 == 1;
    const SupplementaryTexts inputs = block ? randomInputs(random) : SupplementaryTexts{};
    const std::optional<SupplementaryTexts> given = block ? std::optional(inputs) : std::nullopt;
    const DesignSlab designSlab{"m", fields, inputs, false, randomLayout(random, slab)};
    SCOPED_TRACE("slab " + std::to_string(slab));

    SpanTableOptions spanOptions{.factors = sheetLoadFactors()};
    spanOptions.step = {25, 2};
    spanOptions.supplementary = block;
    const std::vector<SpanRow> spans = spanTable({designSlab}, spanOptions);
    ASSERT_EQ(spans.size(), 1u);
    const GridMaximum spanWalk =
        freshWalk(DecimalGrid(spanOptions.step, spanOptions.limit, 1), fields, Field::L, given, designSlab.layout);
    EXPECT_EQ(spans[0].maxSpan.value, spanWalk.value);
    EXPECT_EQ(spans[0].maxSpan.governing, spanWalk.governing);

    LoadTableOptions loadOptions{.factors = sheetLoadFactors()};
    loadOptions.step = {5, 1};
    loadOptions.limit = {20, 0};
    loadOptions.supplementary = block;
    FieldTexts atSpan = fields;
    atSpan[Field::L] = "3.5";
    const GridMaximum live = maxLiveLoad(fields, "3.5", loadOptions, designSlab);
    const GridMaximum liveWalk =
        freshWalk(DecimalGrid(loadOptions.step, loadOptions.limit, 0), atSpan, Field::LIVE, given, designSlab.layout);
    EXPECT_EQ(live.value, liveWalk.value);
    EXPECT_EQ(live.governing, liveWalk.governing);
    if (spanWalk.value || liveWalk.value) ++walkedPast;
  }
  EXPECT_GT(walkedPast, 100);
}

// A batch row's cells from a fresh check-only run and notices of its texts.
struct ExpectedRow {
  std::string status, failed, messageEnd, notices;
  std::vector<std::string> utilisations;
};

// Adds `item` to a list written with `separator` between its items.
void appendItem(std::string& list, std::string_view item, std::string_view separator) {
  if (!list.empty()) list += separator;
  list += item;
}

ExpectedRow expectedRow(const FieldTexts& fields, const std::optional<SupplementaryTexts>& inputs) {
  const CheckResults r = runChecks(fields, '.', sheetLoadFactors(), inputs);
  ExpectedRow row;
  row.status = r.error ? "error" : r.passes() ? "pass" : "fail";
  for (const CheckInfo& c : kChecks) {
    if (r.counts(c.check)) appendItem(row.failed, c.key, ";");
    if (r.unchecked[static_cast<std::size_t>(c.check)]) appendItem(row.failed, uncheckedKey(c.check), ";");
  }
  if (r.error) row.messageEnd = ": " + visibleText(*r.error);
  for (const InputNotice& notice : inputNotices(fields, '.'))
    appendItem(row.notices, notice.text, "; ");
  row.notices = visibleText(row.notices);
  const std::size_t checks = inputs ? kSupplementaryCheckEnd : kSheetCheckCount;
  for (std::size_t c = 0; c < checks; ++c) {
    const std::optional<Verdict>& v = r.verdicts[c];
    row.utilisations.push_back(v && !utilisationGap(*v) ? utilisationText(*v, '.') : "");
  }
  return row;
}

TEST(SameVerdicts, EveryBatchRowIsAFreshRunOfItsTexts) {
  std::mt19937_64 random(1216);
  for (const bool block : {false, true}) {
    SCOPED_TRACE(block ? "with the supplementary checks" : "without");
    std::string csv;
    for (const FieldInfo& info : kFieldInfo) csv += std::string(info.name) + ",";
    if (block)
      for (const SupplementaryInputInfo& info : kSupplementaryInputInfo) csv += std::string(info.name) + ",";
    csv.back() = '\n';
    std::vector<ExpectedRow> expected;
    for (int row = 0; row < 3000; ++row) {
      const FieldTexts fields = randomFields(random);
      const std::optional<SupplementaryTexts> inputs = block ? std::optional(randomInputs(random)) : std::nullopt;
      // An empty cell is the setup's text: the default field, an input not given.
      for (std::size_t f = 0; f < kFieldCount; ++f) csv += fields[static_cast<Field>(f)] + ",";
      if (inputs)
        for (std::size_t i = 0; i < kSupplementaryInputCount; ++i)
          csv += (*inputs)[static_cast<SupplementaryInput>(i)] + ",";
      csv.back() = '\n';
      expected.push_back(expectedRow(fields, inputs));
    }
    BatchSetup setup{.factors = sheetLoadFactors()};
    if (block) setup.supplementary = SupplementaryTexts{};
    std::istringstream in(csv);
    std::ostringstream out;
    runBatch(in, setup, out);

    std::istringstream written(out.str());
    CsvReader reader(written, ',');
    std::vector<std::string> cells;
    ASSERT_TRUE(reader.next(cells));
    const std::size_t notices = 4 + kSheetCheckCount;
    for (std::size_t row = 0; row < expected.size(); ++row) {
      ASSERT_TRUE(reader.next(cells)) << "row " << row;
      const ExpectedRow& e = expected[row];
      SCOPED_TRACE("row " + std::to_string(row) + ": " + cells[3]);
      ASSERT_EQ(cells.size(), 5 + e.utilisations.size());
      EXPECT_EQ(cells[1], e.status);
      EXPECT_EQ(cells[2], e.failed);
      EXPECT_TRUE(cells[3].ends_with(e.messageEnd)) << e.messageEnd;
      EXPECT_EQ(cells[3].empty(), e.messageEnd.empty());
      EXPECT_EQ(cells[notices], e.notices);
      for (std::size_t c = 0; c < e.utilisations.size(); ++c)
        EXPECT_EQ(cells[c < kSheetCheckCount ? 4 + c : 5 + c], e.utilisations[c]) << checkKey(static_cast<Check>(c));
    }
    EXPECT_FALSE(reader.next(cells));
  }
}

}  // namespace
}  // namespace deckslab::design

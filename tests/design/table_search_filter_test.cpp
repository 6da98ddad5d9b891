// The searches skip stretches of grid points the interval filter proves
// passing; what they return must be exactly what the walk point by point
// with the exact run returns. The walk is written here from the tables'
// definition (table_search.h), over random slabs.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/check_filter.h"
#include "design/table_search.h"
#include "tests/calc/random_inputs.h"

namespace deckslab::design {
namespace {

// "The largest value such that every earlier grid value passes", and the
// failures at the first that does not.
GridMaximum walk(const DecimalGrid& grid, FieldTexts fields, Field field, const LoadFactors& factors,
                 const std::optional<SupplementaryTexts>& inputs) {
  GridMaximum result;
  for (std::uint64_t k = grid.first(); k <= grid.last(); ++k) {
    fields[field] = grid.text(k, '.');
    const CheckResults checks = runChecks(fields, '.', factors, inputs);
    if (!checks.passes()) {
      result.governing = failedKeys(checks);
      return result;
    }
    result.value = fields[field];
  }
  result.governing = {std::string(kLimitKey)};
  return result;
}

// A slab a designer might tabulate: each field within a factor 1.6 of its
// default, Is from 30 to 300; a third with the supplementary block.
DesignSlab randomSlab(std::mt19937_64& random, int n) {
  DesignSlab slab;
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    const double base = std::stod(std::string(kFieldInfo[f].defaultText));
    const double factor = std::exp(std::uniform_real_distribution<double>(-0.5, 0.5)(random));
    slab.fields[static_cast<Field>(f)] = std::to_string(base * factor);
  }
  slab.fields[Field::Is] = std::to_string(std::uniform_real_distribution<double>(30, 300)(random));
  if (n % 3 == 0) slab.inputs = randomInputs(random);
  slab.model = n % 3 == 0 ? "block" : "";
  return slab;
}

void expectSame(const GridMaximum& searched, const GridMaximum& walked, const std::string& where) {
  EXPECT_EQ(searched.value, walked.value) << where;
  EXPECT_EQ(searched.governing, walked.governing) << where;
}

TEST(TableSearchFilter, SpanAndLoadTablesAreThoseOfTheWalkPointByPoint) {
  std::mt19937_64 random(1217);
  const FilterCounts before = filterCounts();
  int limited = 0, stopped = 0;
  for (int n = 0; n < 400; ++n) {
    const DesignSlab slab = randomSlab(random, n);
    const bool block = slab.model == "block";
    const auto inputs = block ? std::optional(slab.inputs) : std::nullopt;
    const LoadFactors factors = n % 2 ? sheetLoadFactors() : loadCodeFactors(LoadCode::Gb55001, '.');

    SpanTableOptions spanOptions{.factors = factors, .supplementary = block};
    const std::vector<SpanRow> spans = spanTable({slab}, spanOptions);
    ASSERT_EQ(spans.size(), 1u);
    expectSame(spans[0].maxSpan,
               walk(DecimalGrid(kSpanTableStep, kSpanTableLimit, 1), slab.fields, Field::L, factors, inputs),
               "span table, slab " + std::to_string(n));

    LoadTableOptions loadOptions{.factors = factors, .supplementary = block};
    for (const LoadRow& row : loadTable({slab}, loadOptions)) {
      FieldTexts fields = slab.fields;
      fields[Field::L] = row.span;
      const GridMaximum walked =
          walk(DecimalGrid(kLoadTableStep, kLoadTableLimit, 0), fields, Field::LIVE, factors, inputs);
      expectSame(row.maxLive, walked, "load table, slab " + std::to_string(n) + " span " + row.span);
      (walked.governing.front() == kLimitKey ? limited : stopped) += 1;
    }
  }
  EXPECT_GT(stopped, 1000);
  EXPECT_GT(limited, 10);
  EXPECT_GT(filterCounts().proven, before.proven) << "the filter took part";
}

}  // namespace
}  // namespace deckslab::design

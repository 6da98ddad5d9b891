#include "design/table_search.h"

#include <algorithm>

#include "calc/check_filter.h"
#include "numeric/field_text.h"

namespace deckslab::design {
namespace {

// The value the grid point's text reads as, before it is stored: parsing a
// decimal is monotone, so the points from j to k read as values from that of
// j to that of k.
Ext pointValue(const DecimalGrid& grid, std::uint64_t k, char decimalSeparator) {
  return parseFieldText(grid.text(k, decimalSeparator), decimalSeparator);
}

// Walks `grid`, putting each point into `field` of the slab read once, and
// returns what the walk point by point would: the last point before the
// first that does not pass, and the failures there.
//
// Most points are far from failing, so the walk takes them a stretch at a
// time: the interval filter (check_filter.h) proves every point of a stretch
// passes at once, and the stretch doubles while it does and halves when it
// cannot. A single point the filter does not prove (or, where the exact run
// is the faster, every single point) is run exactly; the first
// that fails is the one the point-by-point walk would stop at, and its
// failures come from its exact run.
GridMaximum searchGrid(const DecimalGrid& grid, const FieldTexts& fields, Field field, char decimalSeparator,
                       const LoadFactors& factors, const std::optional<SupplementaryTexts>& inputs,
                       const DeckLayout& layout, const ContinuousSlab& continuous) {
  RunInputs read(fields, decimalSeparator, inputs);
  read.setDeckLayout(layout);
  read.setContinuousSlab(continuous);
  GridMaximum result;
  std::uint64_t stretch = 1;  // points tried at once
  for (std::uint64_t k = grid.first(); k <= grid.last();) {
    const std::uint64_t end = k + std::min(stretch - 1, grid.last() - k);
    if (end > k) {
      if (provenToPassOver(read, factors, field, pointValue(grid, k, decimalSeparator),
                           pointValue(grid, end, decimalSeparator))) {
        k = end + 1;
        stretch *= 2;
      } else {
        stretch /= 2;
      }
      continue;
    }
    read.fields.set(field, grid.text(k, decimalSeparator), decimalSeparator);
    // A single point goes through the filter only where that is faster.
    const FilterAnswer answer = kFilterSpeedsOneRun ? filterChecks(read, factors) : FilterAnswer::Undecided;
    if (answer != FilterAnswer::Passes) {
      if (answer == FilterAnswer::Undecided && kFilterSpeedsOneRun) countFallback();
      const CheckResults checks = runChecks(read, factors);  // a failure's keys come from the exact run
      if (!checks.passes()) {
        if (k > grid.first()) result.value = grid.text(k - 1, decimalSeparator);
        result.governing = failedKeys(checks);
        return result;
      }
    }
    ++k;
    stretch = 2;
  }
  if (grid.last() >= grid.first()) result.value = grid.text(grid.last(), decimalSeparator);
  result.governing = {std::string(kLimitKey)};
  return result;
}

// Counts the cells of a table as they are done, and stops it when asked.
class CellCounter {
 public:
  CellCounter(const TableControl& control, std::size_t total) : control_(control), total_(total) { checkCancel(); }
  void cellDone() {
    ++done_;
    if (control_.progress) control_.progress(done_, total_);
    checkCancel();
  }

 private:
  void checkCancel() const {
    if (control_.cancel && control_.cancel->load(std::memory_order_relaxed)) throw TableCancelled();
  }
  const TableControl& control_;
  std::size_t total_;
  std::size_t done_ = 0;
};

std::optional<SupplementaryTexts> inputsOf(const SupplementaryTexts& inputs, bool supplementary) {
  return supplementary ? std::optional(inputs) : std::nullopt;
}

}  // namespace

std::vector<std::string> tableThicknesses(const std::vector<std::string>& listed, const FieldTexts& fields) {
  return listed.empty() ? std::vector<std::string>{fields[Field::hc]} : listed;
}

std::vector<std::string> failedKeys(const CheckResults& results) {
  std::vector<std::string> keys;
  for (const CheckInfo& c : kChecks) {
    if (results.counts(c.check)) keys.emplace_back(c.key);
    if (results.unchecked[static_cast<std::size_t>(c.check)]) keys.push_back(uncheckedKey(c.check));
  }
  if (results.error) keys.emplace_back(kErrorKey);
  return keys;
}

std::vector<SpanRow> spanTable(const std::vector<DesignSlab>& slabs, const SpanTableOptions& options,
                               const TableControl& control) {
  const DecimalGrid spans(options.step, options.limit, 1);
  const std::size_t perSlab = options.thicknesses.empty() ? 1 : options.thicknesses.size();
  CellCounter cells(control, slabs.size() * perSlab);
  std::vector<SpanRow> rows;
  for (const DesignSlab& slab : slabs) {
    for (const std::string& hc : tableThicknesses(options.thicknesses, slab.fields)) {
      FieldTexts fields = slab.fields;
      fields[Field::hc] = hc;
      rows.push_back({slab.model, hc,
                      searchGrid(spans, fields, Field::L, options.decimalSeparator, options.factors,
                                 inputsOf(slab.inputs, options.supplementary), slab.layout,
                                 slab.continuous)});
      cells.cellDone();
    }
  }
  return rows;
}

std::vector<std::string> defaultLoadTableSpans(char decimalSeparator) {
  std::vector<std::string> spans;
  for (std::uint64_t halfMetres = 4; halfMetres <= 10; ++halfMetres)
    spans.push_back(halfMetres % 2 == 0 ? std::to_string(halfMetres / 2)
                                        : decimalText({halfMetres * 5, 1}, decimalSeparator));
  return spans;
}

GridMaximum maxLiveLoad(FieldTexts fields, const std::string& span, const LoadTableOptions& options,
                        const DesignSlab& slab) {
  fields[Field::L] = span;
  return searchGrid(DecimalGrid(options.step, options.limit, 0), fields, Field::LIVE, options.decimalSeparator,
                    options.factors, inputsOf(slab.inputs, options.supplementary), slab.layout,
                                 slab.continuous);
}

std::vector<LoadRow> loadTable(const std::vector<DesignSlab>& slabs, const LoadTableOptions& options,
                               const TableControl& control) {
  const std::vector<std::string> spans =
      options.spans.empty() ? defaultLoadTableSpans(options.decimalSeparator) : options.spans;
  const std::size_t perSlab = options.thicknesses.empty() ? 1 : options.thicknesses.size();
  CellCounter cells(control, slabs.size() * perSlab * spans.size());
  std::vector<LoadRow> rows;
  for (const DesignSlab& slab : slabs) {
    for (const std::string& hc : tableThicknesses(options.thicknesses, slab.fields)) {
      FieldTexts fields = slab.fields;
      fields[Field::hc] = hc;
      for (const std::string& span : spans) {
        rows.push_back({slab.model, hc, span, maxLiveLoad(fields, span, options, slab)});
        cells.cellDone();
      }
    }
  }
  return rows;
}

}  // namespace deckslab::design

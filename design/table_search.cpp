#include "design/table_search.h"

namespace deckslab::design {
namespace {

// Walks `grid`, putting each point into `field` of the slab read once.
GridMaximum searchGrid(const DecimalGrid& grid, const FieldTexts& fields, Field field, char decimalSeparator,
                       const LoadFactors& factors, const std::optional<SupplementaryTexts>& inputs) {
  RunInputs read(fields, decimalSeparator, inputs);
  GridMaximum result;
  for (std::uint64_t k = grid.first(); k <= grid.last(); ++k) {
    std::string point = grid.text(k, decimalSeparator);
    read.fields.set(field, point, decimalSeparator);
    const CheckResults checks = runChecks(read, factors);
    if (!checks.passes()) {
      result.governing = failedKeys(checks);
      return result;
    }
    result.value = std::move(point);
  }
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
                                 inputsOf(slab.inputs, options.supplementary))});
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
                        const SupplementaryTexts& inputs) {
  fields[Field::L] = span;
  return searchGrid(DecimalGrid(options.step, options.limit, 0), fields, Field::LIVE, options.decimalSeparator,
                    options.factors, inputsOf(inputs, options.supplementary));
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
        rows.push_back({slab.model, hc, span, maxLiveLoad(fields, span, options, slab.inputs)});
        cells.cellDone();
      }
    }
  }
  return rows;
}

}  // namespace deckslab::design

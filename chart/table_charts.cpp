/*
 * Turns a computed design table into LineChart data. tableChart sends load tables to loadSpanChart
 * and all others to spanChart. The load-span chart recomputes, for each selected row, the largest
 * live load at every span of a 0.05 m grid merged with the table's own spans, with one
 * design::maxLiveLoad call per span. The span chart only reads matrix cells already computed. Both
 * pass each value through addPoint, which parses the cell text and breaks the series into pieces
 * wherever a cell has no value. dropEmptyPieces then removes the empty pieces this leaves behind.
 */
#include "chart/table_charts.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>

#include "design/decimal_grid.h"

namespace deckslab::chart {
namespace {

using design::Decimal;
using design::GridMaximum;

// For example, units 5 with 2 decimals gives 0.05.
double valueOf(Decimal d) { return static_cast<double>(d.units) / std::pow(10.0, d.decimals); }

std::optional<double> valueOf(const std::string& text, char separator) {
  const auto d = design::parseDecimal(text, separator);
  return d ? std::optional(valueOf(*d)) : std::nullopt;
}

// An empty selection means every row of the matrix, indexed 0 to n-1.
std::vector<std::size_t> allRowsIfNone(std::vector<std::size_t> rows, const design::TableMatrix& matrix) {
  if (rows.empty()) {
    rows.resize(matrix.rows.size());
    std::iota(rows.begin(), rows.end(), 0);
  }
  return rows;
}

// Adds the point of `cell` at `x` to the series' last piece; a cell where
// nothing passes ends the piece.
void addPoint(Series& series, double x, const std::string& xText, const GridMaximum& cell, char separator,
              bool marked) {
  // A cell with no value and a cell whose text does not parse both count as a gap.
  const auto y = cell.value ? valueOf(*cell.value, separator) : std::nullopt;
  if (!y) {
    // A new piece opens only after a non-empty one, so a run of gaps leaves at most one empty
    // piece.
    if (!series.pieces.empty() && !series.pieces.back().empty()) series.pieces.emplace_back();
    return;
  }
  if (series.pieces.empty()) series.pieces.emplace_back();
  // The y text is the cell's own text, so data-y repeats exactly what the table shows.
  series.pieces.back().push_back({x, *y, xText, *cell.value, marked});
}

void dropEmptyPieces(Series& series) {
  std::erase_if(series.pieces, [](const std::vector<Point>& piece) { return piece.empty(); });
}

struct CurveSpan {
  double metres;
  std::string text;
  bool tableSpan;
};

// The spans 0.05, 0.10, ... up to the span table's limit, or to the table's
// largest span if that is further, with the table's own spans in their
// place, written as the table writes them.
std::vector<CurveSpan> curveSpans(const design::TableRequest& request) {
  std::vector<CurveSpan> spans;
  double reach = valueOf(design::kSpanTableLimit);
  for (const std::string& text : request.spans)
    if (const auto metres = valueOf(text, request.decimalSeparator)) {
      spans.push_back({*metres, text, true});
      reach = std::max(reach, *metres);
    }
  // The grid's limit is the reach rounded up to hundredths; a reach of 12.034 gives {1204, 2}.
  const design::DecimalGrid grid(kCurveSpanStep, {static_cast<std::uint64_t>(std::ceil(reach * 100)), 2}, 1);
  for (std::uint64_t k = grid.first(); k <= grid.last(); ++k) {
    const double metres = valueOf(Decimal{k * kCurveSpanStep.units, kCurveSpanStep.decimals});
    // A grid span equal to a table span gives way, so that span keeps the table's text and its
    // marker.
    const bool taken = std::any_of(spans.begin(), spans.end(),
                                   [metres](const CurveSpan& s) { return std::abs(s.metres - metres) < 1e-9; });
    if (!taken) spans.push_back({metres, grid.text(k, request.decimalSeparator), false});
  }
  // Table spans were pushed first. The stable sort keeps them ahead of any equal value.
  std::stable_sort(spans.begin(), spans.end(),
                   [](const CurveSpan& a, const CurveSpan& b) { return a.metres < b.metres; });
  return spans;
}

// Without a model the label is the thickness alone. With a model, the thickness is added only when
// it tells curves apart.
std::string curveLabel(const std::string& model, const std::string& hc, bool severalThicknesses) {
  if (model.empty()) return "hc=" + hc;
  return severalThicknesses ? model + " hc=" + hc : model;
}

// The thicknesses that are numbers, smallest first, with their columns.
std::vector<std::pair<double, std::size_t>> thicknessesInOrder(const design::TableRequest& request) {
  std::vector<std::pair<double, std::size_t>> order;
  for (std::size_t c = 0; c < request.thicknesses.size(); ++c)
    if (const auto hc = valueOf(request.thicknesses[c], request.decimalSeparator)) order.emplace_back(*hc, c);
  // Stable, so equal thicknesses keep their column order.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return order;
}

void checkCancel(const design::TableControl& control) {
  // Called before each span's evaluation, so a cancellation takes effect within one maxLiveLoad
  // call.
  if (control.cancel && control.cancel->load(std::memory_order_relaxed)) throw design::TableCancelled();
}

}  // namespace

LineChart loadSpanChart(const design::DesignTable& table, std::vector<std::size_t> rows,
                        const design::TableControl& control) {
  const design::TableRequest& request = table.request;
  LineChart chart{"最大活荷载—跨度曲线", "跨度 L (m)", "最大活荷载 LIVE (kN/m²)", {}, request.decimalSeparator, true};
  rows = allRowsIfNone(std::move(rows), table.matrix);
  const std::vector<CurveSpan> spans = curveSpans(request);
  const design::LoadTableOptions options{request.thicknesses, request.spans, request.step, request.limit,
                                         request.decimalSeparator, request.factors, request.supplementary};
  // Rows run slab by slab with one row per thickness: with 3 thicknesses, row 7 is slab 2 and
  // thickness column 1. The max with 1 keeps the divisor from being zero.
  const std::size_t thicknesses = std::max<std::size_t>(request.thicknesses.size(), 1);
  std::size_t done = 0;
  for (std::size_t row : rows) {
    // Row indexes past the matrix or the slab list are skipped.
    if (row >= table.matrix.rows.size() || row / thicknesses >= request.slabs.size()) continue;
    const design::DesignSlab& slab = request.slabs[row / thicknesses];
    const std::string& hc = request.thicknesses[row % thicknesses];
    FieldTexts fields = slab.fields;
    // The row's thickness replaces the slab's own hc text before each evaluation.
    fields[Field::hc] = hc;
    Series series{curveLabel(slab.model, hc, request.thicknesses.size() > 1), {}};
    for (const CurveSpan& span : spans) {
      checkCancel(control);
      addPoint(series, span.metres, span.text, design::maxLiveLoad(fields, span.text, options, slab),
               request.decimalSeparator, span.tableSpan);
      // Counts evaluations done out of rows times spans.
      if (control.progress) control.progress(++done, rows.size() * spans.size());
    }
    dropEmptyPieces(series);
    chart.series.push_back(std::move(series));
  }
  return chart;
}

LineChart spanChart(const design::DesignTable& table, std::vector<std::size_t> rows) {
  const design::TableRequest& request = table.request;
  LineChart chart{"最大跨度—板厚", "板厚 hc (mm)", "最大跨度 L (m)", {}, request.decimalSeparator, false};
  for (std::size_t row : allRowsIfNone(std::move(rows), table.matrix)) {
    if (row >= table.matrix.rows.size()) continue;
    const design::TableMatrix::Row& r = table.matrix.rows[row];
    Series series{r.headings.front().empty() ? "本截面" : r.headings.front(), {}};
    // x is the numeric thickness. Thicknesses that are not numbers are left out, and every point
    // is marked.
    for (const auto& [hc, column] : thicknessesInOrder(request))
      addPoint(series, hc, request.thicknesses[column], r.cells[column], request.decimalSeparator, true);
    dropEmptyPieces(series);
    chart.series.push_back(std::move(series));
  }
  return chart;
}

LineChart tableChart(const design::DesignTable& table, std::vector<std::size_t> rows,
                     const design::TableControl& control) {
  return table.request.kind == design::TableKind::Load ? loadSpanChart(table, std::move(rows), control)
                                                       : spanChart(table, std::move(rows));
}

}  // namespace deckslab::chart

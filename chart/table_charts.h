#pragma once
// The charts of the design tables, drawn by svg_chart.h.
//
//   load-span chart: for each row of a load table (a model and a thickness),
//     the largest live load against the span. The load table's search runs
//     on spans 0.05 m apart, and at the table's own spans, which are marked;
//     each curve runs from the first span at which any live load passes to
//     the last, and breaks where none does.
//   span chart: for each row of a span table (a model), the largest span
//     against the thickness hc.

#include <cstddef>
#include <vector>

#include "chart/svg_chart.h"
#include "design/table_matrix.h"

namespace deckslab::chart {

// The spacing of the load-span curves' spans, in m.
inline constexpr design::Decimal kCurveSpanStep{5, 2};

// Rows of the chart drawn for "all rows": more lines than this no longer read.
inline constexpr std::size_t kMostChartRowsUnselected = 20;

// `rows` are indexes into the table's matrix; none: every row. Throws
// design::TableCancelled when `control` asks; its progress counts spans.
LineChart loadSpanChart(const design::DesignTable& table, std::vector<std::size_t> rows,
                        const design::TableControl& control = {});
LineChart spanChart(const design::DesignTable& table, std::vector<std::size_t> rows);

// The chart that goes with a table: its load-span chart or its span chart.
LineChart tableChart(const design::DesignTable& table, std::vector<std::size_t> rows,
                     const design::TableControl& control = {});

}  // namespace deckslab::chart

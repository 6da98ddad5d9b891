/*
 * Picks which table rows the chart draws, or no chart, plus the note shown beside it or in its
 * place.
 */
#include "window/table_view.h"

#include <algorithm>

#include "chart/table_charts.h"

namespace deckslab::window {

ChartPlan chartPlan(std::size_t tableRows, std::vector<std::size_t> chosen) {
  // Out-of-range, repeated and unordered choices are cleaned. Of 6 rows, {5,2,2,9} becomes {2,5}.
  std::erase_if(chosen, [tableRows](std::size_t row) { return row >= tableRows; });
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  if (!chosen.empty()) return {true, std::move(chosen), {}};
  if (tableRows > chart::kMostChartRowsUnselected)
    return {false, {}, "共 " + std::to_string(tableRows) + " 行，曲线太多：请选择要绘制的行"};
  return {true, {}, "全部行的曲线；选择行只绘制所选"};
}

}  // namespace deckslab::window

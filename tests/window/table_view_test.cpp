/*
 * Checks chartPlan, which takes a table's row count and the rows chosen in it and decides whether
 * curves are drawn, for which rows, and with what note. Each PlanCase names its own parameterised
 * test.
 */
#include "window/table_view.h"

#include <gtest/gtest.h>

#include "chart/table_charts.h"

namespace deckslab::window {
namespace {

// The OneRowTooMany note counts 21 rows, so these cases take this limit to be 20.
constexpr std::size_t kMost = chart::kMostChartRowsUnselected;

struct PlanCase {
  const char* name;
  std::size_t tableRows;
  std::vector<std::size_t> chosen;
  bool drawn;
  std::vector<std::size_t> rows;
  std::string note;
};

class ChartPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(ChartPlanTest, DrawsTheChosenRowsOrEveryRowWhileTheyRead) {
  const PlanCase& c = GetParam();
  const ChartPlan plan = chartPlan(c.tableRows, c.chosen);
  EXPECT_EQ(plan.drawn, c.drawn);
  EXPECT_EQ(plan.rows, c.rows);
  EXPECT_EQ(plan.note, c.note);
}

// Chosen rows come back sorted, so 40 and 3 become 3 and 40. When no chosen index is a row, 51
// rows exceed the limit just as if none were chosen.
INSTANTIATE_TEST_SUITE_P(
    Plans, ChartPlanTest,
    testing::Values(
        PlanCase{"FewRowsNoneChosen", kMost, {}, true, {}, "全部行的曲线；选择行只绘制所选"},
        PlanCase{"OneRowTooMany", kMost + 1, {}, false, {}, "共 21 行，曲线太多：请选择要绘制的行"},
        PlanCase{"ChosenOfMany", 51, {40, 3}, true, {3, 40}, ""},
        // A row chosen twice is drawn once; an index past the grid (a table
        // recomputed shorter since) is no row.
        PlanCase{"RepeatsAndStaleIndexes", 5, {2, 2, 7}, true, {2}, ""},
        PlanCase{"OnlyStaleIndexes", 51, {60}, false, {}, "共 51 行，曲线太多：请选择要绘制的行"}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace deckslab::window

// The charts as a reader of the SVG file finds them: one curve per model and
// thickness, whose marked points are the load table's cells at the table's
// spans, and texts escaped so the document stays well formed.

#include "chart/table_charts.h"

#include <gtest/gtest.h>

#include <regex>

#include "chart/svg_chart.h"

namespace deckslab::chart {
namespace {

using design::TableKind;

struct DrawnSeries {
  std::string label;
  std::vector<std::pair<std::string, std::string>> points;  // data-x, data-y of the markers
  std::size_t lines = 0;                                    // polylines
};

std::vector<DrawnSeries> drawnSeries(const std::string& svg) {
  std::vector<DrawnSeries> found;
  const std::regex group(R"re(<g class="series" data-label="([^"]*)"[^>]*>([\s\S]*?)</g>)re");
  const std::regex point(R"re(data-x="([^"]*)" data-y="([^"]*)")re");
  for (auto g = std::sregex_iterator(svg.begin(), svg.end(), group); g != std::sregex_iterator(); ++g) {
    DrawnSeries s{(*g)[1], {}, 0};
    const std::string body = (*g)[2];
    for (auto p = std::sregex_iterator(body.begin(), body.end(), point); p != std::sregex_iterator(); ++p)
      s.points.emplace_back((*p)[1], (*p)[2]);
    for (std::size_t at = body.find("<polyline"); at != std::string::npos; at = body.find("<polyline", at + 1))
      ++s.lines;
    found.push_back(s);
  }
  return found;
}

std::vector<design::DesignSlab> sampleSlabs(std::size_t count) {
  const auto sample = design::loadModelTable(std::string(DECKSLAB_SOURCE_DIR) + "/examples/SECTION.TXT");
  auto slabs = design::slabsOfModelList(sample.table, sample.models, FieldTexts(), {}, '.');
  slabs.resize(count);
  return slabs;
}

TEST(LoadSpanChart, MarkedPointsAreTheLoadTablesCells) {
  design::TableRequest request = design::defaultTableRequest(TableKind::Load, sampleSlabs(4), true, '.', sheetLoadFactors());
  request.thicknesses = {"80", "120"};
  request.spans = {"2", "2.5", "2.33", "3"};
  const design::DesignTable table = design::computeTable(request);
  const std::vector<DrawnSeries> drawn = drawnSeries(svgDocument(loadSpanChart(table, {})));

  ASSERT_EQ(drawn.size(), table.matrix.rows.size());
  for (std::size_t r = 0; r < drawn.size(); ++r) {
    const auto& row = table.matrix.rows[r];
    SCOPED_TRACE(drawn[r].label);
    EXPECT_EQ(drawn[r].label, row.headings[0] + " hc=" + row.headings[1]);
    EXPECT_EQ(drawn[r].lines, 1u);
    // Markers in span order, one for each table span at which a load passes.
    std::vector<std::pair<std::string, std::string>> expected;
    for (const std::string span : {"2", "2.33", "2.5", "3"}) {
      const std::size_t column = std::find(request.spans.begin(), request.spans.end(), span) - request.spans.begin();
      if (const auto& live = row.cells[column].value) expected.emplace_back(span, *live);
    }
    EXPECT_EQ(drawn[r].points, expected);
  }
}

TEST(LoadSpanChart, CurveRunsFromTheFirstToTheLastSpanThatPasses) {
  // The default section at Is = 100 passes on its own up to 2.5 m on the
  // 0.5 m grid (tests/design/table_search_test.cpp), so at LIVE = 0 it passes
  // somewhere between 2.5 and 3 m and nowhere beyond; below, the live load
  // grows without bound as the span shrinks, so the curve starts at the
  // grid's first span with the limit.
  design::DesignSlab slab{"", {}};
  slab.fields[Field::Is] = "100";
  design::TableRequest request = design::defaultTableRequest(TableKind::Load, {slab}, false, '.', sheetLoadFactors());
  request.spans = {"2.5"};
  const LineChart chart = loadSpanChart(design::computeTable(request), {});
  ASSERT_EQ(chart.series.size(), 1u);
  ASSERT_EQ(chart.series[0].pieces.size(), 1u);
  const auto& points = chart.series[0].pieces[0];
  EXPECT_EQ(points.front().xText, "0.05");
  EXPECT_EQ(points.front().yText, "50.0");
  EXPECT_GE(points.back().x, 2.5);
  EXPECT_LT(points.back().x, 3.0);
  EXPECT_EQ(chart.series[0].label, "hc=80");
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_NEAR(points[i].x - points[i - 1].x, 0.05, 1e-9);
}

TEST(LoadSpanChart, CancelledBetweenSpans) {
  design::TableRequest request = design::defaultTableRequest(TableKind::Load, sampleSlabs(2), true, '.', sheetLoadFactors());
  const design::DesignTable table = design::computeTable(request);
  std::atomic<bool> cancel = false;
  std::size_t reported = 0;
  const design::TableControl control{&cancel, [&](std::size_t done, std::size_t) {
                                       reported = done;
                                       if (done == 5) cancel = true;
                                     }};
  EXPECT_THROW(loadSpanChart(table, {1}, control), design::TableCancelled);
  EXPECT_EQ(reported, 5u);
}

TEST(SpanChart, OneLinePerModelWithThicknessesInOrder) {
  design::TableRequest request = design::defaultTableRequest(TableKind::Span, sampleSlabs(3), true, '.', sheetLoadFactors());
  request.thicknesses = {"120", "80", "100"};
  const design::DesignTable table = design::computeTable(request);
  const std::vector<DrawnSeries> drawn = drawnSeries(svgDocument(spanChart(table, {2, 0})));
  ASSERT_EQ(drawn.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& row = table.matrix.rows[i == 0 ? 2 : 0];
    EXPECT_EQ(drawn[i].label, row.headings[0]);
    EXPECT_EQ(drawn[i].points, (std::vector<std::pair<std::string, std::string>>{
                                   {"80", *row.cells[1].value}, {"100", *row.cells[2].value}, {"120", *row.cells[0].value}}));
  }
}

TEST(SvgDocument, EscapesTextsAndKeepsAPointAsDecimalSeparatorInCoordinates) {
  LineChart chart{"A & B", "跨度 L (m)", "最大活荷载 LIVE (kN/m²)", {}, ',', true};
  chart.series.push_back({"<\"x\">", {{{1.5, 2.25, "1,5", "2,25", true}, {2.5, 1.0, "2,5", "1,0", false}}}});
  const std::string svg = svgDocument(chart);
  EXPECT_NE(svg.find(">A &amp; B</text>"), std::string::npos);
  EXPECT_NE(svg.find("data-label=\"&lt;&quot;x&quot;&gt;\""), std::string::npos);
  EXPECT_NE(svg.find("data-x=\"1,5\" data-y=\"2,25\""), std::string::npos);
  EXPECT_EQ(svg.find("data-x=\"2,5\""), std::string::npos) << "an unmarked point has no marker";
  // Tick labels follow the decimal separator; coordinates never do.
  EXPECT_NE(svg.find(">1,6</text>"), std::string::npos);
  EXPECT_EQ(std::regex_search(svg, std::regex(R"re( (x|y|cx|cy|x1|y1)="[0-9]+,)re")), false);
}

}  // namespace
}  // namespace deckslab::chart

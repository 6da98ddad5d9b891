#pragma once
// A line chart as an SVG document, the one picture every face shows: the
// window and the table book render it, the page puts it inline, and
// deckslab-report writes it to a file.
//
// The drawing: a plot area with grid lines at round values, both axes
// titled with their units, and a legend to the right. Each series has its
// own colour, marker shape and dash pattern, so the lines still tell apart
// when printed in black and white. A series is drawn as one line per piece,
// so a gap in the data stays a gap.
//
// Each marker carries its point's texts as data-x and data-y, exactly as the
// tables write them, and each series is a <g class="series"> with its label
// as data-label, so that a reader of the file can take the numbers back out.

#include <string>
#include <vector>

namespace deckslab::chart {

struct Point {
  double x = 0, y = 0;      // where it is drawn
  std::string xText, yText;  // what it is: the tables' texts
  bool marked = false;       // drawn with the series' marker
};

struct Series {
  std::string label;
  std::vector<std::vector<Point>> pieces;  // each piece a connected line
};

struct LineChart {
  std::string title;
  std::string xTitle, yTitle;  // with their units: "跨度 L (m)"
  std::vector<Series> series;
  char decimalSeparator = '.';  // of the axes' numbers
  bool yFromZero = true;        // the y axis starts at 0 rather than near the data
};

// The chart as a standalone SVG 1.1 document, UTF-8.
std::string svgDocument(const LineChart& chart);

// Escapes & < > " for XML text and attribute values.
std::string xmlEscaped(const std::string& text);

}  // namespace deckslab::chart

/*
 * Builds a line chart as one SVG string by plain concatenation. svgDocument first derives a Frame,
 * a pair of rounded axes covering every point, and then appends the title, the grid with its tick
 * labels, one group per series and the legend, all placed by the fixed page geometry below. The
 * Frame maps data values to page units, with y flipped so that larger values sit higher. Colour,
 * dash, marker shape and fill all come from the series index alone, so the drawing and the legend
 * agree because both pass the same index. Every coordinate and label goes through number(), which
 * does not depend on the locale.
 */
#include "chart/svg_chart.h"

#include <algorithm>
#include <array>
#include <string>
#include <cmath>
#include <string_view>

namespace deckslab::chart {
namespace {

// The page's geometry, in SVG user units (pixels at 100 %).
constexpr double kPlotLeft = 72, kPlotTop = 44, kPlotWidth = 520, kPlotHeight = 380;
// The legend starts 28 units right of the plot, at 72 + 520 + 28 = 620, so the page is 920 units
// wide.
constexpr double kLegendLeft = kPlotLeft + kPlotWidth + 28, kLegendRow = 20, kLegendWidth = 300;
constexpr double kWidth = kLegendLeft + kLegendWidth;
// Leaves room under the plot for the tick labels, 18 units down, and the x title, 44 units down.
constexpr double kBottomMargin = 64;

// Colours that stay apart for the colour-blind (Okabe and Ito) and two more.
constexpr std::array<std::string_view, 8> kColours{"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                                  "#e69f00", "#56b4e9", "#000000", "#8c564b"};
// Solid, dashed, dotted, dash-dot, long dash: with seven marker shapes a
// pair repeats only after 35 series.
constexpr std::array<std::string_view, 5> kDashes{"", "8 4", "2 3", "10 3 2 3", "16 4"};
// Matches the cases of marker(): six numbered shapes plus the default one.
constexpr std::size_t kMarkerShapes = 7;

constexpr std::string_view kFonts =
    "'WenQuanYi Micro Hei','Noto Sans CJK SC','Microsoft YaHei','PingFang SC','Heiti SC',sans-serif";

// Fixed decimals, with a point whatever the locale; never "-0".
std::string number(double value, int decimals) {
  // Anything smaller than half the last printed digit becomes zero, so it prints without a sign:
  // with 2 decimals the bound is 0.005, and -0.004 prints as "0.00".
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
  // Scaled to a whole number and printed as one: the libc++ of
  // the browser build has no floating-point to_chars, and printf would take
  // the decimal point from the locale.
  const long long scaled = std::llround(std::abs(value) * std::pow(10.0, decimals));
  // For example, 3.14159 with 2 decimals is scaled to 314, giving "314".
  std::string digits = std::to_string(scaled);
  if (decimals > 0) {
    // Pads with leading zeros so that one digit stays before the point: 0.05 gives "5", then
    // "005", then "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  // The sign depends on the rounded magnitude, not on the raw value, so a minus never stands
  // before all zeros. For example, -0.006 with 2 decimals rounds to 1 and prints "-0.01".
  return (value < 0 && scaled != 0 ? "-" : "") + digits;
}

// Every SVG coordinate is written with two decimals.
std::string px(double value) { return number(value, 2); }

// low and high are whole multiples of step that enclose the data. Ticks run from low to high in
// steps.
struct Axis {
  double low, high, step;
  int decimals;  // of the tick labels
  // Linear map: low goes to `from` and high to `from + length`. A negative length flips the
  // direction.
  double at(double value, double from, double length) const { return from + (value - low) / (high - low) * length; }
};

// Ticks at 1, 2 or 5 times a power of ten, about six of them over the data.
Axis niceAxis(double low, double high) {
  // A zero-width range would make the step zero. It is widened by at least 1, or by 10 % of the
  // value, so all values at 30 become 27 to 33.
  if (high <= low) {  // one value: put it in the middle
    const double margin = std::max(1.0, std::abs(low) * 0.1);
    low -= margin, high += margin;
  }
  // For example, 0 to 23 gives a raw step of 3.83, a magnitude of 1 and a fraction of 3.83. That
  // rounds up to a step of 5, so the axis runs 0 to 25 with 0 decimals.
  const double raw = (high - low) / 6;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / magnitude;
  const double step = (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * magnitude;
  // One decimal for each power of ten below 1: a step of 0.05 has log10 of -1.3, giving 2
  // decimals. The epsilon keeps exact powers such as 0.1 at 1 decimal despite rounding in log10.
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  // Low is rounded down and high up to a step multiple. The epsilons keep a bound that already
  // lies on a step from moving out by a whole step.
  return {std::floor(low / step + 1e-9) * step, std::ceil(high / step - 1e-9) * step, step, decimals};
}

// Numbers are printed with '.', then switched to the chart's separator, so the tick labels match
// the tables' texts.
std::string tickText(double value, const Axis& axis, char separator) {
  std::string text = number(value, axis.decimals);
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

struct Style {
  std::string_view colour;
  std::string_view dash;
  std::size_t marker;
  bool filled;
};

// Each feature cycles at its own length. Series 9, for example, gets colour 1, dash 4 and marker
// 2, and is hollow, because series 7 to 13 are hollow and 0 to 6 filled.
Style styleOf(std::size_t series) {
  return {kColours[series % kColours.size()], kDashes[series % kDashes.size()], series % kMarkerShapes,
          (series / kMarkerShapes) % 2 == 0};
}

// The first dash is empty, so those series get no attribute and draw solid.
std::string dashAttribute(const Style& style) {
  return style.dash.empty() ? std::string() : " stroke-dasharray=\"" + std::string(style.dash) + "\"";
}

// A marker centred on (x, y), with `extra` attributes.
std::string marker(const Style& style, double x, double y, const std::string& extra) {
  // Hollow markers are filled white, so the line behind them does not show through.
  const std::string fill = " fill=\"" + std::string(style.filled ? style.colour : "#ffffff") + "\"";
  // The cross and plus are open strokes and get fill none. No marker sets a stroke, so every shape
  // takes its outline from the enclosing group's stroke.
  const auto path = [&](const std::string& d, bool open) {
    return "<path d=\"" + d + "\"" + (open ? std::string(" fill=\"none\"") : fill) + extra + "/>";
  };
  const auto at = [&](double dx, double dy) { return px(x + dx) + "," + px(y + dy); };
  // Shapes by index: circle, square, upward triangle, diamond, downward triangle, diagonal cross,
  // and plus as the default.
  switch (style.marker) {
    case 0:
      return "<circle cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"4\"" + fill + extra + "/>";
    case 1:
      return path("M" + at(-3.5, -3.5) + "H" + px(x + 3.5) + "V" + px(y + 3.5) + "H" + px(x - 3.5) + "Z", false);
    case 2:
      return path("M" + at(0, -5) + "L" + at(4.5, 3.5) + "L" + at(-4.5, 3.5) + "Z", false);
    case 3:
      return path("M" + at(0, -5) + "L" + at(5, 0) + "L" + at(0, 5) + "L" + at(-5, 0) + "Z", false);
    case 4:
      return path("M" + at(0, 5) + "L" + at(4.5, -3.5) + "L" + at(-4.5, -3.5) + "Z", false);
    case 5:
      return path("M" + at(-4, -4) + "L" + at(4, 4) + "M" + at(-4, 4) + "L" + at(4, -4), true);
    default:
      return path("M" + at(-5, 0) + "H" + px(x + 5) + "M" + at(0, -5) + "V" + px(y + 5), true);
  }
}

// Only the content is escaped. The attributes go in as given, so callers pass attribute text that
// is already well formed.
std::string text(double x, double y, const std::string& content, const std::string& attributes = {}) {
  return "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\"" + attributes + ">" + xmlEscaped(content) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& attributes) {
  return "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) + "\" y2=\"" + px(y2) + "\"" +
         attributes + "/>\n";
}

// Maps data to the page: x grows right from the plot's left edge, and y's low value sits on the
// plot's bottom edge.
struct Frame {
  Axis x, y;
  double toX(double v) const { return x.at(v, kPlotLeft, kPlotWidth); }
  double toY(double v) const { return y.at(v, kPlotTop + kPlotHeight, -kPlotHeight); }
};

Frame frameOf(const LineChart& chart) {
  // Finds the extent over every point of every piece of every series.
  double xLow = INFINITY, xHigh = -INFINITY, yLow = INFINITY, yHigh = -INFINITY;
  for (const Series& s : chart.series)
    for (const auto& piece : s.pieces)
      for (const Point& p : piece) {
        xLow = std::min(xLow, p.x), xHigh = std::max(xHigh, p.x);
        yLow = std::min(yLow, p.y), yHigh = std::max(yHigh, p.y);
      }
  // With no points the minimum stays above the maximum, so both axes fall back to 0 to 1.
  if (xLow > xHigh) xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;  // no data: an empty frame
  // Brings zero into the y range but leaves a negative lower value where it is.
  if (chart.yFromZero) yLow = std::min(0.0, yLow);
  return {niceAxis(xLow, xHigh), niceAxis(yLow, yHigh)};
}

std::string gridAndAxes(const LineChart& chart, const Frame& f) {
  std::string out = "<g class=\"grid\" stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
  std::string labels = "<g class=\"ticks\" font-size=\"12\" fill=\"#000000\">\n";
  const double bottom = kPlotTop + kPlotHeight, right = kPlotLeft + kPlotWidth;
  // The bound is half a step past high, so the tick at high survives the rounding that builds up
  // in `v += step`.
  for (double v = f.x.low; v <= f.x.high + f.x.step / 2; v += f.x.step) {
    out += line(f.toX(v), kPlotTop, f.toX(v), bottom, "");
    labels += text(f.toX(v), bottom + 18, tickText(v, f.x, chart.decimalSeparator), " text-anchor=\"middle\"");
  }
  for (double v = f.y.low; v <= f.y.high + f.y.step / 2; v += f.y.step) {
    out += line(kPlotLeft, f.toY(v), right, f.toY(v), "");
    // Labels are right-aligned 8 units left of the plot. The +4 lowers the text baseline so each
    // label sits level with its grid line.
    labels += text(kPlotLeft - 8, f.toY(v) + 4, tickText(v, f.y, chart.decimalSeparator), " text-anchor=\"end\"");
  }
  // The grid and labels come before the frame and the series, so they are painted underneath them.
  out += "</g>\n" + labels + "</g>\n";
  out += "<rect class=\"axes\" x=\"" + px(kPlotLeft) + "\" y=\"" + px(kPlotTop) + "\" width=\"" + px(kPlotWidth) +
         "\" height=\"" + px(kPlotHeight) + "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.2\"/>\n";
  out += text(kPlotLeft + kPlotWidth / 2, bottom + 44, chart.xTitle, " font-size=\"14\" text-anchor=\"middle\"");
  const double yMiddle = kPlotTop + kPlotHeight / 2;
  // Rotated about its own anchor point, so the title reads upward along the left edge.
  out += text(20, yMiddle, chart.yTitle,
              " font-size=\"14\" text-anchor=\"middle\" transform=\"rotate(-90 20 " + px(yMiddle) + ")\"");
  return out;
}

std::string seriesDrawing(const Series& series, const Style& style, const Frame& f) {
  std::string out = "<g class=\"series\" data-label=\"" + xmlEscaped(series.label) + "\" stroke=\"" +
                    std::string(style.colour) + "\" stroke-width=\"1.6\">\n";
  for (const auto& piece : series.pieces) {
    // A one-point piece cannot form a polyline; it is shown by its marker in the loop below.
    if (piece.size() < 2) continue;
    out += "<polyline fill=\"none\"" + dashAttribute(style) + " points=\"";
    for (std::size_t i = 0; i < piece.size(); ++i) {
      if (i > 0) out += ' ';
      out += px(f.toX(piece[i].x)) + "," + px(f.toY(piece[i].y));
    }
    out += "\"/>\n";
  }
  // Markers come after all the lines, so they sit on top. A point gets one when it is marked or is
  // alone in its piece, so no point goes undrawn.
  for (const auto& piece : series.pieces)
    for (const Point& p : piece)
      if (p.marked || piece.size() == 1)
        out += marker(style, f.toX(p.x), f.toY(p.y),
                      " class=\"point\" data-x=\"" + xmlEscaped(p.xText) + "\" data-y=\"" + xmlEscaped(p.yText) +
                          "\"") +
               "\n";
  return out + "</g>\n";
}

std::string legend(const LineChart& chart) {
  std::string out = "<g class=\"legend\" font-size=\"12\">\n";
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const Style style = styleOf(i);
    // Legend rows are 20 units apart starting at 52. Each row has a 36-unit sample line with the
    // marker at its middle and the label 44 units in.
    const double y = kPlotTop + 8 + i * kLegendRow;
    out += "<g stroke=\"" + std::string(style.colour) + "\" stroke-width=\"1.6\">" +
           line(kLegendLeft, y, kLegendLeft + 36, y, dashAttribute(style)) +
           marker(style, kLegendLeft + 18, y, "") + "</g>\n";
    out += text(kLegendLeft + 44, y + 4, chart.series[i].label);
  }
  return out + "</g>\n";
}

}  // namespace

// Works byte by byte. UTF-8 sequences pass unchanged, since their bytes never equal these ASCII
// characters. Apostrophes are kept, which is fine because every attribute here is double-quoted.
std::string xmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string svgDocument(const LineChart& chart) {
  const Frame frame = frameOf(chart);
  // The page is 488 units tall unless the legend needs more: 60 + 20 per series exceeds 488 from
  // 22 series on.
  const double height = std::max(kPlotTop + kPlotHeight + kBottomMargin,
                                 kPlotTop + 16 + chart.series.size() * kLegendRow);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px(kWidth) + "\" height=\"" +
         px(height) + "\" viewBox=\"0 0 " + px(kWidth) + " " + px(height) + "\" font-family=\"" +
         std::string(kFonts) + "\">\n";
  // An opaque background, so the chart does not take the colour of whatever shows it.
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  out += text(kPlotLeft + kPlotWidth / 2, 26, chart.title, " font-size=\"16\" text-anchor=\"middle\"");
  out += gridAndAxes(chart, frame);
  // Passes the same index that legend() gives styleOf, which keeps each line matching its legend
  // entry.
  for (std::size_t i = 0; i < chart.series.size(); ++i) out += seriesDrawing(chart.series[i], styleOf(i), frame);
  out += legend(chart);
  return out + "</svg>\n";
}

}  // namespace deckslab::chart

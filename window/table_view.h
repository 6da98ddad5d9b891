#pragma once
// What the table view shows beside its grid, the same on the desktop and the
// page: which rows its chart draws, and the note in the chart's place.

#include <cstddef>
#include <string>
#include <vector>

namespace deckslab::window {

struct ChartPlan {
  bool drawn = false;             // false: no chart, only the note
  std::vector<std::size_t> rows;  // the rows drawn, indexes into the grid; none: every row
  std::string note;               // beside the chart, or in its place
};

// The chart of a table of `tableRows` rows of which `chosen` are selected:
// the chosen rows; with none chosen, every row when they are few enough to
// read as curves, else no chart and a note asking for a choice.
ChartPlan chartPlan(std::size_t tableRows, std::vector<std::size_t> chosen);

}  // namespace deckslab::window

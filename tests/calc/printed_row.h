#pragma once
// What a batch row prints of a run, as one line to compare: for the tests
// and the benchmark that hold the filter's way against the exact run's.

#include <string>

#include "calc/check_run.h"
#include "calc/conclusions.h"

namespace deckslab {

// What a batch row prints of a run: the conclusion, each verdict reached
// with its utilisation's text (or none), the checks left unchecked, the
// ponding trigger and the error.
inline std::string printedRow(const CheckResults& r) {
  std::string row = r.passes() ? "pass" : "fail";
  for (const CheckInfo& c : kChecks) {
    const std::optional<Verdict>& v = r[c.check];
    row += ' ';
    row += !v ? "-" : v->passes ? "+" : "x";
    if (v && !utilisationGap(*v)) row += utilisationText(*v, '.');
    if (r.unchecked[static_cast<std::size_t>(c.check)]) row += "?";
  }
  row += r.pondingCounts ? " ponding" : "";
  if (r.error) row += " error: " + *r.error;
  return row;
}

}  // namespace deckslab

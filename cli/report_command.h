#pragma once
// deckslab-report: runs the calculation of the window from the command line.
//
//   deckslab-report [--NAME=TEXT ...] [--decimal-separator=C] [--load-factors=G,Q]
//                   [--table=FILE [--list | --entry=K]]
//   deckslab-report --table=FILE --check [--decimal-separator=C]
//
// stdout receives the report, one line per "\n"; on a failed run, exactly the
// lines written before the failure, and stderr the error box's text. --check
// prints the table's problems instead. Exit status: 0 success, 1 a failed run
// or table load, or a table the window would not load; 2 a malformed command
// line.

#include <iosfwd>
#include <string>
#include <vector>

namespace deckslab {

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace deckslab

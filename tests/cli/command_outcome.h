#pragma once
// deckslab-report run in the test's process, as a script sees it: the exit
// status, standard output and standard error.

#include <sstream>
#include <string>
#include <vector>

#include "cli/report_command.h"

namespace deckslab {

struct Outcome {
  int status;
  std::string out, err;
};

inline Outcome runCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runReportCommand(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace deckslab

#include <iostream>
#include <string>
#include <vector>

#include "report_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return deckslab::runReportCommand(args, std::cout, std::cerr);
}

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "report_command.h"
#include "standard_output.h"
#ifdef DECKSLAB_BOOK_MODULE
#include "book_loader.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  deckslab::StandardOutputBuffer standardOutput;
  std::ostream out(&standardOutput);
#ifdef DECKSLAB_BOOK_MODULE
  const int status = deckslab::runReportCommand(
      args, out, std::cerr, deckslab::bookWriterFromModule(DECKSLAB_BOOK_MODULE, DECKSLAB_BOOK_MODULE_FOLDER),
      deckslab::fileWriterFromModule(DECKSLAB_BOOK_MODULE, DECKSLAB_BOOK_MODULE_FOLDER));
#else
  const int status = deckslab::runReportCommand(args, out, std::cerr);  // a build without Qt: no --pdf, no --chart
#endif
  const std::string failure = standardOutput.close();
  if (failure.empty()) return status;
  std::cerr << "deckslab-report: cannot write standard output: " << failure << '\n';
  return status == 0 ? 1 : status;
}

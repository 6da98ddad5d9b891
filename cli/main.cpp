#include <iostream>
#include <string>
#include <vector>

#include "report_command.h"
#ifdef DECKSLAB_BOOK_MODULE
#include "book_loader.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
#ifdef DECKSLAB_BOOK_MODULE
  return deckslab::runReportCommand(args, std::cout, std::cerr,
                                    deckslab::bookWriterFromModule(DECKSLAB_BOOK_MODULE, DECKSLAB_BOOK_MODULE_FOLDER),
                                    deckslab::fileWriterFromModule(DECKSLAB_BOOK_MODULE, DECKSLAB_BOOK_MODULE_FOLDER));
#else
  return deckslab::runReportCommand(args, std::cout, std::cerr);  // a build without Qt: no --pdf, no --chart
#endif
}

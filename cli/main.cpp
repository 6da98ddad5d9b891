#include <iostream>
#include <string>
#include <vector>

#include "report_command.h"
#ifdef DECKSLAB_PDF_BOOK
#include "headless_book.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
#ifdef DECKSLAB_PDF_BOOK
  deckslab::document::HeadlessBookWriter book(argv[0]);
  return deckslab::runReportCommand(args, std::cout, std::cerr, std::ref(book));
#else
  return deckslab::runReportCommand(args, std::cout, std::cerr);  // a build without Qt: no --pdf
#endif
}

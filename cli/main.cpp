/*
 * Entry point: makes staged files get removed on signals, wraps standard output in a buffer whose
 * close reports any write failure, picks the book writer this build provides, and hands the
 * arguments to runReportCommand.
 */
#include <iostream>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "cli/report_command.h"
#include "cli/standard_output.h"
#ifdef DECKSLAB_BOOK_MODULE
#include "cli/book_loader.h"
#endif

int main(int argc, char** argv) {
  deckslab::files::removeStagedFilesOnSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  deckslab::StandardOutputBuffer standardOutput;
  std::ostream out(&standardOutput);
#ifdef DECKSLAB_BOOK_MODULE
  const deckslab::BookWriter writeBook = deckslab::bookWriterFromModule(DECKSLAB_BOOK_MODULE, DECKSLAB_BOOK_MODULE_FOLDER);
#else
  const deckslab::BookWriter writeBook;  // a build without Qt: no --pdf
#endif
  return deckslab::runReportCommand(args, out, std::cerr, writeBook, [&standardOutput] { return standardOutput.close(); });
}

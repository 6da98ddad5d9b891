#pragma once
// deckslab-report: runs the calculation of the window from the command line.
//
//   deckslab-report [--NAME=TEXT ...] [--decimal-separator=C] [--load-factors=G,Q]
//                   [--table=FILE [--list | --entry=K]] [--pdf=FILE]
//   deckslab-report --span-table | --load-table | --batch=FILE.csv [options] [--pdf=FILE]
//   deckslab-report --table=FILE --check [--decimal-separator=C]
//
// stdout receives the report, one line per "\n"; on a failed run, exactly the
// lines written before the failure, and stderr the error box's text. --check
// prints the table's problems instead. Exit status: 0 success, 1 a failed run
// or table load, or a table the window would not load; 2 a malformed command
// line.
//
// --pdf=FILE also writes what was printed as the calculation book, through
// `writeBook`: the native program passes one that loads the document unit
// (book_loader.h); a build without it (no Qt) has no --pdf.
//
// All or nothing for files: every file the run writes (--pdf, --chart,
// --save-inputs) is staged under a temporary name when the run starts and
// put in place only after the whole run has succeeded, standard output
// included (written out and closed without an error). A failed run leaves
// every target as it was and no temporary file behind.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "files/atomic_file.h"
#include "cli/book_spool.h"

namespace deckslab {

// Lays out the book of the printed text (UTF-8, lines ended by "\n", kept in
// a file: book_spool.h) into
// `file`, which the command puts in place once the run has succeeded. A
// sheet's book opens with a first page made from `inputs`, an inputs file's
// text (inputs_file.h) read with `decimalSeparator`; the other books have
// none (empty `inputs`). Throws deckslab::Error with the reason.
using BookWriter = std::function<void(const files::FileSink& file, const PrintedText& printedText,
                                      std::string_view inputs, char decimalSeparator)>;

// Writes out and closes standard output; the reason of a failure, or "".
// Without one the command flushes `out` and asks its state.
using OutputCloser = std::function<std::string()>;

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const BookWriter& writeBook = {}, const OutputCloser& closeOutput = {});

}  // namespace deckslab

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
// (book_loader.h); a build without it (no Qt) has no --pdf. Only a
// successful run writes a book.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace deckslab {

// Writes the book of the printed text (UTF-8, lines ended by "\n") to the
// file `path`, leaving an earlier file untouched when it fails. A sheet's
// book opens with a first page made from `inputs`, an inputs file's text
// (inputs_file.h) read with `decimalSeparator`; the other books have none
// (empty `inputs`). Throws deckslab::Error with the reason.
using BookWriter = std::function<void(const std::string& path, std::string_view printedText,
                                      std::string_view inputs, char decimalSeparator)>;

// Writes `content` to the file `path`, replacing an earlier file only once
// the new one is complete. Throws deckslab::Error with the reason.
using FileWriter = std::function<void(const std::string& path, std::string_view content)>;

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const BookWriter& writeBook = {}, const FileWriter& writeFile = {});

}  // namespace deckslab

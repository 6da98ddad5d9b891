#pragma once
// A streaming reader of RFC 4180 CSV: one record at a time from an input
// stream, in constant memory whatever the file's length.
//
// Written here rather than taken from libfccp (fast-cpp-csv-parser): that
// reader splits the input into lines before it looks at quotes, so a quoted
// cell holding a line break -- which RFC 4180 allows -- reads as an unclosed
// quote; and it fixes the number and names of the columns at compile time,
// where a batch file may hold any subset of sixteen columns in any order.
//
// Records end at LF or CRLF (or the end of the input; a final line end starts
// no further record). A blank line is no record: it is skipped, and counted
// for the line numbers. A UTF-8 byte order mark at the very start of the
// input is no part of the first cell, which may then still be quoted. A cell is either plain -- any bytes but the delimiter,
// a quote and a line end -- or quoted: it starts with '"', holds anything,
// with "" for a quote, and its closing quote is followed by the delimiter, a
// line end or the end of the input. Anything else is broken quoting, which
// ends the reading with a CsvError naming the line where it is.
//
// A record is at most kMaxRecordBytes long, so memory stays bounded whatever
// the input holds: a file of NUL bytes (a sparse one) or a quote never closed
// would otherwise be one cell growing without end. A longer record ends the
// reading with a CsvError naming the line where it began.

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace deckslab::design {

class CsvError : public std::runtime_error {
 public:
  CsvError(std::size_t line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line(line) {}
  std::size_t line;  // 1-based line of the input
};

// Far beyond any row of slabs: a row of sixteen cells is some hundred bytes.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{4} << 20;

class CsvReader {
 public:
  CsvReader(std::istream& in, char delimiter) : input_(*in.rdbuf()), delimiter_(delimiter) {}

  // The next record's cells; false at the end of the input. Throws CsvError.
  bool next(std::vector<std::string>& cells);
  // The line on which the record last returned began.
  std::size_t recordLine() const { return recordLine_; }

 private:
  int bump();
  int afterUtf8Mark(int c, std::string& cell);
  int skipBlankLines(int c);
  int readQuotedCell(std::string& cell);
  int readPlainCell(int c, std::string& cell);

  std::streambuf& input_;
  char delimiter_;
  std::size_t line_ = 1;
  std::size_t recordLine_ = 0;
  std::size_t recordBytes_ = 0;  // read of the current record, or of the blank lines before it
  bool atStart_ = true;
};

}  // namespace deckslab::design

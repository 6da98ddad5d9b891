#include "design/csv_reader.h"

namespace deckslab::design {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

}  // namespace

int CsvReader::bump() {
  if (++recordBytes_ > kMaxRecordBytes)
    throw CsvError(recordLine_, "a row longer than " + std::to_string(kMaxRecordBytes) + " bytes");
  const int c = input_.sbumpc();
  if (c == '\n') ++line_;
  return c;
}

// From after the opening quote; returns the byte after the closing quote.
int CsvReader::readQuotedCell(std::string& cell) {
  const std::size_t opened = line_;
  for (;;) {
    int c = bump();
    if (c == kEnd) throw CsvError(opened, "a quoted cell is not closed");
    if (c == '"') {
      c = bump();
      if (c != '"') {
        if (c == '\r' && input_.sgetc() == '\n') c = bump();
        if (c != delimiter_ && c != '\n' && c != kEnd) throw CsvError(line_, "text after a closing quote");
        return c;
      }
    }
    cell += static_cast<char>(c);
  }
}

// From the cell's first byte `c`; returns the byte that ended it.
int CsvReader::readPlainCell(int c, std::string& cell) {
  while (c != delimiter_ && c != '\n' && c != kEnd) {
    if (c == '"') throw CsvError(line_, "a quote inside a cell that does not start with one");
    cell += static_cast<char>(c);
    c = bump();
  }
  if ((c == '\n' || c == kEnd) && !cell.empty() && cell.back() == '\r') cell.pop_back();
  return c;
}

// From the input's first byte `c`: the byte after a byte order mark, or `c`
// itself. Bytes that only begin like the mark stay, as the cell's first ones.
int CsvReader::afterUtf8Mark(int c, std::string& cell) {
  for (const unsigned char byte : {0xEF, 0xBB, 0xBF}) {
    if (c != byte) return c;
    cell += static_cast<char>(c);
    c = bump();
  }
  cell.clear();
  return c;
}

// From a line's first byte `c`: the first byte of the next line that is not
// empty (LF or CRLF alone), or the end.
int CsvReader::skipBlankLines(int c) {
  for (;;) {
    if (c == '\r' && input_.sgetc() == '\n') c = bump();
    if (c != '\n') return c;
    recordBytes_ = 0;
    c = bump();
  }
}

bool CsvReader::next(std::vector<std::string>& cells) {
  std::string cell;
  recordBytes_ = 0;
  recordLine_ = line_;
  int c = bump();
  if (atStart_) {
    atStart_ = false;
    c = afterUtf8Mark(c, cell);
  }
  if (cell.empty()) c = skipBlankLines(c);
  recordLine_ = line_;
  if (c == kEnd && cell.empty()) return false;
  cells.clear();
  for (;;) {
    c = c == '"' && cell.empty() ? readQuotedCell(cell) : readPlainCell(c, cell);
    cells.push_back(std::move(cell));
    cell.clear();
    if (c != delimiter_) return true;
    c = bump();
  }
}

}  // namespace deckslab::design

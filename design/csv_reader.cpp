#include "csv_reader.h"

namespace deckslab::design {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

}  // namespace

int CsvReader::bump() {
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

bool CsvReader::next(std::vector<std::string>& cells) {
  recordLine_ = line_;
  int c = bump();
  if (c == kEnd) return false;
  cells.clear();
  for (;;) {
    std::string cell;
    c = c == '"' ? readQuotedCell(cell) : readPlainCell(c, cell);
    cells.push_back(std::move(cell));
    if (c != delimiter_) return true;
    c = bump();
  }
}

}  // namespace deckslab::design

#pragma once
// The calculation book as a loadable module for deckslab-report: the command
// line loads Qt only when it is asked for a book, so a plain run starts in a
// few milliseconds instead of paying for Qt's libraries every time. A plain C
// entry point: no C++ type or exception crosses the module's edge.

#include <cstddef>

extern "C" {

// Writes the book of `size` bytes of printed UTF-8 text to the file `path`
// (see writeHeadlessPdfBook), with a first page made from `inputsSize`
// bytes of an inputs file's text read with `decimalSeparator`, or none when
// that is empty. Returns 0 on success; otherwise 1, with the reason (UTF-8,
// NUL-terminated, cut to fit) in `reason`.
using DeckslabWritePdfBook = int(const char* path, const char* text, std::size_t size, const char* inputs,
                                 std::size_t inputsSize, char decimalSeparator, char* reason,
                                 std::size_t capacity);

DeckslabWritePdfBook deckslab_write_pdf_book;

// Writes `size` bytes to the file `path` with the calculation book's safe
// writer (safe_file.h): the file is replaced only by the complete content.
// Returns as deckslab_write_pdf_book does.
using DeckslabWriteFile = int(const char* path, const char* content, std::size_t size, char* reason,
                              std::size_t capacity);

DeckslabWriteFile deckslab_write_file;
}

// The names under which the command looks the functions up.
inline constexpr char kWritePdfBookSymbol[] = "deckslab_write_pdf_book";
inline constexpr char kWriteFileSymbol[] = "deckslab_write_file";

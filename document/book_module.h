#pragma once
// The calculation book as a loadable module for deckslab-report: the command
// line loads Qt only when it is asked for a book, so a plain run starts in a
// few milliseconds instead of paying for Qt's libraries every time. A plain C
// entry point: no C++ type or exception crosses the module's edge.

#include <cstddef>

extern "C" {

// Where the module writes the book: called with each piece, in order;
// returns 0 when it took the piece, anything else once the file has failed.
// The caller owns the file, and decides whether it is ever put in place.
using DeckslabBookSink = int(void* context, const char* bytes, std::size_t size);

// Writes the book of the printed UTF-8 text, the first `size` bytes of the
// open file `text` (read in pieces, never whole), to `sink` (see
// writeHeadlessPdfBook), with a first page made from `inputsSize` bytes of
// an inputs file's text read with `decimalSeparator`, or none when that is
// empty. Returns 0 when the book was laid out; otherwise 1, with the reason
// (UTF-8, NUL-terminated, cut to fit) in `reason`. A failure of the sink is
// the sink's to report.
using DeckslabWritePdfBook = int(DeckslabBookSink* sink, void* context, int text, std::size_t size,
                                 const char* inputs, std::size_t inputsSize, char decimalSeparator, char* reason,
                                 std::size_t capacity);

DeckslabWritePdfBook deckslab_write_pdf_book;
}

// The name under which the command looks the function up.
inline constexpr char kWritePdfBookSymbol[] = "deckslab_write_pdf_book";

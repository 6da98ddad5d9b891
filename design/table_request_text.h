#pragma once
// A table request as one text, for handing it to another instance of the
// core: the page computes its tables in a Web Worker, a second module that
// shares no memory with the window's. Everything the computation reads
// travels, the load factors as the stored fields of their extended values,
// so the worker's table is the one the window's own core would compute.
//
// The text is a run of items, each its length in decimal digits, ':' and
// its bytes, so any field text (separators, line breaks, NUL) goes through
// unchanged. It is no file format: only the same build reads it back.

#include <string>
#include <string_view>

#include "design/table_matrix.h"

namespace deckslab::design {

std::string tableRequestText(const TableRequest& request);

// The request `text` was written from. Throws std::invalid_argument for a
// text tableRequestText did not write (cut short, an item out of range,
// bytes left over).
TableRequest tableRequestOfText(std::string_view text);

}  // namespace deckslab::design

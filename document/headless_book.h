#pragma once
// The PDF book for a program without a window (deckslab-report --pdf).

#include <string_view>

#include "files/atomic_file.h"
#include "document/book.h"

namespace deckslab::document {

// Writes the book of the printed text's lines as a PDF file into `file`, with the first page made from `inputs` (an inputs file's text, read with
// `decimalSeparator`) when that is not empty.
// When the program has no Qt application yet, one is created for the call:
// fonts and pictures need it. It always renders off-screen -- the command
// shows nothing, so it neither needs a display nor fails for want of one,
// whatever QT_QPA_PLATFORM says. A failure to write is the sink's to keep
// and report.
void writeHeadlessPdfBook(const files::FileSink& file, const BookLines& printedText, std::string_view inputs = {},
                          char decimalSeparator = '.');

}  // namespace deckslab::document

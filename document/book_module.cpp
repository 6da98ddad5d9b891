/*
 * Exports the C entry point that the command looks up to write a calculation book: it wraps the
 * caller's C sink as a FileSink, hands the open text file and inputs to writeHeadlessPdfBook, and
 * turns any exception into a return of 1 with its message.
 */
#include "document/book_module.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "numeric/errors.h"
#include "document/headless_book.h"

namespace {

// Copies at most capacity - 1 bytes and then a NUL: a 10-byte message with capacity 4 leaves 3
// bytes and NUL, and capacity 0 leaves `reason` untouched.
int fail(const std::string& message, char* reason, std::size_t capacity) {
  if (capacity > 0) {
    const std::size_t size = std::min(message.size(), capacity - 1);
    std::memcpy(reason, message.data(), size);
    reason[size] = '\0';
  }
  return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int deckslab_write_pdf_book(
    DeckslabBookSink* sink, void* context, int text, std::size_t size, const char* inputs,
    std::size_t inputsSize, char decimalSeparator, char* reason, std::size_t capacity) {
  try {
    const deckslab::files::FileSink file = [&](std::string_view bytes) {
      // Any nonzero return from the caller's sink counts as a failed write.
      return sink(context, bytes.data(), bytes.size()) == 0;
    };
    deckslab::document::writeHeadlessPdfBook(file, deckslab::document::bookLinesOfFile(text, size), {inputs, inputsSize}, decimalSeparator);
    return 0;
  } catch (...) {
    return fail(deckslab::currentErrorMessage(), reason, capacity);
  }
}

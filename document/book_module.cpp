#include "book_module.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "errors.h"
#include "headless_book.h"

namespace {

int fail(const std::string& message, char* reason, std::size_t capacity) {
  if (capacity > 0) {
    const std::size_t size = std::min(message.size(), capacity - 1);
    std::memcpy(reason, message.data(), size);
    reason[size] = '\0';
  }
  return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int deckslab_write_pdf_book(const char* path, const char* text,
                                                                             std::size_t size, char* reason,
                                                                             std::size_t capacity) {
  try {
    deckslab::document::writeHeadlessPdfBook(path, {text, size});
    return 0;
  } catch (...) {
    return fail(deckslab::currentErrorMessage(), reason, capacity);
  }
}

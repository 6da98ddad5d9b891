#include "book_module.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "errors.h"
#include "headless_book.h"
#include "safe_file.h"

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

extern "C" __attribute__((visibility("default"))) int deckslab_write_pdf_book(
    const char* path, const char* text, std::size_t size, const char* inputs, std::size_t inputsSize,
    char decimalSeparator, char* reason, std::size_t capacity) {
  try {
    deckslab::document::writeHeadlessPdfBook(path, {text, size}, {inputs, inputsSize}, decimalSeparator);
    return 0;
  } catch (...) {
    return fail(deckslab::currentErrorMessage(), reason, capacity);
  }
}

extern "C" __attribute__((visibility("default"))) int deckslab_write_file(const char* path, const char* content,
                                                                         std::size_t size, char* reason,
                                                                         std::size_t capacity) {
  try {
    // The safe writer checks every write and the final flush itself.
    deckslab::document::writeFileSafely(QString::fromUtf8(path), [&](QIODevice& file) {
      file.write(content, static_cast<qint64>(size));
    });
    return 0;
  } catch (...) {
    return fail(deckslab::currentErrorMessage(), reason, capacity);
  }
}

/*
 * Gathers the stream's bytes in a string and writes them to the descriptor with files::writeAll
 * when 64 KiB gather, on sync and on close. The first errno is kept, and every later write then
 * returns failure.
 */
#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/atomic_file.h"

namespace deckslab {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

StandardOutputBuffer::StandardOutputBuffer(int descriptor) : descriptor_(descriptor) { buffer_.reserve(kBufferSize); }

std::string StandardOutputBuffer::close() {
  writeBuffer();
  if (::close(descriptor_) != 0 && error_ == 0) error_ = errno;
  return error_ == 0 ? "" : std::strerror(error_);
}

StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c) {
  // An EOF character only asks for a flush: it succeeds when the buffer went out.
  if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize StandardOutputBuffer::xsputn(const char* data, std::streamsize size) {
  if (error_ != 0) return 0;
  buffer_.append(data, static_cast<std::size_t>(size));
  // The buffer is written whole once it reaches 65536 bytes.
  if (buffer_.size() >= kBufferSize && !writeBuffer()) return 0;
  return size;
}

int StandardOutputBuffer::sync() { return writeBuffer() ? 0 : -1; }

bool StandardOutputBuffer::writeBuffer() {
  if (error_ == 0) error_ = files::writeAll(descriptor_, buffer_);
  // Cleared even after a failed write, so the bytes of a failed write are dropped.
  buffer_.clear();
  return error_ == 0;
}

}  // namespace deckslab

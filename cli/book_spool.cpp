/*
 * Sends everything written to its stream both to the given output and to an anonymous temporary
 * file, through the Tee buffer. text() flushes both and returns the file's descriptor and current
 * size for the book. The members are built in declaration order, the file before the Tee and the
 * Tee before the stream, so the Tee always receives an open file.
 */
#include "cli/book_spool.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "numeric/errors.h"

namespace deckslab {
namespace {

[[noreturn]] void failToKeep(int error) {
  throw Error(ErrorKind::Output, std::string("无法暂存计算书的内容：") + std::strerror(error));
}

std::FILE* temporaryFile() {
  std::FILE* file = std::tmpfile();
  if (!file) failToKeep(errno);
  return file;
}

}  // namespace

BookSpool::BookSpool(std::ostream& out) : file_(temporaryFile()), tee_(*out.rdbuf(), file_), stream_(&tee_) {}

BookSpool::~BookSpool() { std::fclose(file_); }

PrintedText BookSpool::text() {
  stream_.flush();
  if (tee_.error() != 0) failToKeep(tee_.error());
  if (std::fflush(file_) != 0) failToKeep(errno);
  struct stat status{};
  if (::fstat(fileno(file_), &status) != 0) failToKeep(errno);
  return {fileno(file_), static_cast<std::size_t>(status.st_size)};
}

BookSpool::Tee::int_type BookSpool::Tee::overflow(int_type c) {
  // An EOF here is a flush request; it is passed on to the output as sync.
  if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

// What standard output took counts: a failure there stops the run, while a
// failure to keep the text only fails the book.
std::streamsize BookSpool::Tee::xsputn(const char* data, std::streamsize size) {
  // After the first failure the file is no longer written, but output still is. The return value
  // reflects output alone.
  if (error_ == 0 && std::fwrite(data, 1, static_cast<std::size_t>(size), file_) != static_cast<std::size_t>(size))
    error_ = errno != 0 ? errno : EIO;
  return out_.sputn(data, size);
}

int BookSpool::Tee::sync() { return out_.pubsync(); }

}  // namespace deckslab

#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace deckslab::files {
namespace {

[[noreturn]] void failWithSystemReason(const std::string& path, int error) {
  throw InputFileError(path, std::strerror(error), error);
}

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
  throw InputFileError(path, reason, 0);
}

// A regular file passes; a folder is the system's EISDIR, as a plain read of
// it would say; anything else is refused for what it is.
void requireRegular(const std::string& path, mode_t mode) {
  if (S_ISREG(mode)) return;
  if (S_ISDIR(mode)) failWithSystemReason(path, EISDIR);
  refuse(path, fileKindText(mode) + "，不是普通文件");
}

}  // namespace

std::string fileKindText(unsigned mode) {
  if (S_ISDIR(mode)) return "这是文件夹";
  if (S_ISCHR(mode)) return "这是字符设备";
  if (S_ISBLK(mode)) return "这是块设备";
  if (S_ISFIFO(mode)) return "这是管道（FIFO）";
  if (S_ISSOCK(mode)) return "这是套接字";
  return "这是特殊文件";
}

InputFile::InputFile(const std::string& path) : path_(path) {
  // A look before the open spares a device the open itself (a tape rewinds
  // on it); the fstat after it decides, whatever the path has become since.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) failWithSystemReason(path, errno);
  requireRegular(path, status.st_mode);
  do {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) failWithSystemReason(path, errno);
  try {
    if (::fstat(descriptor_, &status) != 0) failWithSystemReason(path, errno);
    requireRegular(path, status.st_mode);
    const int flags = ::fcntl(descriptor_, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) < 0) failWithSystemReason(path, errno);
  } catch (...) {
    ::close(descriptor_);
    throw;
  }
}

InputFile::~InputFile() { ::close(descriptor_); }

std::size_t InputFile::read(char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) failWithSystemReason(path_, errno);
  }
}

std::string InputFile::readAll(std::uint64_t maxBytes, std::string_view what) {
  const auto tooLarge = [&](const std::string& size) {
    refuse(path_, "文件有 " + size + " 字节，" + std::string(what) + "不会超过 " + std::to_string(maxBytes) + " 字节");
  };
  struct stat status {};
  if (::fstat(descriptor_, &status) == 0 && static_cast<std::uint64_t>(status.st_size) > maxBytes)
    tooLarge(std::to_string(status.st_size));
  // The size fstat gave is only a first guess: the bound holds for what is
  // actually read, so a file that grows meanwhile is refused too.
  std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      if (size > maxBytes) tooLarge("超过 " + std::to_string(maxBytes));
      bytes.resize(std::min<std::uint64_t>(maxBytes + 1, size * 2 + 4096));
    }
    const std::size_t got = read(bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    size += got;
  }
  if (size > maxBytes) tooLarge("超过 " + std::to_string(maxBytes));
  bytes.resize(size);
  return bytes;
}

std::string readInputFile(const std::string& path, std::uint64_t maxBytes, std::string_view what) {
  return InputFile(path).readAll(maxBytes, what);
}

InputFileBuffer::int_type InputFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const std::size_t got = file_.read(buffer_, sizeof buffer_);
  if (got == 0) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + got);
  return traits_type::to_int_type(*gptr());
}

}  // namespace deckslab::files

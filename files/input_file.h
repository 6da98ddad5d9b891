#pragma once
// Reading a file the program takes as input -- a profile table, an inputs
// file, a batch, the settings file -- without ever waiting on it or reading
// it without end. The name comes from the user, so it may lead anywhere: a
// FIFO blocks an ordinary open until a writer comes, a device such as
// /dev/zero never ends, a sparse file claims gigabytes it does not hold.
//
// The file is opened with O_NONBLOCK (which lets a FIFO's open return at
// once), then fstat decides: only a regular file is read, in blocking mode
// again. Everything else is refused with a Chinese message naming the path
// and what it is. A whole-file read stops at a bound the caller gives, so a
// file larger than any real one of its sort is refused before it fills
// memory; a file that grows while it is read is caught by the same bound.
//
// Standard C++ and POSIX, so the command line, the window and the page share it.

#include <cstdint>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

namespace deckslab::files {

// A file that cannot be read: what() is "无法读取文件“<path>”：<reason>".
// errorNumber() is the system's error number when the system refused
// (ENOENT, EACCES, EISDIR for a folder, EIO, ...), the reason its words; it
// is 0 when this reader refused the file for what it is or for its size, the
// reason "这是管道（FIFO），不是普通文件" or "文件有 N 字节，<what>不会超过 M 字节".
class InputFileError : public std::runtime_error {
 public:
  InputFileError(const std::string& path, const std::string& reason, int errorNumber)
      : std::runtime_error("无法读取文件“" + path + "”：" + reason), reason_(reason), errorNumber_(errorNumber) {}
  const std::string& reason() const { return reason_; }
  int errorNumber() const { return errorNumber_; }

 private:
  std::string reason_;
  int errorNumber_;
};

// What a file of this st_mode is, when it is no regular file:
// "这是管道（FIFO）", "这是字符设备", ...
std::string fileKindText(unsigned mode);

// An open regular file, read from the start.
class InputFile {
 public:
  // Throws InputFileError; a folder fails with EISDIR.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The rest of the file, refused when it holds more than `maxBytes` bytes;
  // `what` names the sort of file for that message ("型材表文件").
  std::string readAll(std::uint64_t maxBytes, std::string_view what);

  // Reads up to `size` bytes; 0 at the end. Throws InputFileError.
  std::size_t read(char* into, std::size_t size);

 private:
  std::string path_;
  int descriptor_ = -1;
};

// The whole file at `path`: InputFile(path).readAll(maxBytes, what).
std::string readInputFile(const std::string& path, std::uint64_t maxBytes, std::string_view what);

// A stream buffer over an InputFile, for readers that stream (the batch). A
// read error throws InputFileError out of the stream's reading calls.
class InputFileBuffer : public std::streambuf {
 public:
  explicit InputFileBuffer(const std::string& path) : file_(path) {}

 protected:
  int_type underflow() override;

 private:
  InputFile file_;
  char buffer_[1 << 16];
};

// The bounds: larger than any real file of the sort by a wide margin
// (a table of 100,000 models is some 5 MB, an inputs file under 1 kB, the
// settings file a few lines).
inline constexpr std::uint64_t kMaxTableFileBytes = 64u << 20;
inline constexpr std::uint64_t kMaxInputsFileBytes = 4u << 20;
inline constexpr std::uint64_t kMaxSettingsFileBytes = 64u << 10;

}  // namespace deckslab::files

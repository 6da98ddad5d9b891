#pragma once
// Standard output as the command writes it: a buffer in front of file
// descriptor 1 that checks every write, as GNU tools' close_stdout does at
// exit. A full disk or a closed pipe must not end in exit status 0 with half
// the output missing. After the first failure every further write fails too,
// so the stream turns bad and a long batch stops early.

#include <streambuf>
#include <string>

namespace deckslab {

class StandardOutputBuffer final : public std::streambuf {
 public:
  explicit StandardOutputBuffer(int descriptor = 1);
  StandardOutputBuffer(const StandardOutputBuffer&) = delete;
  StandardOutputBuffer& operator=(const StandardOutputBuffer&) = delete;

  // Writes out what is buffered and closes the descriptor; the reason of the
  // first failure of any write or of the close, or "" when all went out.
  std::string close();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool writeBuffer();

  int descriptor_;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace deckslab

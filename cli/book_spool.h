#pragma once
// What deckslab-report prints while a book is asked for: on its way to
// standard output as it is written, and kept in an unnamed temporary file for
// the book, which is laid out from that file once the run has succeeded. So
// a batch streams its rows with --pdf as without it, and neither the printed
// text nor its pages are held in memory however many rows it has: the book
// reads the file a piece at a time.

#include <cstdio>
#include <ostream>
#include <streambuf>
#include <cstddef>

namespace deckslab {

// The printed text as the book reads it: the first `size` bytes of the open
// file `descriptor`.
struct PrintedText {
  int descriptor = -1;
  std::size_t size = 0;
};

class BookSpool {
 public:
  // Throws deckslab::Error (ErrorKind::Output) when no temporary file can be made.
  explicit BookSpool(std::ostream& out);
  ~BookSpool();
  BookSpool(const BookSpool&) = delete;
  BookSpool& operator=(const BookSpool&) = delete;

  // Writes to `out` and to the file.
  std::ostream& stream() { return stream_; }

  // Everything written so far, in the file; valid until the spool is
  // destroyed. Throws deckslab::Error (ErrorKind::Output) with the reason
  // when the file could not keep all of it.
  PrintedText text();

 private:
  class Tee final : public std::streambuf {
   public:
    Tee(std::streambuf& out, std::FILE* file) : out_(out), file_(file) {}
    int error() const { return error_; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

   private:
    std::streambuf& out_;
    std::FILE* file_;
    int error_ = 0;  // the first failure to keep the text in the file
  };

  std::FILE* file_;
  Tee tee_;
  std::ostream stream_;
};

}  // namespace deckslab

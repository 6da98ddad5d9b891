#pragma once
// The errors a calculation run or a table load can end with. Each carries the
// exact text the error box shows (before the box's own closing full stop), so
// every host -- window, command line, tests -- reports the same words.

#include <stdexcept>
#include <string>
#include <string_view>

namespace deckslab {

enum class ErrorKind {
  Convert,     // a text is not a number
  ZeroDivide,  // a non-zero number divided by zero
  InvalidOp,   // 0/0, square root of a negative number
  Overflow,    // a result, or a stored value, beyond the double range
  FileOpen,    // the profile table file cannot be opened
  Output,      // a book or a text cannot be written to its file or printer
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind), message_(message) {}
  ErrorKind kind() const { return kind_; }
  // The whole message. what() stops at a NUL byte, which a pasted field
  // text can hold; the message quotes the text whole.
  const std::string& message() const { return message_; }

 private:
  ErrorKind kind_;
  std::string message_;
};

// "'<text>' is not a valid floating point value", quoting the whole text.
[[noreturn]] void throwConvertError(std::string_view text);
[[noreturn]] void throwZeroDivide();
[[noreturn]] void throwInvalidOp();
[[noreturn]] void throwOverflow();

// Inside a catch block: the message of the exception being handled -- an
// Error's whole message, another exception's what(), or "Unexpected error".
// Every host that must not let an exception escape reports through it.
std::string currentErrorMessage();

// The text an error box shows for a message: a full stop is appended when the
// message is not empty and its last byte's code is above that of ".". Every
// letter, digit and non-ASCII character qualifies; blank, "!", ",", "-", "."
// and the other ASCII characters below "." do not.
std::string errorBoxText(std::string_view message);

}  // namespace deckslab

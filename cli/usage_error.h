#pragma once
// A malformed command line: deckslab-report prints the message and its usage
// and exits with status 2.

#include <string>
#include <utility>

namespace deckslab {

class UsageError {
 public:
  explicit UsageError(std::string message) : message(std::move(message)) {}
  std::string message;
};

}  // namespace deckslab

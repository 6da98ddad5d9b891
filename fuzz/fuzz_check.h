#pragma once
// A failed expectation in a fuzz target: print what was expected and abort,
// which libFuzzer reports as a crash and saves the input for.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace deckslab::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* condition, const std::string& detail) {
  std::fprintf(stderr, "\n%s:%d: expectation failed: %s\n%s\n", file, line, condition, detail.c_str());
  std::abort();
}

// Shows a text with its bytes escaped, for the failure messages.
inline std::string escaped(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    }
  }
  return out + "\"";
}

}  // namespace deckslab::fuzz

#define FUZZ_CHECK(condition, detail)                                                          \
  do {                                                                                         \
    if (!(condition)) ::deckslab::fuzz::fail(__FILE__, __LINE__, #condition, std::string(detail)); \
  } while (0)

// Arbitrary bytes as an inputs file. The parser either refuses the file with
// a message naming it and a line that exists, or returns what it read; what
// it read, written back, parses as the same inputs, unless a value holds a
// carriage return, which the writer refuses to write.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "inputs_file.h"

namespace {

using deckslab::fuzz::escaped;
using deckslab::inputs::InputsFile;
using deckslab::inputs::InputsFileError;

std::size_t lineCount(std::string_view text) {
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputsFile file;
  try {
    file = deckslab::inputs::parseInputsFile(text, "f");
  } catch (const InputsFileError& e) {
    const std::string message = e.what();
    FUZZ_CHECK(message.starts_with("f, line "), escaped(text) + " -> " + escaped(message));
    const std::size_t line = std::stoul(message.substr(8));
    FUZZ_CHECK(line >= 1 && line <= lineCount(text), escaped(text) + " -> " + escaped(message));
    return 0;
  }
  std::string written;
  try {
    written = deckslab::inputs::inputsFileText(file);
  } catch (const InputsFileError&) {
    return 0;  // a value with a carriage return
  }
  FUZZ_CHECK(deckslab::inputs::parseInputsFile(written, "f") == file, escaped(text) + " -> " + escaped(written));
  return 0;
}

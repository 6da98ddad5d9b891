// Arbitrary bytes as an inputs file, read from a file on disk through the
// bounded reader. The parser either refuses the file with a message naming
// it and a line that exists and holding no control byte raw, or returns what
// it read; what it read holds no control byte but the tab, so the writer
// always writes it, and written back it parses as the same inputs.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "inputs/inputs_file.h"

namespace {

using deckslab::fuzz::escaped;
using deckslab::inputs::InputsFile;
using deckslab::inputs::InputsFileError;

// One file per process, rewritten for each input.
const std::string& scratchFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("fuzz_inputs_file_" + std::to_string(getpid()) + ".deckslab")).string();
  return path;
}

bool holdsRawControl(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

std::size_t lineCount(std::string_view text) {
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string& path = scratchFile();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    FUZZ_CHECK(out.good(), "cannot write " + path);
  }
  const std::string name = path;
  InputsFile file;
  try {
    file = deckslab::inputs::readInputsFile(path);
  } catch (const InputsFileError& e) {
    const std::string message = e.what();
    const std::string prefix = "输入文件“" + name + "”第 ";
    FUZZ_CHECK(message.starts_with(prefix), escaped(text) + " -> " + escaped(message));
    FUZZ_CHECK(!holdsRawControl(message), escaped(text) + " -> " + escaped(message));
    const std::size_t line = std::stoul(message.substr(prefix.size()));
    FUZZ_CHECK(line >= 1 && line <= lineCount(text), escaped(text) + " -> " + escaped(message));
    return 0;
  }
  FUZZ_CHECK(deckslab::inputs::parseInputsFile(text, name) == file, escaped(text));
  const std::string written = deckslab::inputs::inputsFileText(file);  // throws for nothing the reader took
  FUZZ_CHECK(deckslab::inputs::parseInputsFile(written, "f") == file, escaped(text) + " -> " + escaped(written));
  return 0;
}

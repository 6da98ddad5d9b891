#include "cli/book_loader.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>

#include "document/book_module.h"  // document/: the module's entry point, plain C++
#include "numeric/errors.h"

namespace deckslab {
namespace {

[[noreturn]] void throwUnavailable(std::string_view what, const std::string& reason) {
  throw Error(ErrorKind::Output, std::string(what) + " is not available: " + reason);
}

// By full path: a search along the program's run path would not work under
// AddressSanitizer, whose dlopen searches as its own library.
// The module's entry point `symbol`; `what` names it in an error.
void* loadEntry(const char* moduleName, const char* installFolder, const char* symbol, std::string_view what) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error) throwUnavailable(what, "the program's folder is unknown (" + error.message() + ")");
  for (const fs::path& module : {programFolder / moduleName, programFolder / installFolder / moduleName}) {
    if (!fs::exists(module, error)) continue;
    // Never unloaded: Qt's libraries do not support it.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = handle ? dlsym(handle, symbol) : nullptr;
    if (!entry) throwUnavailable(what, dlerror());
    return entry;
  }
  throwUnavailable(what, std::string(moduleName) + " is neither beside the program nor in " +
                   (programFolder / installFolder).lexically_normal().string());
}

}  // namespace

BookWriter bookWriterFromModule(const char* moduleName, const char* installFolder) {
  return [=](const files::FileSink& file, const PrintedText& printed, std::string_view inputs, char decimalSeparator) {
    auto* write = reinterpret_cast<DeckslabWritePdfBook*>(
        loadEntry(moduleName, installFolder, kWritePdfBookSymbol, "PDF output"));
    const auto toFile = [](void* context, const char* bytes, std::size_t size) {
      return (*static_cast<const files::FileSink*>(context))({bytes, size}) ? 0 : 1;
    };
    std::array<char, 4096> reason{};
    if (write(toFile, const_cast<files::FileSink*>(&file), printed.descriptor, printed.size, inputs.data(),
              inputs.size(), decimalSeparator, reason.data(), reason.size()) != 0)
      throw Error(ErrorKind::Output, reason.data());
  };
}

}  // namespace deckslab

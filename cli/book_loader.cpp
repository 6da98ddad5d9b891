#include "book_loader.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>

#include "book_module.h"  // document/: the module's entry point, plain C++
#include "errors.h"

namespace deckslab {
namespace {

[[noreturn]] void throwUnavailable(const std::string& reason) {
  throw Error(ErrorKind::Output, "PDF output is not available: " + reason);
}

// By full path: a search along the program's run path would not work under
// AddressSanitizer, whose dlopen searches as its own library.
DeckslabWritePdfBook* loadWriter(const char* moduleName, const char* installFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error) throwUnavailable("the program's folder is unknown (" + error.message() + ")");
  for (const fs::path& module : {programFolder / moduleName, programFolder / installFolder / moduleName}) {
    if (!fs::exists(module, error)) continue;
    // Never unloaded: Qt's libraries do not support it.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = handle ? dlsym(handle, kWritePdfBookSymbol) : nullptr;
    if (!entry) throwUnavailable(dlerror());
    return reinterpret_cast<DeckslabWritePdfBook*>(entry);
  }
  throwUnavailable(std::string(moduleName) + " is neither beside the program nor in " +
                   (programFolder / installFolder).lexically_normal().string());
}

}  // namespace

BookWriter bookWriterFromModule(const char* moduleName, const char* installFolder) {
  return [moduleName, installFolder](const std::string& path, std::string_view text) {
    DeckslabWritePdfBook* write = loadWriter(moduleName, installFolder);
    std::array<char, 4096> reason{};
    if (write(path.c_str(), text.data(), text.size(), reason.data(), reason.size()) != 0)
      throw Error(ErrorKind::Output, reason.data());
  };
}

}  // namespace deckslab

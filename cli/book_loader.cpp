#include "book_loader.h"

#include <dlfcn.h>

#include <array>

#include "book_module.h"  // document/: the module's entry point, plain C++
#include "errors.h"

namespace deckslab {

BookWriter bookWriterFromModule(const char* moduleName) {
  return [moduleName](const std::string& path, std::string_view text) {
    // Never unloaded: Qt's libraries do not support it.
    void* module = dlopen(moduleName, RTLD_NOW | RTLD_LOCAL);
    auto* write = module ? reinterpret_cast<DeckslabWritePdfBook*>(dlsym(module, kWritePdfBookSymbol)) : nullptr;
    if (!write) throw Error(ErrorKind::Output, std::string("PDF output is not available: ") + dlerror());
    std::array<char, 4096> reason{};
    if (write(path.c_str(), text.data(), text.size(), reason.data(), reason.size()) != 0)
      throw Error(ErrorKind::Output, reason.data());
  };
}

}  // namespace deckslab

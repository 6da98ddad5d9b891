#pragma once
// The book writer of the native deckslab-report: the document unit's module
// (document/book_module.h), loaded on the first book asked for. POSIX only;
// a build without the module (no Qt) leaves this file out.

#include "report_command.h"

namespace deckslab {

// A writer that loads `moduleName` (looked up along the program's run path,
// where the build and the installation put the module) when called. A module
// that cannot be loaded is an error with the loader's reason.
BookWriter bookWriterFromModule(const char* moduleName);

}  // namespace deckslab

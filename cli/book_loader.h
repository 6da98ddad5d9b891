#pragma once
// The book writer of the native deckslab-report: the document unit's module
// (document/book_module.h), loaded on the first book asked for. Linux only
// (/proc/self/exe, dlopen); a build without the module (no Qt) leaves this
// file out.

#include "cli/report_command.h"

namespace deckslab {

// A writer that loads the module file `moduleName` when called, from beside
// the running program (the build tree) or from `installFolder`, relative to
// the program's folder (an installation, e.g. "../lib/deckslab"). A module
// that cannot be found or loaded is an error with the reason.
BookWriter bookWriterFromModule(const char* moduleName, const char* installFolder);

}  // namespace deckslab

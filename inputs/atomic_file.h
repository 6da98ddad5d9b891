#pragma once
// Writing a small file so that it is never found half-written, in standard
// C++ and POSIX (the command line has no Qt): the content goes to a
// temporary file beside the target, every write, the flush to disk and the
// close are checked, and only then is it renamed over the target. Any
// failure removes the temporary file and leaves an earlier file byte for
// byte. A target that exists and is not a regular file (a device, a FIFO, a
// folder) is never replaced; a symbolic link stays and its target is
// written. A new file gets the usual permissions (0666 less the umask), a
// replaced one keeps its own.

#include <string>
#include <string_view>

namespace deckslab::inputs {

// Throws deckslab::Error(Output) "Cannot write file "<path>". <reason>."
void writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace deckslab::inputs

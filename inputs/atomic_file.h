#pragma once
// Writing a file so that it is never found half-written, in standard C++ and
// POSIX (the command line has no Qt; the book's writer, document/safe_file.h,
// is built on this one): the content goes to a temporary file beside the
// target, every write checked, then flushed and synced to the disk and
// closed, and only then renamed over the target. A full disk, an unwritable
// folder or a failure half-way leaves an earlier file of that name byte for
// byte as it was, and no temporary file behind.
//
// Only a regular file is ever replaced. A target that exists as anything else
// -- a device (/dev/full), a FIFO, a socket, a folder -- or that is one of the
// process's open files by way of /proc (/dev/stdout, /dev/fd/1, which lead to
// whatever standard output happens to be) is refused and left alone. A
// symbolic link to a regular file stays a link: the file it leads to is
// replaced. A new file gets the usual permissions (0666 less the umask), a
// replaced one keeps its own.
//
// Errors are deckslab::Error(Output) with a message in Chinese naming the
// path and the reason: "无法写入文件“<path>”：磁盘空间不足" for a full disk, the
// system's own words for any other failure, or what the target is when it is
// no regular file.

#include <functional>
#include <string>
#include <string_view>

namespace deckslab::inputs {

// Where the content goes, piece by piece; false once the file has failed
// (every later piece is dropped, and the failure is reported at the end).
using FileSink = std::function<bool(std::string_view bytes)>;

// Calls `write` with the sink of a temporary file, then puts the file in
// place. Whatever `write` throws passes through, the target untouched.
void writeFileAtomically(const std::string& path, const std::function<void(const FileSink& sink)>& write);
// The same for content at hand.
void writeFileAtomically(const std::string& path, std::string_view content);

// Writes all of `bytes` to the open file `descriptor`, again after an
// interruption; 0, or the error number of the failure.
int writeAll(int descriptor, std::string_view bytes);

}  // namespace deckslab::inputs

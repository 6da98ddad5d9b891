#pragma once
// Writing a file so that it is never found half-written: the content goes to
// a temporary file beside the target, every write checked, then flushed and
// synced to the disk and closed, and only then renamed over the target. A full
// disk, an unwritable folder or a failure half-way leaves an earlier file of
// that name byte for byte as it was.
//
// Only a regular file is ever replaced. A target that exists as anything else
// -- a device (/dev/full), a FIFO, a socket, a folder -- or that is one of the
// process's open files by way of /proc (/dev/stdout, /dev/fd/1, which lead to
// whatever standard output happens to be) is refused and left alone. A
// symbolic link to a regular file stays a link: the file it leads to is
// replaced.
//
// QSaveFile does most of this, but in Qt 6.4 the final flush inside its
// commit() can fail unreported, and it renames over whatever the path names.

#include <QString>

#include <functional>

class QIODevice;

namespace deckslab::document {

// Calls `write` with the temporary file open for writing, then puts it in
// place. Throws deckslab::Error (ErrorKind::Output) when the file cannot be
// created, written or put in place, with a message in Chinese naming the path
// and the reason: "磁盘空间不足" for a full disk, the system's own words for
// any other failure, or what the target is when it is no regular file.
// Whatever `write` throws passes through; the target stays untouched either
// way, and no temporary file is left behind.
void writeFileSafely(const QString& path, const std::function<void(QIODevice& file)>& write);

}  // namespace deckslab::document

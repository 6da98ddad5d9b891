#pragma once
// Writing a file so that it is never found half-written: the content goes to
// a temporary file beside the target, which replaces the target only once it
// is complete. A full disk, an unwritable folder or a failure half-way leaves
// an earlier file of that name exactly as it was.

#include <QString>

#include <functional>

class QIODevice;

namespace deckslab::document {

// Calls `write` with the temporary file open for writing, then puts it in
// place. Throws deckslab::Error (ErrorKind::Output) with the reason when the
// file cannot be created, written or put in place; whatever `write` throws
// passes through, and the target stays untouched either way.
void writeFileSafely(const QString& path, const std::function<void(QIODevice& file)>& write);

}  // namespace deckslab::document

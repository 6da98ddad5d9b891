#pragma once
// The book's way to a file: a Qt device in front of the safe writer of
// inputs/atomic_file.h, which says what is checked and what is refused.

#include <QString>

#include <functional>

class QIODevice;

namespace deckslab::document {

// Calls `write` with a device onto the temporary file, then puts the file in
// place. Throws deckslab::Error (ErrorKind::Output) as writeFileAtomically
// does; whatever `write` throws passes through, the target untouched.
void writeFileSafely(const QString& path, const std::function<void(QIODevice& file)>& write);

}  // namespace deckslab::document

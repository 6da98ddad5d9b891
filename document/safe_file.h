#pragma once
// The book's way to a file: a Qt device in front of the safe writer of
// files/atomic_file.h, which says what is checked and what is refused.

#include <QString>

#include <functional>

#include "files/atomic_file.h"

class QIODevice;

namespace deckslab::document {

// Calls `write` with a device onto the temporary file, then puts the file in
// place. Throws deckslab::Error (ErrorKind::Output) as writeFileAtomically
// does; whatever `write` throws passes through, the target untouched.
// The path goes to the system as the bytes it came from (QFile::encodeName),
// so a name in any encoding is kept exactly.
void writeFileSafely(const QString& path, const std::function<void(QIODevice& file)>& write);

// Calls `write` with a device in front of `sink`: for a file that someone
// else opened and puts in place (the command line's staged files).
void writeToSink(const files::FileSink& sink, const std::function<void(QIODevice& file)>& write);

}  // namespace deckslab::document

#include "safe_file.h"

#include <QSaveFile>

#include "errors.h"

namespace deckslab::document {
namespace {

[[noreturn]] void throwWriteError(const QString& path, const QString& reason) {
  throw Error(ErrorKind::Output, "Cannot write file \"" + path.toStdString() + "\". " + reason.toStdString());
}

}  // namespace

void writeFileSafely(const QString& path, const std::function<void(QIODevice& file)>& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throwWriteError(path, file.errorString());
  write(file);  // on a throw the temporary file is removed with `file`
  // A failed write (a full disk) is remembered by the file and fails the
  // commit, which then removes the temporary file.
  if (!file.commit()) throwWriteError(path, file.errorString());
}

}  // namespace deckslab::document

#include "headless_book.h"

#include "book.h"
#include "pdf_book.h"

namespace deckslab::document {
namespace {

// Starting up without a desktop session, Qt warns about what a session would
// have provided (XDG_RUNTIME_DIR); none of it concerns a command that writes
// a file, and its standard error is for the command's own messages.
void dropStartUpNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void HeadlessBookWriter::operator()(const std::string& path, std::string_view printedText) {
  if (!QGuiApplication::instance()) {
    const QtMessageHandler previous = qInstallMessageHandler(dropStartUpNotes);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    qInstallMessageHandler(previous);
  }
  writePdfBook(QString::fromStdString(path), linesOf(printedText));
}

}  // namespace deckslab::document

#include "document/headless_book.h"

#include <QGuiApplication>

#include <cstdio>
#include <optional>

#include "document/book.h"
#include "inputs/front_page.h"
#include "document/pdf_book.h"
#include "document/safe_file.h"

namespace deckslab::document {
namespace {

// Starting up without a desktop session, Qt warns about what a session would
// have provided (XDG_RUNTIME_DIR); none of it concerns a command that writes
// a file, and its standard error is for the command's own messages.
void dropStartUpNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void writeHeadlessPdfBook(const files::FileSink& file, const BookLines& printedText, std::string_view inputs,
                          char decimalSeparator) {
  // The application sees no option of the command, which Qt could take for
  // its own (-title, -style): only a name and the platform.
  char name[] = "deckslab-report", platformOption[] = "-platform", offscreen[] = "offscreen";
  char* argv[] = {name, platformOption, offscreen, nullptr};
  int argc = 3;
  std::optional<QGuiApplication> application;
  if (!QGuiApplication::instance()) {
    const QtMessageHandler previous = qInstallMessageHandler(dropStartUpNotes);
    application.emplace(argc, argv);
    qInstallMessageHandler(previous);
  }
  std::optional<inputs::FrontPage> front;
  if (!inputs.empty()) front = inputs::makeFrontPage(inputs::parseInputsFile(inputs, "inputs"), decimalSeparator);
  writeToSink(file, [&](QIODevice& device) {
    writePdfBook(device, printedText, QDateTime::currentDateTime(), front ? &*front : nullptr);
  });
}

}  // namespace deckslab::document

#include "error_display.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

#include <exception>

#include "errors.h"

namespace deckslab::app {
namespace {

// Modal for the whole application: the window takes no input until OK.
void showErrorBox(const QString& boxText) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf16(kApplicationTitle), boxText, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

ErrorDisplay& currentDisplay() {
  static ErrorDisplay display = showErrorBox;
  return display;
}

}  // namespace

ErrorDisplay setErrorDisplay(ErrorDisplay display) {
  if (!display) display = showErrorBox;
  return std::exchange(currentDisplay(), std::move(display));
}

void showError(std::string_view message) {
  const QString boxText = QString::fromStdString(errorBoxText(message));
  try {
    currentDisplay()(boxText);
  } catch (...) {
    // The display itself failed (out of memory, say): the message must still
    // not be lost, and nothing may escape into Qt.
    qCritical().noquote() << boxText;
  }
}

void runHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    showError(currentErrorMessage());
  }
}

}  // namespace deckslab::app

#include "error_display.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

#include <exception>

#include "errors.h"

namespace deckslab::app {
namespace {

// Modal for the whole application: the window takes no input until OK. The
// box sizes itself to the wrapped text.
void showErrorBox(const QString& boxText) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf16(kApplicationTitle), wrappableText(boxText),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

ErrorDisplay& currentDisplay() {
  static ErrorDisplay display = showErrorBox;
  return display;
}

void showInformationBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

InformationDisplay& currentInformationDisplay() {
  static InformationDisplay display = showInformationBox;
  return display;
}

}  // namespace

QString wrappableText(const QString& text) {
  constexpr int kLongestRun = 20;
  constexpr QChar kZeroWidthSpace(0x200B);
  QString wrappable;
  wrappable.reserve(text.size() + text.size() / kLongestRun);
  int run = 0;
  for (const QChar c : text) {
    wrappable += c;
    run = c.isSpace() ? 0 : run + 1;
    if (run >= kLongestRun && !c.isHighSurrogate()) {
      wrappable += kZeroWidthSpace;
      run = 0;
    }
  }
  return wrappable;
}

InformationDisplay setInformationDisplay(InformationDisplay display) {
  if (!display) display = showInformationBox;
  return std::exchange(currentInformationDisplay(), std::move(display));
}

void showInformation(const QString& title, const QString& text) { currentInformationDisplay()(title, text); }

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

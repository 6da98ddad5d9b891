#pragma once
// The error display replaced by a recorder: while an ErrorRecorder lives,
// every error box text goes to the end of the list it was given instead of
// into a modal box, and the display it replaced comes back with it.

#include <QString>
#include <QStringList>

#include <utility>

#include "desktop/error_display.h"

class ErrorRecorder {
 public:
  explicit ErrorRecorder(QStringList& texts)
      : previous_(deckslab::desktop::setErrorDisplay([&texts](const QString& text) { texts.append(text); })) {}
  ~ErrorRecorder() { deckslab::desktop::setErrorDisplay(std::move(previous_)); }
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

 private:
  deckslab::desktop::ErrorDisplay previous_;
};

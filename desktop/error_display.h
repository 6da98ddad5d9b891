#pragma once
// The application's one error display.
//
// Every window handler runs through runHandler(), usually by way of
// connectHandler(): the handler's exception is caught inside the slot, so none
// ever crosses Qt's event dispatch (Qt does not support exceptions unwinding
// through it), and the user sees it in one modal box. The rest of the failed
// handler does not run; whatever it changed before the throw stays changed.

#include <QObject>
#include <QString>

#include <functional>
#include <string_view>
#include <utility>

namespace deckslab::desktop {

// Caption of every error box (and the name the program goes by).
inline constexpr char16_t kApplicationTitle[] = u"组合楼板(Korvax)";

// Receives the box text: the error's message with the closing full stop rule
// of errorBoxText() applied.
using ErrorDisplay = std::function<void(const QString& boxText)>;

// Replaces the display and returns the previous one; an empty function puts
// the standard box back. Tests install a display that records the texts
// instead of blocking on a modal box.
ErrorDisplay setErrorDisplay(ErrorDisplay display);

// The box's text with a place to break after every 20 characters of a run
// that has none (a zero-width space): a label wraps only at such places, and
// a long field text quoted whole would otherwise run past the box and be cut.
QString wrappableText(const QString& text);

// Shows a UTF-8 message on the current display.
void showError(std::string_view message);

// A message that is not an error (the input notices, a note on an opened
// file): `title` and the text, shown in an information box, or recorded by a
// test's display.
using InformationDisplay = std::function<void(const QString& title, const QString& text)>;
InformationDisplay setInformationDisplay(InformationDisplay display);
void showInformation(const QString& title, const QString& text);

// Runs the handler; an exception leaving it is shown and goes no further.
void runHandler(const std::function<void()>& handler);

// Connects a signal to a handler taking no arguments, through runHandler.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, QObject* context, Handler handler) {
  return QObject::connect(sender, signal, context,
                          [handler = std::move(handler)] { runHandler(handler); });
}

}  // namespace deckslab::desktop

/*
 * One opener lives in a function-local static, which openUrl calls and setUrlOpener swaps out.
 */
#include "desktop/url_opener.h"

#include <QDesktopServices>

#include <utility>

namespace deckslab::desktop {
namespace {

void openWithDesktop(const QUrl& url) { QDesktopServices::openUrl(url); }

UrlOpener& currentOpener() {
  static UrlOpener opener = openWithDesktop;
  return opener;
}

}  // namespace

UrlOpener setUrlOpener(UrlOpener opener) {
  // Calling an empty std::function would throw std::bad_function_call in openUrl.
  if (!opener) opener = openWithDesktop;
  return std::exchange(currentOpener(), std::move(opener));
}

void openUrl(const QUrl& url) { currentOpener()(url); }

}  // namespace deckslab::desktop

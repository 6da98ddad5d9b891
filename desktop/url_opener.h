#pragma once
// Opening a web address with the desktop's default handler, behind a seam so
// that tests can see the address without a browser starting.

#include <QUrl>

#include <functional>

namespace deckslab::desktop {

using UrlOpener = std::function<void(const QUrl&)>;

// Replaces the opener and returns the previous one; an empty function puts
// QDesktopServices::openUrl back.
UrlOpener setUrlOpener(UrlOpener opener);

// Asks the current opener to open the address. Whether it could is not
// reported: the window shows nothing either way.
void openUrl(const QUrl& url);

}  // namespace deckslab::desktop

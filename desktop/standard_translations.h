#pragma once
// Qt's own texts in the user's language: the report area's standard context
// menu (Undo, Copy, Select All...) and the buttons of the error box. The
// program's own texts are Chinese whatever the language; these follow it.

class QLocale;
class QTranslator;

namespace deckslab::desktop {

// Installs Qt's translation catalogue for `locale` (qtbase_<language>.qm from
// Qt's translations folder, on Debian the package qt6-translations-l10n)
// into the application. Returns the installed translator, owned by the
// application (deleting it uninstalls it), or nullptr when there is no
// catalogue for the locale, in which case Qt's texts stay English.
QTranslator* installQtTranslations(const QLocale& locale);

}  // namespace deckslab::desktop

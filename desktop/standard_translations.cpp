/*
 * Loads Qt's qtbase catalogue for a locale and installs it, returning the translator or nullptr on
 * failure.
 */
#include "desktop/standard_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace deckslab::desktop {

QTranslator* installQtTranslations(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  // Until release, the unique_ptr deletes a translator that failed to install.
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  return translator.release();  // now a child of the application
}

}  // namespace deckslab::desktop

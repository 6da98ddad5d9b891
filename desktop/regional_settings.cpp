/*
 * Reduces a locale's decimal point to one byte: a comma stays ',', and anything longer or outside
 * ASCII becomes '.'.
 */
#include "desktop/regional_settings.h"

#include <QLocale>

namespace deckslab::desktop {

char decimalSeparatorOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  if (point.size() == 1 && point.front().unicode() < 0x80) return static_cast<char>(point.front().unicode());
  return '.';
}

char regionalDecimalSeparator() { return decimalSeparatorOf(QLocale::system()); }

}  // namespace deckslab::desktop

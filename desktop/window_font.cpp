/*
 * Builds a new QFont on each call from an ordered family fallback list and a size of 11 pixels.
 */
#include "desktop/window_font.h"

#include <QStringList>

namespace deckslab::desktop {

QFont windowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei"),
                    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
  font.setPixelSize(11);
  return font;
}

}  // namespace deckslab::desktop

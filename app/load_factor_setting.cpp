#include "load_factor_setting.h"

#include <QSettings>

namespace deckslab::app {
namespace {

const QString kKey = QStringLiteral("loadFactors/gb55001");

QSettings userSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("deckslab"), QStringLiteral("deckslab"));
}

}  // namespace

bool currentCodeFactorsChosen() { return userSettings().value(kKey, false).toBool(); }

void chooseCurrentCodeFactors(bool chosen) { userSettings().setValue(kKey, chosen); }

LoadFactors chosenLoadFactors(char decimalSeparator) {
  return currentCodeFactorsChosen() ? currentCodeLoadFactors(decimalSeparator) : sheetLoadFactors();
}

}  // namespace deckslab::app

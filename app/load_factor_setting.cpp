#include "load_factor_setting.h"

#include <QSet>
#include <QSettings>

#include <optional>

#include "error_display.h"

namespace deckslab::app {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString kKey = u"loadFactors/gb55001"_s;
const QString kDefaultsApply = u"荷载分项系数取默认的 1.2/1.4"_s;

// A choice that could not be saved: it holds for the rest of this session.
std::optional<bool>& unsavedChoice() {
  static std::optional<bool> choice;
  return choice;
}

QSettings userSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, u"deckslab"_s, u"deckslab"_s);
}

// Each problem once a session: the setting is read before every run.
void reportOnce(const QString& problem) {
  static QSet<QString> reported;
  if (reported.contains(problem)) return;
  reported.insert(problem);
  showError(problem.toStdString());
}

// The stored choice: only the "true" and "false" this program writes count;
// anything else, or a file that cannot be read, is the default, said once.
bool storedChoice() {
  QSettings settings = userSettings();
  const QVariant value = settings.value(kKey);
  if (settings.status() != QSettings::NoError) {
    reportOnce(u"无法读取设置文件“%1”，%2"_s.arg(settings.fileName(), kDefaultsApply));
    return false;
  }
  if (!value.isValid() || value.toString() == u"false"_s) return false;
  if (value.toString() == u"true"_s) return true;
  reportOnce(u"设置文件“%1”中 %2 的值“%3”无效（应为 true 或 false），%4"_s.arg(settings.fileName(), kKey,
                                                                              value.toString(), kDefaultsApply));
  return false;
}

}  // namespace

bool currentCodeFactorsChosen() {
  const std::optional<bool> unsaved = unsavedChoice();
  return unsaved ? *unsaved : storedChoice();
}

void chooseCurrentCodeFactors(bool chosen) {
  QSettings settings = userSettings();
  settings.setValue(kKey, chosen);
  settings.sync();
  if (settings.status() == QSettings::NoError) {
    unsavedChoice().reset();
    return;
  }
  unsavedChoice() = chosen;
  showError((u"无法保存设置到“%1”：所选的荷载分项系数在本次运行中有效，下次启动时不会保留"_s.arg(settings.fileName()))
                .toStdString());
}

bool supplementaryChosen() { return userSettings().value(u"report/supplementary"_s).toString() == u"true"_s; }

void chooseSupplementary(bool chosen) {
  QSettings settings = userSettings();
  settings.setValue(u"report/supplementary"_s, chosen);
  settings.sync();
  if (settings.status() != QSettings::NoError)
    showError((u"无法保存设置到“%1”：补充验算的选择下次启动时不会保留"_s.arg(settings.fileName())).toStdString());
}

}  // namespace deckslab::app

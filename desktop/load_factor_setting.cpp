#include "desktop/load_factor_setting.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/error_display.h"
#include "files/input_file.h"
#include "numeric/plain_text.h"

namespace deckslab::desktop {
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

// Where QSettings keeps the file, found without opening it: a QSettings
// reads its file as it is made, so the path is asked of one for a name that
// has no file, in the same folder (which QSettings::setPath moves for tests).
QString settingsFilePath() {
  const QSettings probe(QSettings::IniFormat, QSettings::UserScope, u"deckslab"_s, u"deckslab-path"_s);
  return QFileInfo(probe.fileName()).dir().filePath(u"deckslab.ini"_s);
}

// The settings file as its bytes. QSettings is not let near a file that is
// no regular one (it would wait on a FIFO for ever) or that is larger than
// anything this program writes (it spends minutes on a value of megabytes).
struct SettingsText {
  QString path;
  std::string text;       // empty when there is no file
  QString problem;        // why the file cannot be read, in the user's words; empty when it can
};

SettingsText readSettings() {
  SettingsText read{settingsFilePath(), {}, {}};
  try {
    read.text = files::readInputFile(read.path.toStdString(), files::kMaxSettingsFileBytes, "设置文件");
  } catch (const files::InputFileError& e) {
    if (e.errorNumber() == ENOENT) return read;
    read.problem = e.errorNumber() != 0 ? u"无法读取设置文件“%1”，%2"_s.arg(read.path, kDefaultsApply)
                                        : u"无法读取设置文件“%1”：%2，%3"_s.arg(
                                              read.path, QString::fromStdString(e.reason()), kDefaultsApply);
  }
  return read;
}

// Saving goes through QSettings, which reads the file before it writes:
// only where there is no file or a regular one of a sane size.
bool settingsFileWritable() {
  std::error_code error;
  const std::filesystem::path path = settingsFilePath().toStdString();
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return true;
  return std::filesystem::is_regular_file(status) &&
         std::filesystem::file_size(path, error) <= files::kMaxSettingsFileBytes && !error;
}

// The value of `key` under `[section]` exactly as the file has it (blanks
// around it aside), or none. A choice counts only as the "true" or "false"
// QSettings writes for it; read through QSettings, "\"true\"" and
// "@Variant(...)" of a bool would count too.
std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key) {
  const auto trimmed = [](std::string_view t) {
    const std::size_t first = t.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return std::string_view{};
    return t.substr(first, t.find_last_not_of(" \t\r") - first + 1);
  };
  bool inSection = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.starts_with('[') && line.ends_with(']')) {
      inSection = line.substr(1, line.size() - 2) == section;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (inSection && eq != std::string_view::npos && trimmed(line.substr(0, eq)) == key)
      return std::string(trimmed(line.substr(eq + 1)));
  }
  return std::nullopt;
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
  const SettingsText settings = readSettings();
  if (!settings.problem.isEmpty()) {
    reportOnce(settings.problem);
    return false;
  }
  const std::optional<std::string> value = iniValue(settings.text, "loadFactors", "gb55001");
  if (!value || *value == "false") return false;
  if (*value == "true") return true;
  reportOnce(u"设置文件“%1”中 %2 的值“%3”无效（应为 true 或 false），%4"_s.arg(
      settings.path, kKey, QString::fromStdString(visibleText(*value)), kDefaultsApply));
  return false;
}

}  // namespace

bool currentCodeFactorsChosen() {
  const std::optional<bool> unsaved = unsavedChoice();
  return unsaved ? *unsaved : storedChoice();
}

// Saves `value` under `key`; false when it could not be.
bool save(const QString& key, bool value) {
  if (!settingsFileWritable()) return false;
  QSettings settings = userSettings();
  settings.setValue(key, value);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

void chooseCurrentCodeFactors(bool chosen) {
  if (save(kKey, chosen)) {
    unsavedChoice().reset();
    return;
  }
  unsavedChoice() = chosen;
  showError((u"无法保存设置到“%1”：所选的荷载分项系数在本次运行中有效，下次启动时不会保留"_s.arg(settingsFilePath()))
                .toStdString());
}

// A file that cannot be read is said by the load factors' reading, which
// every run does first.
bool supplementaryChosen() { return iniValue(readSettings().text, "report", "supplementary") == "true"; }

void chooseSupplementary(bool chosen) {
  if (!save(u"report/supplementary"_s, chosen))
    showError((u"无法保存设置到“%1”：补充验算的选择下次启动时不会保留"_s.arg(settingsFilePath())).toStdString());
}

}  // namespace deckslab::desktop

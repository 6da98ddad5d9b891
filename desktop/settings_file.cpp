#include "desktop/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "files/input_file.h"

namespace deckslab::desktop {
namespace {

using namespace Qt::Literals::StringLiterals;

// Where QSettings keeps the file, found without opening it: a QSettings
// reads its file as it is made, so the path is asked of one for a name that
// has no file, in the same folder (which QSettings::setPath moves for tests).
std::string settingsFilePath() {
  const QSettings probe(QSettings::IniFormat, QSettings::UserScope, u"deckslab"_s, u"deckslab-path"_s);
  return QFileInfo(probe.fileName()).dir().filePath(u"deckslab.ini"_s).toStdString();
}

// Saving goes through QSettings, which reads the file before it writes:
// only where there is no file or a regular one of a sane size.
bool settingsFileWritable(const std::string& file) {
  std::error_code error;
  const std::filesystem::path path = file;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return true;
  return std::filesystem::is_regular_file(status) &&
         std::filesystem::file_size(path, error) <= files::kMaxSettingsFileBytes && !error;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The value of `key` under `[section]` exactly as the file has it (blanks
// around it aside), or none.
std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key) {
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

}  // namespace

std::string SettingsFile::place() const { return "设置文件“" + settingsFilePath() + "”"; }

std::optional<std::string> SettingsFile::read(const std::string& name) const {
  const std::string path = settingsFilePath();
  std::string text;
  try {
    text = files::readInputFile(path, files::kMaxSettingsFileBytes, "设置文件");
  } catch (const files::InputFileError& e) {
    if (e.errorNumber() == ENOENT) return std::nullopt;
    if (e.errorNumber() != 0) throw window::SettingsStoreError("无法读取设置文件“" + path + "”");
    throw window::SettingsStoreError("无法读取设置文件“" + path + "”：" + e.reason());
  }
  const std::size_t slash = name.find('/');
  return iniValue(text, std::string_view(name).substr(0, slash), std::string_view(name).substr(slash + 1));
}

void SettingsFile::write(const std::string& name, const std::string& value) {
  const std::string path = settingsFilePath();
  if (settingsFileWritable(path)) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"deckslab"_s, u"deckslab"_s);
    settings.setValue(QString::fromStdString(name), QString::fromStdString(value));
    settings.sync();
    if (settings.status() == QSettings::NoError) return;
  }
  throw window::SettingsStoreError("无法保存设置到“" + path + "”");
}

}  // namespace deckslab::desktop

#pragma once
// The desktop's store of the choices kept between sessions
// (window/settings_store.h): QSettings's INI file, per user (on Linux
// $XDG_CONFIG_HOME/deckslab/deckslab.ini, ~/.config by default); tests move
// that place with QSettings::setPath. A name "section/key" is the key under
// [section], as QSettings writes it.
//
// The file is read by the program itself, and only when it is a regular
// file of at most 64 kB: QSettings never meets a FIFO (it would wait for
// ever) or a value of megabytes (it spends minutes on one). A value is read
// exactly as the file has it, blanks around it aside -- not as QSettings
// would read it, which takes "\"true\"" and "@Variant(...)" of a bool for
// true. Nothing is saved over such a file either.

#include <optional>
#include <string>

#include "window/settings_store.h"

namespace deckslab::desktop {

class SettingsFile final : public window::SettingsStore {
 public:
  std::string place() const override;  // 设置文件“…/deckslab.ini”
  std::optional<std::string> read(const std::string& name) const override;
  void write(const std::string& name, const std::string& value) override;
};

}  // namespace deckslab::desktop

#pragma once
// Where the window keeps the choices that outlast a session: each a named
// value, as bytes. The window logic decides what the bytes mean, which value
// counts and what a bad one gives; a face only stores them -- the desktop in
// its settings file, the page in the browser's storage.

#include <optional>
#include <stdexcept>
#include <string>

namespace deckslab::window {

// Why a store cannot be read or written, in the user's words, naming the
// store: "无法读取设置文件“~/.config/deckslab/deckslab.ini”：这是管道（FIFO），不是普通文件".
class SettingsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The store as a message names it before the name of a value in it:
  // 设置文件“~/.config/deckslab/deckslab.ini”.
  virtual std::string place() const = 0;
  // The bytes kept under `name` ("loadFactors/gb55001"), exactly; none when
  // nothing is. Throws SettingsStoreError when the store cannot be read.
  virtual std::optional<std::string> read(const std::string& name) const = 0;
  // Keeps `value` under `name` for later sessions. Throws SettingsStoreError
  // when it cannot be kept.
  virtual void write(const std::string& name, const std::string& value) = 0;
};

}  // namespace deckslab::window

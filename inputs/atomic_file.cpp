#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "errors.h"

namespace deckslab::inputs {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
  throw Error(ErrorKind::Output, "Cannot write file \"" + path + "\". " + reason + ".");
}

[[noreturn]] void failWithErrno(const std::string& path) { fail(path, std::strerror(errno)); }

// The file to replace: the path itself, or where a symbolic link leads.
std::string targetOf(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) failWithErrno(path);
  return resolved;
}

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void writeAll(int fd, std::string_view content, const std::string& path) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) failWithErrno(path);
    content.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Removes the temporary file unless it was put in place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : name_(target + ".XXXXXX") {
    std::vector<char> pattern(name_.begin(), name_.end());
    pattern.push_back('\0');
    fd_ = mkstemp(pattern.data());
    name_ = pattern.data();
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_) unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // Closes it; false (errno set) when the close fails.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void placed() { placed_ = true; }

 private:
  std::string name_;
  int fd_ = -1;
  bool placed_ = false;
};

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view content) {
  const std::string target = targetOf(path);
  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) fail(path, "It is not a regular file, so it is not replaced");
  TemporaryFile temporary(target);
  if (!temporary.isOpen()) failWithErrno(path);
  const mode_t mode = exists ? existing.st_mode & 07777 : newFileMode();
  if (fchmod(temporary.fd(), mode) != 0) failWithErrno(path);
  writeAll(temporary.fd(), content, path);
  if (fsync(temporary.fd()) != 0) failWithErrno(path);
  if (!temporary.close()) failWithErrno(path);
  if (rename(temporary.name().c_str(), target.c_str()) != 0) failWithErrno(path);
  temporary.placed();
}

}  // namespace deckslab::inputs

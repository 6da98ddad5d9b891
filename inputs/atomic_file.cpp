#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/statfs.h>)
#include <sys/statfs.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "errors.h"
#include "input_file.h"

namespace deckslab::inputs {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& shownPath, const std::string& reason) {
  throw Error(ErrorKind::Output, "无法写入文件“" + shownPath + "”：" + reason);
}

// A full disk in the words the people who meet it use; any other failure in
// the system's own words (in the user's language where the system has it).
[[noreturn]] void failWithSystemReason(const std::string& shownPath, int error) {
  fail(shownPath, error == ENOSPC ? std::string("磁盘空间不足") : std::strerror(error));
}

[[noreturn]] void refuse(const std::string& shownPath, const std::string& what) {
  fail(shownPath, what + "，不是普通文件，不会被替换");
}

// The links in /proc/<pid>/fd are a process's open files: standard output
// reaches them through /dev/stdout and /dev/fd/1. Replacing the file such a
// link leads to would throw away what the descriptor's file held.
bool isInProc(const fs::path& folder) {
#if __has_include(<sys/statfs.h>)
  constexpr long kProcFileSystem = 0x9fa0;  // PROC_SUPER_MAGIC
  struct statfs info {};
  return ::statfs(folder.c_str(), &info) == 0 && static_cast<long>(info.f_type) == kProcFileSystem;
#else
  return false;
#endif
}

struct Target {
  fs::path path;  // the regular file to replace, or the new file's name
  bool exists = false;
  mode_t mode = 0;  // an existing file's permissions, which the new one keeps
};

// Follows the path's symbolic links to the file to replace or create; refuses
// anything that is not a regular file.
Target resolveTarget(const std::string& shownPath) {
  std::error_code error;
  fs::path path = fs::absolute(shownPath, error);
  if (error) failWithSystemReason(shownPath, error.value());
  for (int links = 0; links < 40; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT) failWithSystemReason(shownPath, errno);
      return {path};  // a new file (mkstemp names a missing folder)
    }
    if (S_ISREG(status.st_mode)) return {path, true, static_cast<mode_t>(status.st_mode & 07777)};
    if (!S_ISLNK(status.st_mode)) refuse(shownPath, fileKindText(status.st_mode));
    if (isInProc(path.parent_path())) refuse(shownPath, "这是进程已打开的文件（例如标准输出）");
    const fs::path link = fs::read_symlink(path, error);
    if (error) failWithSystemReason(shownPath, error.value());
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  failWithSystemReason(shownPath, ELOOP);
}

// An empty file beside the target, under a name of its own; removed again
// unless it was renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(const fs::path& target, const std::string& shownPath) {
    name_ = target.parent_path().string();
    name_ += "/.";
    name_ += target.filename().string();
    name_ += ".XXXXXX";
    descriptor_ = ::mkstemp(name_.data());
    if (descriptor_ < 0) failWithSystemReason(shownPath, errno);
  }
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!renamed_) ::unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int descriptor() const { return descriptor_; }
  // Closes the file; the error number of a failed close, or 0.
  int close() {
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result == 0 ? 0 : errno;
  }
  // Renames the file to `target`; the error number of a failure, or 0.
  int renameTo(const fs::path& target) {
    if (::rename(name_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  std::string name_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

// The content's way to the file: pieces gather in a buffer that goes to the
// file with every write's result checked; the first failure is kept.
class CheckedWriter {
 public:
  explicit CheckedWriter(int descriptor) : descriptor_(descriptor) {}

  bool append(std::string_view bytes) {
    if (error_ != 0) return false;
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) writeBuffer();
    return error_ == 0;
  }

  // Writes out the buffer and syncs the file to the disk; the error number
  // of the first failure of any write or of the sync, or 0.
  int finish() {
    writeBuffer();
    if (error_ == 0 && ::fsync(descriptor_) != 0) error_ = errno;
    return error_;
  }

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  void writeBuffer() {
    if (error_ == 0) error_ = writeAll(descriptor_, buffer_);
    buffer_.clear();
  }

  int descriptor_;
  std::string buffer_;
  int error_ = 0;
};

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void writeFileAtomically(const std::string& path, const std::function<void(const FileSink& sink)>& write) {
  const Target target = resolveTarget(path);
  TemporaryFile temporary(target.path, path);
  if (::fchmod(temporary.descriptor(), target.exists ? target.mode : newFileMode()) != 0)
    failWithSystemReason(path, errno);
  CheckedWriter writer(temporary.descriptor());
  write([&writer](std::string_view bytes) { return writer.append(bytes); });  // a throw removes the file
  if (const int error = writer.finish()) failWithSystemReason(path, error);
  if (const int error = temporary.close()) failWithSystemReason(path, error);
  if (const int error = temporary.renameTo(target.path)) failWithSystemReason(path, error);
  // The rename itself is made lasting by syncing the folder. The file is in
  // place and complete by now, so a folder that cannot be synced (some file
  // systems refuse) is no reason to report a failure.
  const int folder = ::open(target.path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      return EIO;  // no progress and no reason: never wait for one
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

void writeFileAtomically(const std::string& path, std::string_view content) {
  writeFileAtomically(path, [content](const FileSink& sink) { sink(content); });
}

}  // namespace deckslab::inputs

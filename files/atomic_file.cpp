#include "files/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/statfs.h>)
#include <sys/statfs.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "numeric/errors.h"
#include "files/input_file.h"

namespace deckslab::files {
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

// The names of the temporary files of this process that a signal must
// remove, written before the handler can need them: a handler may only call
// async-signal-safe functions, so it walks this fixed table and unlinks.
// A slot is claimed, filled, then armed; disarmed before its file is renamed
// or removed.
struct PendingName {
  std::atomic<bool> claimed{false};
  std::atomic<bool> armed{false};
  char name[PATH_MAX];
};
constexpr std::size_t kPendingNames = 16;  // a run stages a handful of files
PendingName pendingNames[kPendingNames];
static_assert(std::atomic<bool>::is_always_lock_free);

PendingName* remember(const std::string& name) {
  if (name.size() >= PATH_MAX) return nullptr;
  for (PendingName& slot : pendingNames) {
    bool free = false;
    if (!slot.claimed.compare_exchange_strong(free, true)) continue;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.armed.store(true);
    return &slot;
  }
  return nullptr;  // more files at once than slots: these are not removed by a signal
}

void forget(PendingName* slot) {
  if (!slot) return;
  slot->armed.store(false);
  slot->claimed.store(false);
}

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Holds the cleaned signals back while a temporary file's name and its
// existence change together (made and remembered, renamed and forgotten), so
// a signal never falls between the two.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kCleanedSignals) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

extern "C" void removePendingAndStop(int signal) {
  for (PendingName& slot : pendingNames)
    if (slot.armed.load()) ::unlink(slot.name);
  // SA_RESETHAND has put the default action back; the signal raised again is
  // delivered when the handler returns, and ends the process as it would have.
  ::raise(signal);
}

// A longest name of 255 bytes (NAME_MAX on the file systems in use) less
// the dot before and ".XXXXXX" after.
constexpr std::size_t kTemporaryBaseBytes = 255 - 8;

// An empty file beside the target, under a name of its own; removed again
// unless it was renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(const fs::path& target, const std::string& shownPath) {
    name_ = target.parent_path().string();
    name_ += "/.";
    name_ += target.filename().string().substr(0, kTemporaryBaseBytes);
    name_ += ".XXXXXX";
    const SignalsHeld held;
    descriptor_ = ::mkstemp(name_.data());
    if (descriptor_ < 0) failWithSystemReason(shownPath, errno);
    pending_ = remember(name_);
  }
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (renamed_) return;
    const SignalsHeld held;
    ::unlink(name_.c_str());
    forget(pending_);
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
    const SignalsHeld held;
    if (::rename(name_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    forget(pending_);
    return 0;
  }

 private:
  std::string name_;
  int descriptor_ = -1;
  bool renamed_ = false;
  PendingName* pending_ = nullptr;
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

struct StagedFile::State {
  State(const std::string& shown) : shownPath(shown), target(resolveTarget(shown)), temporary(target.path, shown) {}

  std::string shownPath;
  Target target;
  TemporaryFile temporary;
  CheckedWriter writer{temporary.descriptor()};
  bool completed = false;
};

StagedFile::StagedFile(const std::string& path) : state_(std::make_unique<State>(path)) {
  if (::fchmod(state_->temporary.descriptor(), state_->target.exists ? state_->target.mode : newFileMode()) != 0)
    failWithSystemReason(path, errno);
  sink_ = [writer = &state_->writer](std::string_view bytes) { return writer->append(bytes); };
}

StagedFile::~StagedFile() = default;

void StagedFile::complete() {
  State& s = *state_;
  if (s.completed) return;
  if (const int error = s.writer.finish()) failWithSystemReason(s.shownPath, error);
  if (const int error = s.temporary.close()) failWithSystemReason(s.shownPath, error);
  s.completed = true;
}

void StagedFile::putInPlace() {
  complete();
  State& s = *state_;
  if (const int error = s.temporary.renameTo(s.target.path)) failWithSystemReason(s.shownPath, error);
  // The rename itself is made lasting by syncing the folder. The file is in
  // place and complete by now, so a folder that cannot be synced (some file
  // systems refuse) is no reason to report a failure.
  const int folder = ::open(s.target.path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void StagedFiles::commit() {
  for (const auto& file : files_) file->complete();
  for (const auto& file : files_) file->putInPlace();
  files_.clear();
}

void removeStagedFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = removePendingAndStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : kCleanedSignals) sigaddset(&action.sa_mask, signal);  // one cleaning at a time
  for (int signal : kCleanedSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;  // nohup, a shell's ignored SIGPIPE
    ::sigaction(signal, &action, nullptr);
  }
}

void writeFileAtomically(const std::string& path, const std::function<void(const FileSink& sink)>& write) {
  StagedFile file(path);
  write(file.sink());  // a throw removes the file
  file.putInPlace();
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

}  // namespace deckslab::files

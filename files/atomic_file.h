#pragma once
// Writing a file so that it is never found half-written, in standard C++ and
// POSIX (the command line has no Qt; the book's writer, document/safe_file.h,
// is built on this one): the content goes to a temporary file beside the
// target, every write checked, then flushed and synced to the disk and
// closed, and only then renamed over the target. A full disk, an unwritable
// folder or a failure half-way leaves an earlier file of that name byte for
// byte as it was, and no temporary file behind.
//
// Only a regular file is ever replaced. A target that exists as anything else
// -- a device (/dev/full), a FIFO, a socket, a folder -- or that is one of the
// process's open files by way of /proc (/dev/stdout, /dev/fd/1, which lead to
// whatever standard output happens to be) is refused and left alone. A
// symbolic link to a regular file stays a link: the file it leads to is
// replaced. A new file gets the usual permissions (0666 less the umask), a
// replaced one keeps its own.
//
// The temporary file is named after the target: ".NAME.XXXXXX" in the same
// folder, NAME cut to its first 247 bytes so that the temporary name fits
// wherever the target's name does (255 bytes). Names are bytes: no encoding
// is assumed or converted. A failed or interrupted write removes it; only a
// process killed outright (SIGKILL, a power cut) can leave one behind.
//
// Errors are deckslab::Error(Output) with a message in Chinese naming the
// path and the reason: "无法写入文件“<path>”：磁盘空间不足" for a full disk, the
// system's own words for any other failure, or what the target is when it is
// no regular file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace deckslab::files {

// Where the content goes, piece by piece; false once the file has failed
// (every later piece is dropped, and the failure is reported at the end).
using FileSink = std::function<bool(std::string_view bytes)>;

// Calls `write` with the sink of a temporary file, then puts the file in
// place. Whatever `write` throws passes through, the target untouched.
void writeFileAtomically(const std::string& path, const std::function<void(const FileSink& sink)>& write);
// The same for content at hand.
void writeFileAtomically(const std::string& path, std::string_view content);

// A file on its way to `path`: the content goes to a temporary file, which
// stays open until commit() renames it over the target. Destroyed without a
// commit -- a failed run, an exception -- it removes the temporary file and
// leaves the target as it was.
class StagedFile {
 public:
  // Checks the target and makes the temporary file. Throws deckslab::Error
  // (Output): a target that is no regular file, a folder that takes no file.
  explicit StagedFile(const std::string& path);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Where the content goes; valid as long as the file.
  const FileSink& sink() const { return sink_; }
  // Writes out what is buffered, syncs the file to the disk and closes it;
  // throws with the reason of the first failure of any write so far.
  void complete();
  // Renames the completed file over the target. Throws with the reason.
  void putInPlace();

 private:
  struct State;
  std::unique_ptr<State> state_;
  FileSink sink_;
};

// The files of one run: all are completed before the first is put in place,
// so a full disk or a failing write leaves every target as it was. (Between
// two renames nothing is written, only names change.)
class StagedFiles {
 public:
  StagedFile& add(const std::string& path) { return *files_.emplace_back(std::make_unique<StagedFile>(path)); }
  void commit();

 private:
  std::vector<std::unique_ptr<StagedFile>> files_;
};

// From now on SIGINT, SIGTERM, SIGHUP and SIGPIPE (those not ignored) remove
// every temporary file still staged, then end the process as the signal
// would have: the shell sees status 128+n. For a program, which owns its
// signals; the window leaves them to Qt.
void removeStagedFilesOnSignals();

// Writes all of `bytes` to the open file `descriptor`, again after an
// interruption; 0, or the error number of the failure.
int writeAll(int descriptor, std::string_view bytes);

}  // namespace deckslab::files

#pragma once
// The PDF book for a program without a window (deckslab-report --pdf).

#include <QGuiApplication>

#include <memory>
#include <string>
#include <string_view>

namespace deckslab::document {

// Writes the book of printed UTF-8 text (lines ended by "\n") as a PDF file.
// The Qt application that fonts and pictures need is created on the first
// call -- a run without a book never pays for it -- and lives as long as the
// writer. It always renders off-screen: the command shows nothing, so it
// neither needs a display nor fails for want of one, whatever QT_QPA_PLATFORM
// says.
class HeadlessBookWriter {
 public:
  // The application sees only the program name, never the command's
  // options, which Qt could otherwise take for its own (-title, -style).
  explicit HeadlessBookWriter(char* programName) : argv_{programName, platformOption_, offscreen_, nullptr} {}
  HeadlessBookWriter(const HeadlessBookWriter&) = delete;  // argv_ points into the object
  HeadlessBookWriter& operator=(const HeadlessBookWriter&) = delete;

  // Throws deckslab::Error (ErrorKind::Output) when the file cannot be written.
  void operator()(const std::string& path, std::string_view printedText);

 private:
  char platformOption_[10] = "-platform";
  char offscreen_[10] = "offscreen";
  int argc_ = 3;
  char* argv_[4];
  std::unique_ptr<QGuiApplication> application_;
};

}  // namespace deckslab::document

#pragma once
// A test's own working folder: a fresh temporary folder made the working
// directory, where the window reads SECTION.TXT and the tests keep their
// files; the previous working directory comes back, and the folder goes,
// with the object.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class WorkFolder {
 public:
  WorkFolder() : previous_(QDir::currentPath()), entered_(folder_.isValid() && QDir::setCurrent(folder_.path())) {}
  ~WorkFolder() { QDir::setCurrent(previous_); }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // False when the folder could not be made or entered.
  bool entered() const { return entered_; }
  QString path() const { return folder_.path(); }
  QString filePath(const QString& name) const { return folder_.filePath(name); }

 private:
  QTemporaryDir folder_;
  QString previous_;
  bool entered_;
};

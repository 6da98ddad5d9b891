#pragma once
// A file dialog replaced by a stand-in: while a FileDialogStandIn lives, every
// dialog of its kind (save or open) answers at once with the text its answer
// string holds at that moment -- empty for a cancelled dialog -- and, when
// given a list, appends the question it was asked. The dialog it replaced
// comes back with it.

#include <QList>
#include <QString>

#include <type_traits>
#include <utility>

#include "desktop/file_dialogs.h"

// One question of a file dialog; `place` is the path the save dialog
// suggests, or the folder the open dialog starts in.
struct FileQuestion {
  QString caption, place, filter;
};

enum class FileDialogKind { Save, Open };

class FileDialogStandIn {
 public:
  // `answer` and `questions` belong to the test and outlive the stand-in.
  FileDialogStandIn(FileDialogKind kind, const QString& answer, QList<FileQuestion>* questions = nullptr)
      : kind_(kind), previous_(set(kind, [&answer, questions](QWidget*, const QString& caption, const QString& place,
                                                               const QString& filter) {
          if (questions) questions->append({caption, place, filter});
          return answer;
        })) {}
  ~FileDialogStandIn() { set(kind_, std::move(previous_)); }
  FileDialogStandIn(const FileDialogStandIn&) = delete;
  FileDialogStandIn& operator=(const FileDialogStandIn&) = delete;

 private:
  using Chooser = deckslab::desktop::SaveFileChooser;
  static_assert(std::is_same_v<Chooser, deckslab::desktop::OpenFileChooser>, "both dialogs ask the same question");

  static Chooser set(FileDialogKind kind, Chooser chooser) {
    return kind == FileDialogKind::Save ? deckslab::desktop::setSaveFileChooser(std::move(chooser))
                                        : deckslab::desktop::setOpenFileChooser(std::move(chooser));
  }

  FileDialogKind kind_;
  Chooser previous_;
};

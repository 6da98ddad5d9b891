#include "desktop/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <utility>

namespace deckslab::desktop {
namespace {

// Icons and type names by kind alone. The standard provider asks the MIME
// database, which reads the start of every file listed to guess its type: a
// listing of /proc then blocks for good on /proc/kmsg.
class KindOnlyIconProvider final : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral(u"文件夹");
    return info.suffix().isEmpty() ? QStringLiteral(u"文件") : info.suffix().toUpper() + QStringLiteral(u" 文件");
  }
};

// Qt's own dialog, which takes the icon provider (a platform's native one
// lists files its own way). The chosen file, or "" when cancelled.
QString askWithQtDialog(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
                        QFileDialog::AcceptMode mode) {
  static KindOnlyIconProvider icons;
  QFileDialog dialog(parent, caption, path, filter);
  dialog.setAcceptMode(mode);
  if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&icons);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

QString askWithFileDialog(QWidget* parent, const QString& caption, const QString& suggestedPath,
                          const QString& filter) {
  return askWithQtDialog(parent, caption, suggestedPath, filter, QFileDialog::AcceptSave);
}

QString askWithOpenDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
  return askWithQtDialog(parent, caption, folder, filter, QFileDialog::AcceptOpen);
}

OpenFileChooser& currentOpenChooser() {
  static OpenFileChooser chooser = askWithOpenDialog;
  return chooser;
}

bool askWithPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

SaveFileChooser& currentChooser() {
  static SaveFileChooser chooser = askWithFileDialog;
  return chooser;
}

PrintDialog& currentPrintDialog() {
  static PrintDialog dialog = askWithPrintDialog;
  return dialog;
}

// Kept for the session only: the load factors are the one setting kept. The
// first dialog opens in the user's documents, or home where there are none:
// a menu start's working directory is the hidden data folder.
QString& lastFolder() {
  static QString folder = [] {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
  }();
  return folder;
}

}  // namespace

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser) {
  if (!chooser) chooser = askWithFileDialog;
  return std::exchange(currentChooser(), std::move(chooser));
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter) {
  return currentChooser()(parent, caption, QDir(lastFolder()).filePath(fileName), filter);
}

void rememberSavedFile(const QString& path) { lastFolder() = QFileInfo(path).absolutePath(); }

OpenFileChooser setOpenFileChooser(OpenFileChooser chooser) {
  if (!chooser) chooser = askWithOpenDialog;
  return std::exchange(currentOpenChooser(), std::move(chooser));
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter) {
  const QString path = currentOpenChooser()(parent, caption, lastFolder(), filter);
  if (!path.isEmpty()) lastFolder() = QFileInfo(path).absolutePath();
  return path;
}

PrintDialog setPrintDialog(PrintDialog dialog) {
  if (!dialog) dialog = askWithPrintDialog;
  return std::exchange(currentPrintDialog(), std::move(dialog));
}

bool askToPrint(QPrinter& printer, QWidget* parent) { return currentPrintDialog()(printer, parent); }

}  // namespace deckslab::desktop

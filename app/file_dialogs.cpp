/*
 * Routes every save, open and print question through a replaceable function kept in a
 * function-local static. Each set... function installs a caller's function and returns the one it
 * replaces; passing an empty function puts back the Qt dialog. chooseSaveFile and chooseOpenFile
 * share one remembered folder. Each dialog starts in that folder, and a chosen path moves the
 * folder to the path's directory. askToPrint forwards to the current print dialog, which answers
 * whether the user accepted.
 */
#include "file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace deckslab::app {
namespace {

QString askWithFileDialog(QWidget* parent, const QString& caption, const QString& suggestedPath,
                          const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

QString askWithOpenDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

OpenFileChooser& currentOpenChooser() {
  static OpenFileChooser chooser = askWithOpenDialog;
  return chooser;
}

bool askWithPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  // Any other result, such as closing the dialog, counts as declining, so the caller does not
  // print.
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

// Kept for the session only: the load factors are the one setting kept.
QString& lastFolder() {
  // Set on the first call, so it is the working directory at that moment, after any folder change
  // made at startup.
  static QString folder = QDir::currentPath();
  return folder;
}

}  // namespace

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser) {
  if (!chooser) chooser = askWithFileDialog;
  return std::exchange(currentChooser(), std::move(chooser));
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter) {
  // If the folder is "/home/u" and the name is "输入.deckslab", the dialog is offered
  // "/home/u/输入.deckslab".
  const QString path = currentChooser()(parent, caption, QDir(lastFolder()).filePath(fileName), filter);
  // Qt returns an empty path when the dialog is cancelled, so a cancel leaves the remembered
  // folder as it was.
  if (!path.isEmpty()) lastFolder() = QFileInfo(path).absolutePath();
  return path;
}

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

}  // namespace deckslab::app

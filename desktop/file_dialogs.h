#pragma once
// The dialogs that ask where a document goes -- a file to save, a printer --
// behind seams, as the error display is, so that tests answer them without a
// modal dialog.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace deckslab::desktop {

// Asks for a file to save to, starting at `suggestedPath`; returns the
// chosen path, or an empty string when the user cancels.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                              const QString& filter)>;

// Replaces the chooser and returns the previous one; an empty function puts
// the standard file dialog back.
SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

// Asks the current chooser, suggesting `fileName` in the folder of the last
// file saved in this session (the user's documents or home folder at first).
// Empty when cancelled.
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter);
// The next dialog starts in this saved file's folder. Called only once the
// file is written: a folder where saving failed is not offered again.
void rememberSavedFile(const QString& path);

// Asks for an existing file to open; the same shape, seam and folder memory
// as the save chooser.
using OpenFileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                                              const QString& filter)>;
OpenFileChooser setOpenFileChooser(OpenFileChooser chooser);
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter);

// Lets the user set up `printer`; true when the user asks to print.
using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

// Replaces the print dialog and returns the previous one; an empty function
// puts the system print dialog (Qt Print Support) back.
PrintDialog setPrintDialog(PrintDialog dialog);

bool askToPrint(QPrinter& printer, QWidget* parent);

}  // namespace deckslab::desktop

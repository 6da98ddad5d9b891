// The window's way to the calculation book: the report area's entries to
// print it, export it as PDF and save it as text (the book itself is laid
// out by document/).

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>

#include "document/book.h"
#include "desktop/error_display.h"
#include "numeric/errors.h"
#include "desktop/file_dialogs.h"
#include "desktop/form203.h"
#include "document/pdf_book.h"
#include "desktop/report_area.h"
#include "document/safe_file.h"

using namespace deckslab::desktop;
using namespace deckslab::document;

namespace {

const QString kBookFileName = QString::fromUtf16(kBookTitle);  // before the extension

}  // namespace

// The actions belong to the window, so their shortcuts work wherever the
// focus is; each menu built by createReportMenu shows the same actions.
void TForm203::createBookActions() {
  printAction_ = new QAction(QStringLiteral(u"打印…"), this);
  printAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  exportPdfAction_ = new QAction(QStringLiteral(u"导出PDF…"), this);
  saveTextAction_ = new QAction(QStringLiteral(u"另存为文本…"), this);
  saveTextAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  addActions({printAction_, exportPdfAction_, saveTextAction_});
  connectHandler(printAction_, &QAction::triggered, this, [this] { printReport(); });
  connectHandler(exportPdfAction_, &QAction::triggered, this, [this] { exportReportPdf(); });
  connectHandler(saveTextAction_, &QAction::triggered, this, [this] { saveReportText(); });
  // Nothing to print or save while the report area is empty.
  const auto followReport = [this] {
    const bool hasReport = !Memo1->document()->isEmpty();
    for (QAction* action : {printAction_, exportPdfAction_, saveTextAction_}) action->setEnabled(hasReport);
  };
  connect(Memo1, &QPlainTextEdit::textChanged, this, followReport);
  followReport();
}

void TForm203::addBookEntries(QMenu& menu) { menu.addActions({printAction_, exportPdfAction_, saveTextAction_}); }

void TForm203::printReport() {
  const QStringList lines = deckslab::desktop::reportLines(*Memo1);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(kBookFileName);
  useBookPage(printer);  // where the dialog starts; the user may choose another paper
  if (!askToPrint(printer, this)) return;
  const auto front = logic_.bookFrontPage();
  layOutBook(printer, lines, QDateTime::currentDateTime(), front ? &*front : nullptr);
  if (printer.printerState() == QPrinter::Error) throw deckslab::Error(deckslab::ErrorKind::Output, "Printing failed");
}

void TForm203::exportReportPdf() {
  const QString path =
      chooseSaveFile(this, QStringLiteral(u"导出PDF"), kBookFileName + ".pdf", QStringLiteral(u"PDF 文件 (*.pdf)"));
  if (path.isEmpty()) return;
  const auto front = logic_.bookFrontPage();
  writePdfBook(path, deckslab::desktop::reportLines(*Memo1), QDateTime::currentDateTime(), front ? &*front : nullptr);
  rememberSavedFile(path);
}

void TForm203::saveReportText() {
  const QString path =
      chooseSaveFile(this, QStringLiteral(u"另存为文本"), kBookFileName + ".txt", QStringLiteral(u"文本文件 (*.txt)"));
  if (path.isEmpty()) return;
  const QByteArray text = reportFileText(*Memo1);
  writeFileSafely(path, [&text](QIODevice& file) { file.write(text); });
  rememberSavedFile(path);
}

#pragma once
// The span or load table in a window of its own, beside the main window,
// which keeps its sheet:
//
//   TableHeader      the inputs the table holds fixed (design/table_matrix.h)
//   TableThicknesses the hc list; TableSpans the load table's spans; editing
//                    either recomputes
//   TableMatrix      the grid, each cell on its governing check's colour, the
//                    checks in its tooltip; TableLegend names the colours
//   TableChart       the chart (chart/) of the selected rows, or of all rows
//   TableCopy, TableExportCsv, TablePrint, TableExportPdf: the ways out
//
// The table and its chart are computed off the user-interface thread. After
// half a second a progress bar and TableCancel show; a new request cancels
// the one running. Every handler runs through runHandler (error_display.h).

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "document/table_book.h"
#include "design/table_matrix.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSvgRenderer;
class QTableView;
class QTimer;

namespace deckslab::desktop {

// Draws an SVG document at the largest size that keeps its proportions.
class ChartView : public QWidget {
 public:
  explicit ChartView(QWidget* parent = nullptr);
  void load(const QByteArray& svg);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer* renderer_;
};

// The grid for a QTableView: the row headings first, then a column per hc
// or span.
class TableMatrixModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setMatrix(design::TableMatrix matrix);
  const design::TableMatrix& matrix() const { return matrix_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  design::TableMatrix matrix_;
};

// Where a window of `size` goes beside the main window's frame `main` on
// `screen`: to its right, else to its left; where neither side has room,
// narrowed (down to `minimumWidth`) into the side with the more room, and
// over the main window only as far as the screen leaves no other choice.
QRect besideGeometry(const QRect& main, QSize size, int minimumWidth, const QRect& screen);

class TableWindow : public QWidget {
  Q_OBJECT

 public:
  // `base` holds the slabs, the factors, the separator and the default lists.
  explicit TableWindow(design::TableRequest base, QWidget* parent = nullptr);
  ~TableWindow() override;

  // Takes new inputs (the main window's fields may have changed) with the
  // default lists, and recomputes.
  void reset(design::TableRequest base);

  // The table shown, once computed.
  const std::optional<design::DesignTable>& table() const { return table_; }
  bool computing() const;
  QString chartSvg() const { return QString::fromStdString(chartSvg_); }

  QLabel* header;
  QLineEdit* thicknesses;
  QLineEdit* spans;
  QTableView* matrixView;
  QLabel* legend;
  ChartView* chart;
  QLabel* chartNote;
  QProgressBar* progress;
  QPushButton* cancelButton;
  QPushButton* copyButton;
  QPushButton* exportCsvButton;
  QPushButton* printButton;
  QPushButton* exportPdfButton;

  // The handlers; each may throw deckslab::Error.
  void recompute();  // from the lists' texts
  void cancel();     // stops what is being computed
  void copyMatrix();
  void exportCsv();
  void printBook();
  void exportPdf();

 signals:
  void tableShown();  // a computed table has filled the grid
  void chartShown();  // and its chart has been drawn

 private:
  // One computation on the thread pool: the window sets `cancel`, the
  // computation counts its cells into done and total.
  struct Job {
    std::atomic<bool> cancel = false;
    std::atomic<std::size_t> done = 0, total = 0;
    design::TableControl control() {
      return {&cancel, [this](std::size_t cells, std::size_t of) {
                total = of;
                done = cells;
              }};
    }
  };

  void createControls();
  void connectHandlers();
  void startTable(design::TableRequest request);
  void showTable(design::DesignTable table);
  void fitColumns();
  void startChart();
  void showChart(const std::string& svg);
  std::shared_ptr<Job> newJob(std::shared_ptr<Job>& slot);
  void showProgress();
  std::vector<std::size_t> chartRows() const;
  const std::string& chartForBook();
  document::TableBook bookOfTable();
  void showLists(const design::TableRequest& request);

  design::TableRequest base_;
  std::optional<design::DesignTable> table_;
  std::string chartSvg_;
  bool chartPending_ = false;  // a chart was started and its result not yet taken
  TableMatrixModel* model_;
  std::shared_ptr<Job> tableJob_, chartJob_;
  QElapsedTimer jobClock_;
  QTimer* progressTimer_;
  QFutureWatcher<std::optional<design::DesignTable>> tableWatcher_;
  QFutureWatcher<std::optional<std::string>> chartWatcher_;
};

}  // namespace deckslab::desktop

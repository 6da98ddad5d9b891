/*
 * A window that computes a design table on a worker thread and shows it as a coloured grid beside
 * a chart of the selected rows. Editing the thickness or span list, or calling reset, starts a
 * table job. Its finished signal fills the grid model, sizes the columns and starts a chart job
 * for the selection. Each job shares a cancel flag and progress counters with a timer that shows a
 * bar and cancel button only after a quiet spell. Copy, CSV, print and PDF use the last finished
 * table, and a book waits for a chart still being drawn.
 */
#include "desktop/table_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QSvgRenderer>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <set>

#include "desktop/error_display.h"
#include "numeric/errors.h"
#include "desktop/file_dialogs.h"
#include "document/safe_file.h"
#include "chart/svg_chart.h"
#include "document/table_book.h"
#include "chart/table_charts.h"
#include "design/table_format.h"
#include "window/table_view.h"

namespace deckslab::desktop {
namespace {

// A table that takes longer than this shows its progress and a cancel button.
constexpr int kQuietMilliseconds = 500;
// The progress timer's poll interval; the timer starts with every job and stops itself once none
// runs.
constexpr int kProgressTickMilliseconds = 100;

// Passes the length explicitly, so views that are not null-terminated convert correctly.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor colourOf(std::string_view key) { return QColor(qt(design::governingColour(key))); }

// One swatch per legend key: four non-breaking spaces on the key's colour, then the escaped check
// name.
QString legendHtml(const design::TableMatrix& matrix) {
  QString html;
  for (const std::string& key : design::legendKeys(matrix))
    html += QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;%2&nbsp;&nbsp; ")
                .arg(colourOf(key).name(), qt(design::checkName(key)).toHtmlEscaped());
  return html;
}

// Joins the request's input lines with a full-width semicolon into the header's single line.
QString headerText(const design::TableRequest& request) {
  QStringList lines;
  for (const std::string& line : design::tableInputLines(request)) lines << qt(line);
  return lines.join(QStringLiteral(u"；"));
}

}  // namespace

// --- the chart --------------------------------------------------------------

ChartView::ChartView(QWidget* parent) : QWidget(parent), renderer_(new QSvgRenderer(this)) {
  setMinimumSize(360, 220);
}

void ChartView::load(const QByteArray& svg) {
  renderer_->load(svg);
  update();
}

// Scales the drawing's natural size to fit with its aspect kept, centred across the top: an
// 800x400 drawing in a 600x200 widget becomes 400x200 at x=100.
void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // An empty or unreadable load leaves only the white background; startChart clears the chart this
  // way.
  if (!renderer_->isValid()) return;
  QSizeF size = renderer_->defaultSize();
  size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
  renderer_->render(&painter, QRectF(QPointF((width() - size.width()) / 2, 0), size));
}

// --- the grid ---------------------------------------------------------------

void TableMatrixModel::setMatrix(design::TableMatrix matrix) {
  // A full reset, since a new table can change both rows and columns.
  beginResetModel();
  matrix_ = std::move(matrix);
  endResetModel();
}

int TableMatrixModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(matrix_.rows.size());
}

int TableMatrixModel::columnCount(const QModelIndex& parent) const {
  // Columns are the row titles followed by one per matrix column, and data splits each row by its
  // own headings, so every row needs as many headings as there are row titles.
  return parent.isValid() ? 0 : static_cast<int>(matrix_.rowTitles.size() + matrix_.columns.size());
}

QVariant TableMatrixModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& row = matrix_.rows[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<std::size_t>(index.column());
  if (column < row.headings.size()) return role == Qt::DisplayRole ? QVariant(qt(row.headings[column])) : QVariant();
  // With two headings, column 2 is the row's first cell.
  const design::GridMaximum& cell = row.cells[column - row.headings.size()];
  switch (role) {
    case Qt::DisplayRole:
      return qt(design::cellText(cell));
    case Qt::BackgroundRole:
      return colourOf(design::colourKey(cell));
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    case Qt::ToolTipRole:
      return qt(design::governingTip(cell));
    case Qt::TextAlignmentRole:
      return QVariant(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant TableMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1.
  if (orientation == Qt::Vertical) return section + 1;
  const auto column = static_cast<std::size_t>(section);
  if (column < matrix_.rowTitles.size()) return qt(matrix_.rowTitles[column]);
  return qt(matrix_.columns[column - matrix_.rowTitles.size()]);
}

// --- the window -------------------------------------------------------------

QRect besideGeometry(const QRect& main, QSize size, int minimumWidth, const QRect& screen) {
  // The window goes 8 pixels to the right of main if it fits there, else to its left, else on the
  // roomier side at a reduced width. On a screen 1920 wide with main at x 100..1099 and a width of
  // 700, the right room is 812, so it starts at x 1108.
  constexpr int kGap = 8;
  const int height = std::min(size.height(), screen.height());
  // The height is first capped at the screen's, so this clamp range is never empty and the
  // window's bottom stays on screen.
  const int top = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - height);
  const int rightRoom = screen.right() - main.right() - kGap;
  const int leftRoom = main.left() - kGap - screen.left();
  const int rightLeft = main.right() + 1 + kGap;
  if (rightRoom >= size.width()) return {rightLeft, top, size.width(), height};
  if (leftRoom >= size.width()) return {main.left() - kGap - size.width(), top, size.width(), height};
  // Neither side fits: the larger room is used, raised to minimumWidth and capped at the screen
  // width, then shifted back onto the screen, which may make it overlap main.
  const int width = std::min(std::max({rightRoom, leftRoom, minimumWidth}), screen.width());
  const int left = rightRoom >= leftRoom ? std::min(rightLeft, screen.right() + 1 - width)
                                         : std::max(main.left() - kGap - width, screen.left());
  return {left, top, width, height};
}

// Controls must exist before handlers connect to them, and reset then fills the lists and starts
// the first table.
TableWindow::TableWindow(design::TableRequest base, QWidget* parent)
    : QWidget(parent, Qt::Window), base_(std::move(base)), model_(new TableMatrixModel(this)),
      progressTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("TableWindow"));
  createControls();
  connectHandlers();
  reset(base_);
}

TableWindow::~TableWindow() {
  // Closing moves the focus out of a list, which would finish its editing
  // on a window half taken down.
  for (QLineEdit* list : {thicknesses, spans}) disconnect(list, nullptr, this, nullptr);
  // Cancelling lets the workers return early; the waits keep any job from still running while the
  // watchers and the window are destroyed.
  cancel();
  tableWatcher_.waitForFinished();
  chartWatcher_.waitForFinished();
}

void TableWindow::createControls() {
  setWindowTitle(qt(design::tableTitle(base_.kind)));
  resize(1180, 720);
  header = new QLabel(this);
  header->setObjectName(QStringLiteral("TableHeader"));
  header->setWordWrap(true);
  header->setTextInteractionFlags(Qt::TextSelectableByMouse);
  thicknesses = new QLineEdit(this);
  thicknesses->setObjectName(QStringLiteral("TableThicknesses"));
  spans = new QLineEdit(this);
  spans->setObjectName(QStringLiteral("TableSpans"));
  auto* lists = new QHBoxLayout;
  lists->addWidget(new QLabel(QStringLiteral(u"板厚hc(mm)："), this));
  lists->addWidget(thicknesses, 1);
  auto* spansLabel = new QLabel(QStringLiteral(u"跨度L(m)："), this);
  lists->addWidget(spansLabel);
  lists->addWidget(spans, 2);
  // Only load tables have a span list; other kinds hide it with its label.
  spansLabel->setVisible(base_.kind == design::TableKind::Load);
  spans->setVisible(base_.kind == design::TableKind::Load);

  progress = new QProgressBar(this);
  progress->setObjectName(QStringLiteral("TableProgress"));
  cancelButton = new QPushButton(QStringLiteral(u"取消"), this);
  cancelButton->setObjectName(QStringLiteral("TableCancel"));
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progress, 1);
  progressRow->addWidget(cancelButton);
  progress->hide();
  cancelButton->hide();

  matrixView = new QTableView(this);
  matrixView->setObjectName(QStringLiteral("TableMatrix"));
  matrixView->setModel(model_);
  matrixView->setSelectionBehavior(QAbstractItemView::SelectRows);
  matrixView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  matrixView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  matrixView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // fitColumns() sizes them
  legend = new QLabel(this);
  legend->setObjectName(QStringLiteral("TableLegend"));
  legend->setWordWrap(true);
  auto* left = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(matrixView, 1);
  leftLayout->addWidget(legend);

  chart = new ChartView(this);
  chart->setObjectName(QStringLiteral("TableChart"));
  chartNote = new QLabel(this);
  chartNote->setObjectName(QStringLiteral("TableChartNote"));
  chartNote->setWordWrap(true);
  auto* right = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(chart, 1);
  rightLayout->addWidget(chartNote);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->setSizes({560, 620});

  copyButton = new QPushButton(QStringLiteral(u"复制"), this);
  copyButton->setObjectName(QStringLiteral("TableCopy"));
  exportCsvButton = new QPushButton(QStringLiteral(u"导出CSV…"), this);
  exportCsvButton->setObjectName(QStringLiteral("TableExportCsv"));
  printButton = new QPushButton(QStringLiteral(u"打印…"), this);
  printButton->setObjectName(QStringLiteral("TablePrint"));
  exportPdfButton = new QPushButton(QStringLiteral(u"导出PDF…"), this);
  exportPdfButton->setObjectName(QStringLiteral("TableExportPdf"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {copyButton, exportCsvButton, printButton, exportPdfButton}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(lists);
  layout->addLayout(progressRow);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);
}

void TableWindow::connectHandlers() {
  // editingFinished fires on Return or on losing focus; recompute skips lists that are unchanged.
  connectHandler(thicknesses, &QLineEdit::editingFinished, this, [this] { recompute(); });
  connectHandler(spans, &QLineEdit::editingFinished, this, [this] { recompute(); });
  connectHandler(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
  connectHandler(copyButton, &QPushButton::clicked, this, [this] { copyMatrix(); });
  connectHandler(exportCsvButton, &QPushButton::clicked, this, [this] { exportCsv(); });
  connectHandler(printButton, &QPushButton::clicked, this, [this] { printBook(); });
  connectHandler(exportPdfButton, &QPushButton::clicked, this, [this] { exportPdf(); });
  connectHandler(matrixView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { startChart(); });
  // A cancelled table job gives nullopt, so the grid keeps the table it shows.
  connectHandler(&tableWatcher_, &QFutureWatcherBase::finished, this, [this] {
    if (auto table = tableWatcher_.result()) showTable(std::move(*table));
  });
  connectHandler(&chartWatcher_, &QFutureWatcherBase::finished, this, [this] {
    // Cleared first, so chartForBook does not wait again for a chart whose result is already
    // taken.
    chartPending_ = false;
    if (auto svg = chartWatcher_.result()) showChart(*svg);
  });
  connect(progressTimer_, &QTimer::timeout, this, [this] { showProgress(); });
}

void TableWindow::reset(design::TableRequest base) {
  base_ = std::move(base);
  showLists(base_);
  startTable(base_);
}

// showProgress stops its timer once this turns false.
bool TableWindow::computing() const { return tableWatcher_.isRunning() || chartWatcher_.isRunning(); }

void TableWindow::recompute() {
  design::TableRequest request =
      design::withTableLists(base_, thicknesses->text().toStdString(), spans->text().toStdString());
  // It skips only when the lists match the shown table and no table job runs. If a job for other
  // lists is running, typing the old lists back must start a new job, or that job's table would
  // replace the grid.
  if (table_ && request.thicknesses == table_->request.thicknesses && request.spans == table_->request.spans &&
      !tableWatcher_.isRunning())
    return;  // nothing changed
  startTable(std::move(request));
}

void TableWindow::cancel() {
  // This only sets flags: the workers stop when they next check them, and their nullopt results
  // leave the grid and chart unchanged.
  for (const auto& job : {tableJob_, chartJob_})
    if (job) job->cancel = true;
  progress->hide();
  cancelButton->hide();
  // The grid keeps the last table computed; the lists go back to the ones it
  // was computed for, so that they never name columns the grid lacks.
  if (table_) showLists(table_->request);
}

void TableWindow::showLists(const design::TableRequest& request) {
  // The lists are written with the request's own decimal separator, as they are parsed back in
  // recompute.
  thicknesses->setText(qt(design::tableListText(request.thicknesses, request.decimalSeparator)));
  spans->setText(qt(design::tableListText(request.spans, request.decimalSeparator)));
}

// Cancels the job in `slot` and puts a new one there.
std::shared_ptr<TableWindow::Job> TableWindow::newJob(std::shared_ptr<Job>& slot) {
  // The clock restarts with every job, so the quiet spell counts from the latest start.
  if (slot) slot->cancel = true;
  slot = std::make_shared<Job>();
  jobClock_.start();
  progressTimer_->start(kProgressTickMilliseconds);
  return slot;
}

void TableWindow::showProgress() {
  if (!computing()) {
    progressTimer_->stop();
    progress->hide();
    cancelButton->hide();
    return;
  }
  // A cancelled job runs on until it next looks at its flag; its progress,
  // hidden by 取消, stays hidden.
  const auto& job = tableWatcher_.isRunning() ? tableJob_ : chartJob_;
  if (jobClock_.elapsed() < kQuietMilliseconds || !job || job->cancel) return;
  progress->setRange(0, 1000);
  const std::size_t total = job->total, done = job->done;
  // done and total are read once and scaled to 0..1000: 3 done of 8 gives 375. A zero total shows
  // 0 rather than dividing by zero.
  progress->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
  progress->show();
  cancelButton->show();
}

void TableWindow::startTable(design::TableRequest request) {
  // A chart of the old table is no longer wanted once a new table starts.
  if (chartJob_) chartJob_->cancel = true;
  auto job = newJob(tableJob_);
  // The worker owns a copy of the request and shares only the job, so it never touches the window;
  // cancellation arrives as TableCancelled and becomes nullopt.
  tableWatcher_.setFuture(QtConcurrent::run([job, request = std::move(request)]() -> std::optional<design::DesignTable> {
    try {
      return design::computeTable(request, job->control());
    } catch (const design::TableCancelled&) {
      return std::nullopt;
    }
  }));
}

void TableWindow::showTable(design::DesignTable table) {
  table_ = std::move(table);
  header->setText(QStringLiteral("<b>%1</b>　%2").arg(qt(design::tableTitle(table_->request.kind)),
                                                       headerText(table_->request).toHtmlEscaped()));
  // The model takes its own copy of the matrix; table_ keeps the original for exports and charts.
  model_->setMatrix(table_->matrix);
  // Needed here because the header's resize mode is Fixed and nothing else sizes the columns.
  fitColumns();
  legend->setText(qt(design::legendTitle(table_->matrix)).toHtmlEscaped() + legendHtml(table_->matrix));
  emit tableShown();
  // The model reset has emptied the selection, so the chart is restarted for the new table.
  startChart();
}

// Each column as wide as its widest text: the header's own hint, or the
// delegate's for the cell whose text the font makes widest, as
// ResizeToContents sizes it -- but worked out once per table. That mode asks
// the delegate for every cell, with every role, on each layout pass: half
// the time of filling a 1,000-model load table.
void TableWindow::fitColumns() {
  QHeaderView* columns = matrixView->horizontalHeader();
  const QFontMetrics metrics(matrixView->font());
  const design::TableMatrix& matrix = model_->matrix();
  for (int column = 0; column < model_->columnCount(); ++column) {
    const auto c = static_cast<std::size_t>(column);
    // -1 stands for a table with no rows, where only the header hint sizes the column.
    int widestRow = -1, widest = -1;
    for (std::size_t row = 0; row < matrix.rows.size(); ++row) {
      const auto& cells = matrix.rows[row];
      const std::string text = c < cells.headings.size() ? cells.headings[c]
                                                         : design::cellText(cells.cells[c - cells.headings.size()]);
      // Font advance alone picks the widest row, so the delegate is asked about one cell per
      // column, not every cell.
      const int advance = metrics.horizontalAdvance(qt(text));
      if (advance > widest) {
        widest = advance;
        widestRow = static_cast<int>(row);
      }
    }
    int width = columns->sectionSizeHint(column);
    if (widestRow >= 0) {
      const int cell = matrixView->sizeHintForIndex(model_->index(widestRow, column)).width();
      // One more pixel for the grid line when it is shown.
      width = std::max(width, cell + (matrixView->showGrid() ? 1 : 0));
    }
    // The width is kept within the header's section limits.
    columns->resizeSection(column, std::clamp(width, columns->minimumSectionSize(), columns->maximumSectionSize()));
  }
}

// Selected indexes list every cell of each selected row; the set reduces them to distinct rows in
// ascending order.
std::vector<std::size_t> TableWindow::chartRows() const {
  std::set<std::size_t> rows;
  for (const QModelIndex& index : matrixView->selectionModel()->selectedIndexes())
    rows.insert(static_cast<std::size_t>(index.row()));
  return {rows.begin(), rows.end()};
}

void TableWindow::startChart() {
  if (!table_) return;
  const window::ChartPlan plan = window::chartPlan(table_->matrix.rows.size(), chartRows());
  chartNote->setText(qt(plan.note));
  // Without a drawing, any chart job is cancelled and both the view and the SVG kept for the book
  // are emptied; chartShown still fires.
  if (!plan.drawn) {
    if (chartJob_) chartJob_->cancel = true;
    chartPending_ = false;
    chartSvg_.clear();
    chart->load({});
    emit chartShown();
    return;
  }
  auto job = newJob(chartJob_);
  chartPending_ = true;
  // The worker gets its own copy of the table, so a later showTable cannot change it under the
  // running job.
  chartWatcher_.setFuture(QtConcurrent::run([job, table = *table_, rows = plan.rows]() -> std::optional<std::string> {
    try {
      return chart::svgDocument(chart::tableChart(table, rows, job->control()));
    } catch (const design::TableCancelled&) {
      return std::nullopt;
    }
  }));
}

void TableWindow::showChart(const std::string& svg) {
  // Kept for chartForBook, which hands the same SVG to print and PDF.
  chartSvg_ = svg;
  chart->load(QByteArray::fromStdString(svg));
  emit chartShown();
}

// A book asked for while its chart is still being drawn waits for it. The
// drawing may also have finished with its finished signal still queued, so
// what counts is whether its result was taken, not whether it still runs.
const std::string& TableWindow::chartForBook() {
  if (chartPending_) {
    // chartPending_ stays set until the queued finished handler runs, which then shows this same
    // SVG; a cancelled result keeps the previous SVG.
    chartWatcher_.waitForFinished();
    if (auto svg = chartWatcher_.result()) chartSvg_ = *svg;
  }
  return chartSvg_;
}

void TableWindow::copyMatrix() {
  if (!table_) return;
  QGuiApplication::clipboard()->setText(qt(design::matrixTsv(table_->matrix)));
}

void TableWindow::exportCsv() {
  if (!table_) return;
  const QString title = qt(design::tableTitle(table_->request.kind));
  const QString path = chooseSaveFile(this, QStringLiteral(u"导出CSV"), title + ".csv", QStringLiteral(u"CSV 文件 (*.csv)"));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  const QByteArray csv = QByteArray::fromStdString(design::tableCsv(*table_));
  document::writeFileSafely(path, [&csv](QIODevice& file) { file.write(csv); });
}

void TableWindow::printBook() {
  if (!table_) return;
  // The book, and with it any pending chart, is ready before the dialog, since the page is set
  // from its matrix.
  const document::TableBook book = bookOfTable();
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(qt(design::tableTitle(table_->request.kind)));
  document::useTableBookPage(printer, book.matrix);
  if (!askToPrint(printer, this)) return;
  document::layOutTableBook(printer, book, QDateTime::currentDateTime());
  // A printer left in the Error state after layout is reported as an output error.
  if (printer.printerState() == QPrinter::Error) throw Error(ErrorKind::Output, "Printing failed");
}

void TableWindow::exportPdf() {
  if (!table_) return;
  const QString title = qt(design::tableTitle(table_->request.kind));
  const QString path = chooseSaveFile(this, QStringLiteral(u"导出PDF"), title + ".pdf", QStringLiteral(u"PDF 文件 (*.pdf)"));
  if (path.isEmpty()) return;
  document::writePdfTableBook(path, bookOfTable());
}

document::TableBook TableWindow::bookOfTable() {
  const std::string& svg = chartForBook();
  // The note comes from a plan with no selected rows, whatever is selected in the grid.
  return document::tableBookOf(*table_, svg, qt(window::chartPlan(table_->matrix.rows.size(), {}).note));
}

}  // namespace deckslab::desktop

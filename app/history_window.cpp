/*
 * Shows the run history as a table with copying, CSV export and a chart, all fed by one RunHistory
 * that the window only refers to, so the history must outlive it. The constructor wires the parts
 * together: a selection change moves the chart's focus, a double click emits the row's record, and
 * a new row scrolls the table down. Choosing a path is kept apart from writing the file, so
 * SaveCsv works without a dialog.
 */
#include "app/history_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "app/error_display.h"
#include "app/run_chart.h"
#include "app/run_history.h"
#include "app/window_font.h"

namespace quilix::gui {
namespace {

QString AskForCsvFile(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Save the run history"),
                                      QStringLiteral("history.csv"),
                                      QStringLiteral("CSV files (*.csv)"));
}

CsvFileChooser& Chooser() {
  // Built on first use and shared by every window, so a chooser set at any time applies from the
  // next click on.
  static CsvFileChooser chooser = AskForCsvFile;
  return chooser;
}

}  // namespace

CsvFileChooser SetCsvFileChooser(CsvFileChooser chooser) {
  return std::exchange(Chooser(), std::move(chooser));
}

HistoryTable::HistoryTable(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setStretchLastSection(true);
}

void HistoryTable::CopySelection() {
  // The cast gives null for a missing model or one of another class, and copying then does
  // nothing.
  const auto* history = qobject_cast<const RunHistory*>(model());
  if (history == nullptr || selectionModel() == nullptr || !selectionModel()->hasSelection()) {
    return;
  }
  QApplication::clipboard()->setText(history->CopiedText(selectionModel()->selectedIndexes()));
}

void HistoryTable::keyPressEvent(QKeyEvent* event) {
  // The view's own copy takes the current cell alone.
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

HistoryWindow::HistoryWindow(RunHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history) {
  setObjectName(QStringLiteral("HistoryWindow"));
  setWindowTitle(QStringLiteral("Run history"));
  // Comes before the table is made: the table inherits this font and fixes its row height from the
  // metrics in its own constructor.
  setFont(WindowFont());

  Table = new HistoryTable(this);
  Table->setObjectName(QStringLiteral("HistoryTable"));
  // Must precede the connections below, because setModel creates the selection model they attach
  // to. Setting a model again would replace it and cut the chart off from the selection.
  Table->setModel(&history);
  Copy = new QPushButton(QStringLiteral("Copy"), this);
  Copy->setObjectName(QStringLiteral("Copy"));
  SaveCsvButton = new QPushButton(QStringLiteral("Save CSV..."), this);
  SaveCsvButton->setObjectName(QStringLiteral("SaveCsv"));
  Chart = new RunChart(history, this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Copy);
  buttons->addWidget(SaveCsvButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Table, 1);
  layout->addLayout(buttons);
  layout->addWidget(Chart);
  resize(860, 480);

  connect(Copy, &QPushButton::clicked, Table, &HistoryTable::CopySelection);
  connect(SaveCsvButton, &QPushButton::clicked, this, [this] {
    const QString path = Chooser()(this);
    if (!path.isEmpty()) {
      SaveCsv(path);
    }
  });
  connect(Table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // The table shows the history without sorting or filtering in between, so a view row is also
    // the record's position.
    emit Restore(history_.Records().at(static_cast<std::size_t>(index.row())));
  });
  // The chart follows the selection, its current row or else its last; with none, the latest run.
  connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QModelIndexList rows = Table->selectionModel()->selectedRows();
    std::optional<std::size_t> focus;
    if (!rows.isEmpty()) {
      const QModelIndex current = Table->selectionModel()->currentIndex();
      const bool current_selected =
          current.isValid() && Table->selectionModel()->isRowSelected(current.row());
      // Ctrl+click on a selected row leaves it current but no longer selected; the focus then
      // falls to the last entry of the rows still selected.
      focus = static_cast<std::size_t>(current_selected ? current.row() : rows.back().row());
    }
    Chart->SetFocusRow(focus);
  });
  connect(&history, &QAbstractItemModel::rowsInserted, Table, &QTableView::scrollToBottom);
}

void HistoryWindow::Open() {
  show();
  raise();
  activateWindow();
}

bool HistoryWindow::SaveCsv(const QString& path) {
  QFile file(path);
  // Writes are buffered, so a full disk may show only at the flush. The chain stops at the first
  // failure, which is the one errorString() then describes.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(history_.Csv().toUtf8()) < 0 || !file.flush()) {
    ShowError(this, "Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    return false;
  }
  return true;
}

}  // namespace quilix::gui

// The run history in a window of its own beside the main one, so that the designed controls keep
// their places: the table of runs, Copy and Save CSV, and the chart of the selected run's group.
#pragma once

#include <QString>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "run/run_record.h"

class QPushButton;

namespace quilix::gui {

class RunChart;
class RunHistory;

// The history's table: Ctrl+C copies the selected rows whole, as tab-separated lines.
class HistoryTable : public QTableView {
  Q_OBJECT

 public:
  explicit HistoryTable(QWidget* parent = nullptr);
  void CopySelection();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Asks where to save the CSV file; an empty path for none. Replaceable, so that tests need no
// dialog.
using CsvFileChooser = std::function<QString(QWidget* parent)>;
// Returns the chooser it replaces.
CsvFileChooser SetCsvFileChooser(CsvFileChooser chooser);

class HistoryWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HistoryWindow(RunHistory& history, QWidget* parent = nullptr);

  // Shows the window in front, or brings it there.
  void Open();
  // Writes the whole history as CSV to `path`; a failure is shown as an error.
  bool SaveCsv(const QString& path);

  HistoryTable* Table;
  QPushButton* Copy;
  QPushButton* SaveCsvButton;
  RunChart* Chart;

 signals:
  // A row was double-clicked: its inputs go back into the main window's fields.
  void Restore(const quilix::RunRecord& record);

 private:
  RunHistory& history_;
};

}  // namespace quilix::gui

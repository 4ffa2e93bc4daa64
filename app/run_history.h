// The window's run history: one row per finished, cancelled or failed run, with the columns of
// the tool's sweep, for the history's table, the copied text and the CSV file.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <vector>

#include "run/run_record.h"

namespace quilix::gui {

class RunHistory : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit RunHistory(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Appends a row at the end.
  void Add(const RunRecord& record);
  const std::vector<RunRecord>& Records() const { return records_; }

  // The rows of `indexes` (any of their cells), in the table's order, as tab-separated lines
  // without titles: what a spreadsheet takes as cells.
  QString CopiedText(const QModelIndexList& indexes) const;
  // The whole history as CSV, a line of titles first.
  QString Csv() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::vector<RunRecord> records_;
};

}  // namespace quilix::gui

/*
 * Holds the run records in the order they were added and serves them as a table, one row each.
 * Cells, copied rows and CSV lines are made on demand by RecordFields with the function's caption,
 * so the three agree and no formatted text has to be kept in step with records_.
 */
#include "app/run_history.h"

#include <set>

namespace quilix::gui {

void RunHistory::Add(const RunRecord& record) {
  const int row = static_cast<int>(records_.size());
  beginInsertRows({}, row, row);
  // Has to stand between the two calls: endInsertRows emits rowsInserted, on which RunChart reads
  // the records again.
  records_.push_back(record);
  endInsertRows();
}

QString RunHistory::CopiedText(const QModelIndexList& indexes) const {
  // A selection can list several cells of a row; the set keeps each row once and in table order,
  // so cells of rows 2, 0 and 2 copy rows 0 and 2.
  std::set<int> rows;
  for (const QModelIndex& index : indexes) {
    if (index.isValid() && index.model() == this) {
      rows.insert(index.row());
    }
  }
  std::string text;
  for (const int row : rows) {
    text += TabSeparatedLine(
        RecordFields(records_[static_cast<std::size_t>(row)], FunctionLabel::kCaption));
  }
  return QString::fromStdString(text);
}

QString RunHistory::Csv() const {
  // An empty history still gives the title line.
  std::string text = CsvLine(RecordTitles());
  for (const RunRecord& record : records_) {
    text += CsvLine(RecordFields(record, FunctionLabel::kCaption));
  }
  return QString::fromStdString(text);
}

int RunHistory::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int RunHistory::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kRecordColumns);
}

QVariant RunHistory::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const auto column = static_cast<std::size_t>(index.column());
  if (role == Qt::DisplayRole) {
    const RecordRow fields =
        RecordFields(records_[static_cast<std::size_t>(index.row())], FunctionLabel::kCaption);
    return QString::fromStdString(fields[column]);
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue((IsNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft) |
                               Qt::AlignVCenter);
  }
  return {};
}

QVariant RunHistory::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) {
    return {};
  }
  if (orientation == Qt::Vertical) {
    return section + 1;
  }
  // "numerator words" titled "Numerator words".
  QString title = QString::fromStdString(RecordTitles()[static_cast<std::size_t>(section)]);
  // Done for the table's header alone; Csv writes the titles as they are.
  title[0] = title[0].toUpper();
  return title;
}

}  // namespace quilix::gui

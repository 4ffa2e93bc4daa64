// A small chart of the history: the seconds of the finished runs of one function, pass count
// and argument against their thresholds, one line per engine.
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <quilix/configuration.h>
#include "run/run_record.h"

namespace quilix::gui {

class RunHistory;

struct ChartData {
  struct Point {
    std::size_t threshold_index;  // into thresholds
    double seconds;
  };
  struct Series {
    Engine engine;
    // Every run, and the mean of each threshold's runs that the line joins, left to right.
    std::vector<Point> runs;
    std::vector<Point> means;
  };

  // "PI Number, 300 passes", "Sinus of 0.5, 20 passes".
  QString title;
  // The distinct thresholds of the group's finished runs, ascending: the chart's columns.
  std::vector<std::uint32_t> thresholds;
  // Plain first, then fast, each only with runs.
  std::vector<Series> series;
  double most_seconds = 0;
};

// The group of `records[focus]` (its function, passes and, where the function takes one, its
// argument), from the finished runs among `records`; a run that did not finish still chooses
// its group.
ChartData ChartOf(const std::vector<RunRecord>& records, std::size_t focus);

class RunChart : public QWidget {
  Q_OBJECT

 public:
  explicit RunChart(const RunHistory& history, QWidget* parent = nullptr);

  // The row whose group is drawn; none for the latest row.
  void SetFocusRow(std::optional<std::size_t> row);
  // What is drawn; empty before the first run.
  const std::optional<ChartData>& Data() const { return data_; }

  QSize sizeHint() const override { return {480, 200}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Update();

  const RunHistory& history_;
  std::optional<std::size_t> focus_;
  std::optional<ChartData> data_;
};

}  // namespace quilix::gui

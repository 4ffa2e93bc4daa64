/*
 * Turns run records into chart data and paints it. ChartOf takes the finished runs that match the
 * focused one, makes their distinct thresholds the columns, and splits them by engine into single
 * points and per-column means. RunChart keeps the result in data_ and rebuilds it in Update when
 * the history gains rows or is reset, or when the focus is set; paintEvent draws from data_ and
 * maps columns and seconds to pixels.
 */
#include "app/run_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <map>

#include "app/run_history.h"
#include "run/functions.h"

namespace quilix::gui {
namespace {

// Threshold and engine are left out because they are what the chart compares. Arguments are
// compared as text, so 0.5 and 0.50 form two groups, and are ignored where the function takes
// none.
bool SameGroup(const RunRecord& a, const RunRecord& b) {
  return a.function == b.function && a.passes == b.passes &&
         (!Describe(a.function).takes_argument || a.argument == b.argument);
}

double Seconds(const RunRecord& record) {
  return record.elapsed_ms * 0.001;
}

QColor EngineColour(Engine engine) {
  return engine == Engine::kPlain ? QColor(190, 60, 40) : QColor(40, 90, 190);
}

QString EngineName(Engine engine) {
  return engine == Engine::kPlain ? QStringLiteral("plain") : QStringLiteral("fast");
}

// Three significant digits: 0.0625 gives "0.0625 s" and 12.345 gives "12.3 s".
QString SecondsLabel(double seconds) {
  return QString::number(seconds, 'g', 3) + QStringLiteral(" s");
}

// Margins of the plot inside the widget: room for the title and legend above, the seconds on
// the left and the thresholds below.
constexpr int kTop = 22;
constexpr int kLeft = 52;
constexpr int kRight = 12;
constexpr int kBottom = 30;
constexpr double kMark = 3;

}  // namespace

ChartData ChartOf(const std::vector<RunRecord>& records, std::size_t focus) {
  // focus has to be below records.size(); at() throws std::out_of_range otherwise.
  const RunRecord& chosen = records.at(focus);
  ChartData chart;
  const FunctionDescription& function = Describe(chosen.function);
  chart.title =
      QString::fromUtf8(function.caption.data(), static_cast<qsizetype>(function.caption.size()));
  if (function.takes_argument) {
    chart.title += QStringLiteral(" of ") + QString::fromStdString(chosen.argument);
  }
  chart.title += QStringLiteral(", %1 passes").arg(chosen.passes);

  std::vector<const RunRecord*> group;
  for (const RunRecord& record : records) {
    // The form records failed and cancelled runs with a time of 0, which would drag the means
    // down.
    if (record.outcome == RunRecord::Outcome::kDone && SameGroup(record, chosen)) {
      group.push_back(&record);
      chart.thresholds.push_back(record.threshold);
      chart.most_seconds = std::max(chart.most_seconds, Seconds(record));
    }
  }
  // unique drops neighbouring duplicates only, hence the sort: 512, 256, 512 becomes 256, 512, 512
  // and then 256, 512. The binary search in column relies on the same order.
  std::sort(chart.thresholds.begin(), chart.thresholds.end());
  chart.thresholds.erase(std::unique(chart.thresholds.begin(), chart.thresholds.end()),
                         chart.thresholds.end());
  const auto column = [&chart](std::uint32_t threshold) {
    return static_cast<std::size_t>(
        std::lower_bound(chart.thresholds.begin(), chart.thresholds.end(), threshold) -
        chart.thresholds.begin());
  };
  for (const Engine engine : {Engine::kPlain, Engine::kFast}) {
    ChartData::Series series{engine, {}, {}};
    // Total and count by column. The ascending keys give the means left to right, and a column
    // enters with its first run, so the count is at least 1: runs of 1 s and 2 s give 3 / 2 = 1.5.
    std::map<std::size_t, std::pair<double, int>> sums;
    for (const RunRecord* record : group) {
      if (record->engine == engine) {
        const std::size_t at = column(record->threshold);
        series.runs.push_back({at, Seconds(*record)});
        sums[at].first += Seconds(*record);
        ++sums[at].second;
      }
    }
    for (const auto& [at, sum] : sums) {
      series.means.push_back({at, sum.first / sum.second});
    }
    // An engine without runs gets no series, so no legend entry either; with no series at all,
    // paintEvent writes that no run finished.
    if (!series.runs.empty()) {
      chart.series.push_back(std::move(series));
    }
  }
  return chart;
}

// The history is held by reference and has to outlive the chart.
RunChart::RunChart(const RunHistory& history, QWidget* parent)
    : QWidget(parent), history_(history) {
  setObjectName(QStringLiteral("RunChart"));
  setMinimumHeight(160);
  connect(&history, &QAbstractItemModel::rowsInserted, this, &RunChart::Update);
  connect(&history, &QAbstractItemModel::modelReset, this, &RunChart::Update);
}

void RunChart::SetFocusRow(std::optional<std::size_t> row) {
  focus_ = row;
  Update();
}

void RunChart::Update() {
  const std::vector<RunRecord>& records = history_.Records();
  if (records.empty()) {
    data_.reset();
  } else {
    // A focus beyond the last row falls back to the latest one, as no focus does: with 3 records,
    // 5 gives index 2.
    data_ = ChartOf(records, focus_ && *focus_ < records.size() ? *focus_ : records.size() - 1);
  }
  update();
}

void RunChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Text));
  const QFontMetrics metrics(font());
  if (!data_ || data_->series.empty()) {
    painter.drawText(rect(), Qt::AlignCenter,
                     data_ ? data_->title + QStringLiteral(": no finished run")
                           : QStringLiteral("Seconds by threshold: no run yet"));
    return;
  }
  const ChartData& chart = *data_;
  painter.drawText(QRect(kLeft, 2, width() - kLeft - kRight, kTop - 4),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   chart.title + QStringLiteral(": seconds by threshold"));

  // The legend at the top right, one swatch per engine drawn.
  int legend_right = width() - kRight;
  // Laid out from the right edge leftwards, hence the reverse order: plain ends up left of fast.
  for (auto series = chart.series.rbegin(); series != chart.series.rend(); ++series) {
    const QString name = EngineName(series->engine);
    const int text_width = metrics.horizontalAdvance(name);
    legend_right -= text_width;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(legend_right, 2, text_width, kTop - 4), Qt::AlignVCenter, name);
    legend_right -= 16;
    painter.fillRect(QRect(legend_right, kTop / 2 - 2, 12, 4), EngineColour(series->engine));
    legend_right -= 10;
  }

  const QRectF plot(kLeft, kTop, width() - kLeft - kRight, height() - kTop - kBottom);
  // A run of no measurable time still gets a scale.
  const double most = chart.most_seconds > 0 ? chart.most_seconds : 0.001;
  // Columns are evenly spaced whatever their thresholds, with points in the middle: two columns on
  // a plot 400 wide stand 100 and 300 from its left.
  const auto x = [&](std::size_t column) {
    return plot.left() + (static_cast<double>(column) + 0.5) * plot.width() /
                             static_cast<double>(chart.thresholds.size());
  };
  // Pixels count downwards, so seconds are taken off the bottom: 0 lies on the axis and most at
  // the top edge.
  const auto y = [&](double seconds) { return plot.bottom() - seconds / most * plot.height(); };

  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  painter.setPen(palette().color(QPalette::Text));
  for (const double seconds : {0.0, most / 2, most}) {
    painter.drawText(QRectF(0, y(seconds) - 8, kLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                     SecondsLabel(seconds));
  }
  // A threshold's label is left out where it would run into the one before.
  double free_from = plot.left();
  // The tick is drawn regardless. After a label 30 wide centred at 100, the next may start at 100
  // + 15 + 6 = 121, so one as wide centred at 120 is skipped and one at 140 is drawn.
  for (std::size_t i = 0; i < chart.thresholds.size(); ++i) {
    const QString label = QString::number(chart.thresholds[i]);
    const double half = metrics.horizontalAdvance(label) / 2.0;
    painter.drawLine(QPointF(x(i), plot.bottom()), QPointF(x(i), plot.bottom() + 3));
    if (x(i) - half >= free_from) {
      painter.drawText(QRectF(x(i) - half, plot.bottom() + 4, 2 * half, 14), Qt::AlignCenter,
                       label);
      free_from = x(i) + half + 6;
    }
  }
  painter.drawText(QRectF(plot.left(), plot.bottom() + 16, plot.width(), 14), Qt::AlignCenter,
                   QStringLiteral("threshold (bytes)"));

  for (const ChartData::Series& series : chart.series) {
    const QColor colour = EngineColour(series.engine);
    QPainterPath line;
    for (std::size_t i = 0; i < series.means.size(); ++i) {
      const QPointF at(x(series.means[i].threshold_index), y(series.means[i].seconds));
      // A single mean leaves a path without lines, so just the dots show.
      if (i == 0) {
        line.moveTo(at);
      } else {
        line.lineTo(at);
      }
    }
    painter.setPen(QPen(colour, 1.5));
    // drawPath would otherwise fill the path with the brush left from the previous series' dots.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    painter.setBrush(colour);
    for (const ChartData::Point& run : series.runs) {
      painter.drawEllipse(QPointF(x(run.threshold_index), y(run.seconds)), kMark, kMark);
    }
  }
}

}  // namespace quilix::gui

// Progress reports mapped by a span: series run one after the other count in the passes of the
// evaluation they make.
#include "engine/progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include <quilix/configuration.h>

namespace quilix::detail {
namespace {

using Reports = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

Configuration Recording(Reports& reports) {
  Configuration configuration;
  configuration.progress = [&reports](std::uint64_t done, std::uint64_t total) {
    reports.emplace_back(done, total);
  };
  return configuration;
}

// Past the interval within which only the last pass is passed on.
void ReportLater(std::uint64_t done, std::uint64_t total) {
  std::this_thread::sleep_for(std::chrono::milliseconds(220));
  ReportProgress(done, total);
}

// Two parts of five passes: each pass of either is half a pass of the whole, a report that maps
// to the count already shown is dropped, and the last pass of the second part is the last of
// the whole.
TEST(ProgressSpan, TwoPartsCountOnceUpToThePassesOfOne) {
  Reports reports;
  const ConfigurationScope scope(Recording(reports));
  {
    ProgressSpan span(0, 5, 2);
    ReportLater(1, 5);
    ReportLater(3, 5);
    ReportLater(5, 5);
    span.Advance(5);
    ReportLater(0, 5);
    ReportLater(1, 5);
    ReportProgress(5, 5);
  }
  EXPECT_EQ(reports, (Reports{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {5, 5}}));
}

// A walk of the first passes counts them as passes of the whole series: its last is not the
// series' last.
TEST(ProgressSpan, AWalkOfTheFirstPassesCountsInTheWholeSeries) {
  Reports reports;
  const ConfigurationScope scope(Recording(reports));
  {
    const ProgressSpan prefix(0, 10);
    ReportLater(2, 3);
    ReportLater(3, 3);
  }
  ReportProgress(10, 10);
  EXPECT_EQ(reports, (Reports{{2, 10}, {3, 10}, {10, 10}}));
}

// The first part's last pass is half the whole, not its end, even though it ends a series.
TEST(ProgressSpan, TheFirstPartsLastPassIsNotTheEnd) {
  Reports reports;
  const ConfigurationScope scope(Recording(reports));
  ProgressSpan span(0, 4, 2);
  ReportLater(4, 4);
  span.Advance(4);
  ReportProgress(4, 4);
  EXPECT_EQ(reports, (Reports{{2, 4}, {4, 4}}));
}

// An evaluation in a scope of its own reports its own passes; the span's count goes on after.
TEST(ProgressSpan, LeavesTheReportsOfAnInnerScope) {
  Reports outer;
  Reports inner;
  const ConfigurationScope scope(Recording(outer));
  ProgressSpan span(0, 10, 2);
  {
    const ConfigurationScope own(Recording(inner));
    ReportProgress(10, 10);
  }
  span.Advance(10);
  ReportProgress(10, 10);
  EXPECT_EQ(inner, (Reports{{10, 10}}));
  EXPECT_EQ(outer, (Reports{{10, 10}}));
}

// A span within a span maps first: the second of two halves of the second of two halves.
TEST(ProgressSpan, NestedSpansMapInnermostFirst) {
  Reports reports;
  const ConfigurationScope scope(Recording(reports));
  ProgressSpan outer(0, 8, 2);
  outer.Advance(8);
  ProgressSpan inner(0, 8, 2);
  inner.Advance(8);
  ReportLater(0, 8);  // (8 + 0) / 2 = 4, then (8 + 4) / 2 = 6
  ReportProgress(8, 8);
  EXPECT_EQ(reports, (Reports{{6, 8}, {8, 8}}));
}

}  // namespace
}  // namespace quilix::detail

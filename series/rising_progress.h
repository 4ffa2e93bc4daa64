// Progress of the series that only rises, for evaluations that report a stretch of passes twice
// (the direct route's splitting, then the walk of the same passes when the route gives up).
// Internal.
#pragma once

#include <cstdint>

namespace quilix::detail {

// While one lasts, this thread's series reports (SeriesProgress) only rise: a report at or below
// the highest one made since it began is dropped.
class RisingProgress {
 public:
  RisingProgress() noexcept;
  ~RisingProgress();
  RisingProgress(const RisingProgress&) = delete;
  RisingProgress& operator=(const RisingProgress&) = delete;

 private:
  RisingProgress* outer_;
  std::uint64_t highest_ = 0;
  friend void SeriesProgress(std::uint64_t done, std::uint64_t total);
};

// `done` of `total` passes to the configuration's progress callback (ReportProgress), unless a
// RisingProgress drops it.
void SeriesProgress(std::uint64_t done, std::uint64_t total);

}  // namespace quilix::detail

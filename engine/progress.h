// Progress reports of the series to the active configuration's callback. Internal: programs
// receive the reports through Configuration::progress.
#pragma once

#include <chrono>
#include <cstdint>

namespace quilix::detail {

// `done` of `total` passes to the active configuration's progress callback, at most every
// 200 ms and always for the last pass. Nothing outside a scope or without a callback.
void ReportProgress(std::uint64_t done, std::uint64_t total);

// While it lasts, the reports of one part of an evaluation count as passes `offset`.. of
// `total`: Pi reports its two arctangents as one run of twice the passes. Inside another span
// the offset adds to that span's and its total holds.
class ProgressSpan {
 public:
  ProgressSpan(std::uint64_t offset, std::uint64_t total) noexcept;
  ~ProgressSpan();
  ProgressSpan(const ProgressSpan&) = delete;
  ProgressSpan& operator=(const ProgressSpan&) = delete;

 private:
  std::uint64_t outer_offset_;
  std::uint64_t outer_total_;
};

// The reporting state of this thread's innermost scope. Each ConfigurationScope starts it
// afresh and gives the outer scope's back when it ends.
struct ProgressState {
  std::chrono::steady_clock::time_point last_report;
  // Set by a ProgressSpan: reports are shifted by `span_offset` out of `span_total`.
  std::uint64_t span_offset = 0;
  std::uint64_t span_total = 0;
};
ProgressState& ThreadProgress() noexcept;

}  // namespace quilix::detail

// Progress reports of the series to the active configuration's callback. Internal: programs
// receive the reports through Configuration::progress.
#pragma once

#include <chrono>
#include <cstdint>

namespace quilix {
struct Configuration;
}

namespace quilix::detail {

// `done` of `total` passes to the active configuration's progress callback, at most every
// 200 ms and always for the last pass. Nothing outside a scope or without a callback.
void ReportProgress(std::uint64_t done, std::uint64_t total);

// While it lasts, the reports of `parts` series run one after the other, each of as many
// passes as the evaluation they make, count in that evaluation's passes: pass k of `total` in
// part p (from 0) becomes pass (p * total + k) / parts of `total`. Pi's two arctangents thus
// report one count from 0 to Pi's passes, half a pass for each term of either. A report that
// does not rise above the last one passed on is dropped, so the count only rises across the
// parts. Only the reports of the configuration current when it began are mapped: an evaluation
// in a scope of its own inside the span reports its own passes. Spans nest, the inner mapping
// first.
class ProgressSpan {
 public:
  explicit ProgressSpan(std::uint64_t parts) noexcept;
  ~ProgressSpan();
  ProgressSpan(const ProgressSpan&) = delete;
  ProgressSpan& operator=(const ProgressSpan&) = delete;

  // The reports that follow belong to the next part.
  void NextPart() noexcept { ++part_; }

 private:
  const Configuration* configuration_;
  ProgressSpan* outer_;
  std::uint64_t part_ = 0;
  std::uint64_t parts_;
  // The last report passed on, and the one being decided.
  bool reported_ = false;
  std::uint64_t last_ = 0;
  std::uint64_t pending_ = 0;
  friend void ReportProgress(std::uint64_t done, std::uint64_t total);
};

// The reporting state of this thread's innermost scope. Each ConfigurationScope starts it
// afresh and gives the outer scope's back when it ends.
struct ProgressState {
  std::chrono::steady_clock::time_point last_report;
};
ProgressState& ThreadProgress() noexcept;

}  // namespace quilix::detail

// Progress reports of the series to the active configuration's callback. Internal: programs
// receive the reports through Configuration::progress.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace quilix {
struct Configuration;
}

namespace quilix::detail {

// `done` of `total` passes to the active configuration's progress callback, at most every
// 200 ms and always for the last pass. Nothing outside a scope or without a callback.
void ReportProgress(std::uint64_t done, std::uint64_t total);

// While it lasts, the reports of one part of an evaluation count in that evaluation's passes:
// pass k becomes pass (offset + k) / parts of `total`. A walk of the first passes reports as
// passes 0.. of the whole series (offset 0, one part); Pi's two arctangents, each of Pi's
// passes, report one count from 0 to those passes (two parts, the second starting `total`
// later), half a pass for each term of either. A report that does not rise above the last one
// the span passed on is dropped, so its count only rises, across parts too. Only the reports of
// the configuration current when it began are mapped: an evaluation in a scope of its own inside
// the span reports its own passes. Spans nest, the inner mapping first.
class ProgressSpan {
 public:
  ProgressSpan(std::uint64_t offset, std::uint64_t total, std::uint64_t parts = 1) noexcept;
  ~ProgressSpan();
  ProgressSpan(const ProgressSpan&) = delete;
  ProgressSpan& operator=(const ProgressSpan&) = delete;

  // The reports that follow start `passes` further on: the next part.
  void Advance(std::uint64_t passes) noexcept { offset_ += passes; }

 private:
  const Configuration* configuration_;
  ProgressSpan* outer_;
  std::uint64_t offset_;
  std::uint64_t total_;
  std::uint64_t parts_;
  // The last report passed on, and the one being decided.
  bool reported_ = false;
  std::uint64_t last_ = 0;
  std::uint64_t pending_ = 0;
  friend void ReportProgress(std::uint64_t done, std::uint64_t total);
};

// While it lasts, the reports made on this thread under its current configuration count the
// last report of a part of the evaluation that runs on another thread on top of their own
// passes: the part's configuration takes Callback() as its progress callback (engine/
// parallel.h).
class ProgressRelay {
 public:
  ProgressRelay() noexcept;
  ~ProgressRelay();
  ProgressRelay(const ProgressRelay&) = delete;
  ProgressRelay& operator=(const ProgressRelay&) = delete;

  // Records the part's reports; callable from any thread while the relay lasts.
  std::function<void(std::uint64_t done, std::uint64_t total)> Callback();

  // The passes this thread's relays under `configuration` have heard of.
  static std::uint64_t Heard(const Configuration* configuration) noexcept;

 private:
  const Configuration* configuration_;
  ProgressRelay* outer_;
  std::atomic<std::uint64_t> done_{0};
};

// Makes this thread's last report under its current configuration again, with what its relays
// have heard since: the report a thread that waits for its parts can make.
void RepeatLastReport();

// The reporting state of this thread's innermost scope. Each ConfigurationScope starts it
// afresh and gives the outer scope's back when it ends.
struct ProgressState {
  std::chrono::steady_clock::time_point last_report;
};
ProgressState& ThreadProgress() noexcept;

}  // namespace quilix::detail

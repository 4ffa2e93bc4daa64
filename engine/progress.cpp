/*
 * Carries a pass count from a running series to the active configuration's callback. A report
 * first gains the passes heard from parts on other threads, is then mapped through the spans of
 * the same configuration from the innermost outwards, and last has to get past the time limit.
 * Spans and relays form per-thread stacks linked through their constructors and destructors, so
 * they must end in reverse order of creation. Only a relay's counter is written from other
 * threads.
 */
#include "engine/progress.h"

#include <quilix/configuration.h>

namespace quilix::detail {
namespace {

constexpr auto kReportInterval = std::chrono::milliseconds(200);

thread_local ProgressState progress;
thread_local ProgressSpan* innermost_span = nullptr;
thread_local ProgressRelay* innermost_relay = nullptr;

// The passes of the last report made on this thread, before the relays and spans, and the
// configuration it was made under.
struct LastReport {
  const Configuration* configuration = nullptr;
  std::uint64_t done = 0;
  std::uint64_t total = 0;
  // With the relays' passes added.
  std::uint64_t counted = 0;
};
thread_local LastReport last_report;

}  // namespace

ProgressState& ThreadProgress() noexcept {
  return progress;
}

void ReportProgress(std::uint64_t done, std::uint64_t total) {
  const Configuration* active = ActiveConfiguration();
  if (active == nullptr || !active->progress) {
    return;
  }
  const std::uint64_t own = done;
  done += ProgressRelay::Heard(active);
  // Kept before mapping and throttling, with the own passes apart from the sum, so a repeat adds
  // the relays' current count instead of counting them twice.
  last_report = {active, own, total, done};
  // The spans of this configuration, innermost first; those of outer scopes wait for theirs.
  const auto mine = [active](const ProgressSpan* span) { return span->configuration_ == active; };
  for (ProgressSpan* span = innermost_span; span != nullptr; span = span->outer_) {
    if (mine(span)) {
      // With two parts of total 10, pass 7 of the first gives (0 + 7) / 2 = 3; after Advance(10),
      // pass 1 of the second gives (10 + 1) / 2 = 5.
      done = (span->offset_ + done) / span->parts_;
      total = span->total_;
      // The flag lets a first report of 0 through, since `last_` also starts at 0.
      if (span->reported_ && done <= span->last_) {
        return;
      }
      span->pending_ = done;
    }
  }
  const auto now = std::chrono::steady_clock::now();
  if (done < total && now - progress.last_report < kReportInterval) {
    return;
  }
  progress.last_report = now;
  // Committed only now: a report held back by the interval must not raise the bar for later ones.
  for (ProgressSpan* span = innermost_span; span != nullptr; span = span->outer_) {
    if (mine(span)) {
      span->reported_ = true;
      span->last_ = span->pending_;
    }
  }
  active->progress(done, total);
}

void RepeatLastReport() {
  const Configuration* active = ActiveConfiguration();
  // Own passes 40 with 10 heard were counted as 50; once 25 are heard, 65 > 50 and the report is
  // repeated.
  if (active != nullptr && last_report.configuration == active &&
      last_report.done + ProgressRelay::Heard(active) > last_report.counted) {
    ReportProgress(last_report.done, last_report.total);
  }
}

std::uint64_t ProgressRelay::Heard(const Configuration* configuration) noexcept {
  std::uint64_t passes = 0;
  for (const ProgressRelay* relay = innermost_relay; relay != nullptr; relay = relay->outer_) {
    if (relay->configuration_ == configuration) {
      passes += relay->done_.load(std::memory_order_relaxed);
    }
  }
  return passes;
}

ProgressRelay::ProgressRelay() noexcept
    : configuration_(ActiveConfiguration()), outer_(innermost_relay) {
  innermost_relay = this;
}

ProgressRelay::~ProgressRelay() {
  innermost_relay = outer_;
}

std::function<void(std::uint64_t, std::uint64_t)> ProgressRelay::Callback() {
  // Stores rather than adds, because each report is already a running count. The callback holds
  // `this`, so it must not be called after the relay ends.
  return
      [this](std::uint64_t done, std::uint64_t) { done_.store(done, std::memory_order_relaxed); };
}

ProgressSpan::ProgressSpan(std::uint64_t offset, std::uint64_t total, std::uint64_t parts) noexcept
    : configuration_(ActiveConfiguration()),
      outer_(innermost_span),
      offset_(offset),
      total_(total),
      parts_(parts) {
  innermost_span = this;
}

ProgressSpan::~ProgressSpan() {
  innermost_span = outer_;
}

}  // namespace quilix::detail

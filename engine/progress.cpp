#include "engine/progress.h"

#include <quilix/configuration.h>

namespace quilix::detail {
namespace {

constexpr auto kReportInterval = std::chrono::milliseconds(200);

thread_local ProgressState progress;
thread_local ProgressSpan* innermost_span = nullptr;

}  // namespace

ProgressState& ThreadProgress() noexcept {
  return progress;
}

void ReportProgress(std::uint64_t done, std::uint64_t total) {
  const Configuration* active = ActiveConfiguration();
  if (active == nullptr || !active->progress) {
    return;
  }
  // The spans of this configuration, innermost first; those of outer scopes wait for theirs.
  const auto mine = [active](const ProgressSpan* span) { return span->configuration_ == active; };
  for (ProgressSpan* span = innermost_span; span != nullptr; span = span->outer_) {
    if (mine(span)) {
      done = (span->offset_ + done) / span->parts_;
      total = span->total_;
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
  for (ProgressSpan* span = innermost_span; span != nullptr; span = span->outer_) {
    if (mine(span)) {
      span->reported_ = true;
      span->last_ = span->pending_;
    }
  }
  active->progress(done, total);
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

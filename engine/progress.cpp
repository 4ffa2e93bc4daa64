#include "engine/progress.h"

#include <quilix/configuration.h>

namespace quilix::detail {
namespace {

constexpr auto kReportInterval = std::chrono::milliseconds(200);

thread_local ProgressState progress;

}  // namespace

ProgressState& ThreadProgress() noexcept {
  return progress;
}

void ReportProgress(std::uint64_t done, std::uint64_t total) {
  const Configuration* active = ActiveConfiguration();
  if (active == nullptr || !active->progress) {
    return;
  }
  if (progress.span_total != 0) {
    done += progress.span_offset;
    total = progress.span_total;
  }
  const auto now = std::chrono::steady_clock::now();
  if (done < total && now - progress.last_report < kReportInterval) {
    return;
  }
  progress.last_report = now;
  active->progress(done, total);
}

ProgressSpan::ProgressSpan(std::uint64_t offset, std::uint64_t total) noexcept
    : outer_offset_(progress.span_offset), outer_total_(progress.span_total) {
  // Inside another span, this one is a part of that one's passes.
  progress.span_offset = outer_offset_ + offset;
  if (outer_total_ == 0) {
    progress.span_total = total;
  }
}

ProgressSpan::~ProgressSpan() {
  progress.span_offset = outer_offset_;
  progress.span_total = outer_total_;
}

}  // namespace quilix::detail

/*
 * Drops progress counts that do not exceed the highest already reported under the thread's
 * innermost RisingProgress; without one, each count passes through.
 */
#include "series/rising_progress.h"

#include "engine/progress.h"

namespace quilix::detail {
namespace {

thread_local RisingProgress* innermost = nullptr;

}  // namespace

RisingProgress::RisingProgress() noexcept : outer_(innermost) {
  innermost = this;
}

RisingProgress::~RisingProgress() {
  // Scopes must end in reverse order of their construction.
  innermost = outer_;
}

void SeriesProgress(std::uint64_t done, std::uint64_t total) {
  if (innermost != nullptr) {
    if (done <= innermost->highest_) {
      return;
    }
    innermost->highest_ = done;
  }
  ReportProgress(done, total);
}

}  // namespace quilix::detail

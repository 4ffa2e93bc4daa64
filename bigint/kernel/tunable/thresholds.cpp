// The thresholds as variables, for the benchmark build only: kernel_bench sets them by name
// before it runs, so that bench/calibrate.sh sweeps a switch point without rebuilding.
#include <cstring>

#include "bigint/kernel/thresholds.h"

namespace quilix::kernel {

#define QUILIX_DEFINE_THRESHOLD(name, value, benchmark, commit) std::size_t name = value;
QUILIX_KERNEL_THRESHOLDS(QUILIX_DEFINE_THRESHOLD)
#undef QUILIX_DEFINE_THRESHOLD

bool SetThreshold(const char* name, std::size_t value) noexcept {
#define QUILIX_SET_THRESHOLD(threshold, initial, benchmark, commit) \
  if (std::strcmp(name, #threshold) == 0) {                         \
    threshold = value;                                              \
    return true;                                                    \
  }
  QUILIX_KERNEL_THRESHOLDS(QUILIX_SET_THRESHOLD)
#undef QUILIX_SET_THRESHOLD
  return false;
}

}  // namespace quilix::kernel

/*
 * Cuts the steady clock's milliseconds to 32 bits, so readings ignore system time changes and wrap
 * about every 49.7 days.
 */
#include "platform/clock.h"

#include <chrono>

namespace quilix::platform {

std::uint32_t MilliClock() noexcept {
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
  return static_cast<std::uint32_t>(ms);
}

}  // namespace quilix::platform

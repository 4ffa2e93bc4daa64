/*
 * Checks that MilliClock advances with real time and does not step back between readings.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace quilix::platform {
namespace {

TEST(MilliClock, CountsAtLeastTheMillisecondsSlept) {
  const std::uint32_t start = MilliClock();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Unsigned subtraction survives a wrap of the counter: from 0xFFFFFFF6 to 0x0000000A is still
  // 20.
  const auto elapsed = static_cast<std::int32_t>(MilliClock() - start);
  EXPECT_GE(elapsed, 20);
}

TEST(MilliClock, NeverRunsBackwards) {
  std::uint32_t previous = MilliClock();
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t now = MilliClock();
    // The signed difference turns a step back into a negative number.
    ASSERT_GE(static_cast<std::int32_t>(now - previous), 0);
    previous = now;
  }
}

}  // namespace
}  // namespace quilix::platform

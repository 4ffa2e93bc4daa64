// The millisecond clock of the run command.
#pragma once

#include <cstdint>

namespace quilix::platform {

// Milliseconds since an arbitrary fixed point, wrapping modulo 2^32; differences of two
// readings taken as a signed 32-bit count give the elapsed time.
std::uint32_t MilliClock() noexcept;

}  // namespace quilix::platform

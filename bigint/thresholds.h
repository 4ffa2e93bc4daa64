// Every switch point between the fast engine's algorithms, in words of 32 bits. Each is tuned
// by bench/ on the development machine; the comment beside it says how.
#pragma once

#include <cstddef>

namespace quilix::kernel {

// Set by the kernel work; see bench/ for the calibration.

}  // namespace quilix::kernel

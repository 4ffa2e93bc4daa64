// The cancellation token this thread's work polls, for handing it to work on other threads.
// Internal.
#pragma once

#include <quilix/cancellation.h>

namespace quilix::platform {

// The token of SetCurrentCancellation(), or null.
const CancellationToken* CurrentCancellation() noexcept;

}  // namespace quilix::platform

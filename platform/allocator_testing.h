// Fault injection into the block allocator (platform/allocator.h) for the tests and fuzz targets
// of the error paths. Not installed: programs that use the library have no part in it.
#pragma once

#include <cstddef>

namespace quilix::platform {

// After `successes` more successful allocations and growths, every further one fails until
// ClearAllocationFailure. Shrinking never fails.
void FailAllocationsAfter(std::size_t successes) noexcept;
void ClearAllocationFailure() noexcept;
// Allocations and growths that succeeded on this thread since it started.
std::size_t AllocationCount() noexcept;

}  // namespace quilix::platform

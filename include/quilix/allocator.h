/// \file
/// The memory budget of the block allocator behind every big-integer block and scratch buffer.
///
/// On Linux an allocation almost never returns null: an over-large computation is killed by
/// the system instead. So live blocks are counted against a byte budget, and a request past it
/// fails exactly as a null return would, which lets the library raise EOutOfMemory and unwind
/// cleanly. The budget holds for the whole process, across threads.
#pragma once

#include <cstddef>

#include <quilix/export.h>

/// The process-wide services under the arithmetic: the memory budget and cancellation.
namespace quilix::platform {

/// The budget for live blocks, in bytes; DefaultMemoryLimit() until SetMemoryLimit() changes it.
QUILIX_API std::size_t MemoryLimit() noexcept;
/// Sets the budget for live blocks to `bytes`. Blocks already held stay valid; a later request
/// past the budget raises EOutOfMemory.
QUILIX_API void SetMemoryLimit(std::size_t bytes) noexcept;
/// The budget at start-up: half of the machine's physical memory.
QUILIX_API std::size_t DefaultMemoryLimit() noexcept;
/// The bytes held by live blocks right now, in the whole process.
QUILIX_API std::size_t MemoryInUse() noexcept;

/// Tunes the process's C heap for long computations; the library itself leaves the heap as the
/// program set it, so a program calls this once at start-up if it wants the tuning, as the
/// project's own programs do.
///
/// Kernels take and drop scratch buffers of the same large sizes over and over, and glibc's
/// default returns the top of the heap to the system at each such release and asks for it
/// again at the next allocation, which can cost more than the arithmetic. This keeps up to
/// 256 MiB of freed memory for reuse (M_TRIM_THRESHOLD) and serves requests below 32 MiB from
/// the heap (M_MMAP_THRESHOLD), so that only the truly large buffers are mapped separately and
/// go back to the system when released. The settings are process-wide and apply to every
/// malloc of the program. With a C library other than glibc it does nothing.
QUILIX_API void TuneHeapForLargeNumbers() noexcept;

}  // namespace quilix::platform

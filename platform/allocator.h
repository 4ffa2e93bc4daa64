// Block allocator behind every big-integer block and scratch buffer.
//
// On Linux an allocation almost never returns null: an over-large computation is killed by the
// system instead. So live blocks are counted against a byte budget, and a request past it fails
// exactly as a null return would, which lets the callers raise their out-of-memory error and
// unwind cleanly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quilix::platform {

// Returns nullptr when the budget or the system cannot satisfy the request.
void* BlockAllocate(std::size_t bytes) noexcept;
// Grows or shrinks a block, keeping min(old, new) leading bytes. Returns nullptr on failure and
// then leaves the old block valid and unchanged.
void* BlockReallocate(void* block, std::size_t old_bytes, std::size_t new_bytes) noexcept;
void BlockRelease(void* block, std::size_t bytes) noexcept;

// The budget for live blocks, in bytes. The default is half of physical memory.
std::size_t MemoryLimit() noexcept;
void SetMemoryLimit(std::size_t bytes) noexcept;
std::size_t DefaultMemoryLimit() noexcept;
// Bytes held by live blocks right now.
std::size_t MemoryInUse() noexcept;

}  // namespace quilix::platform

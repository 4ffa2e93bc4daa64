// Block allocator behind every big-integer block and scratch buffer, counted against the budget
// of <quilix/allocator.h>.
#pragma once

#include <cstddef>
#include <cstdint>

#include <quilix/allocator.h>

namespace quilix::platform {

// Returns nullptr when the budget or the system cannot satisfy the request.
void* BlockAllocate(std::size_t bytes) noexcept;
// Grows or shrinks a block, keeping min(old, new) leading bytes. Returns nullptr on failure and
// then leaves the old block valid and unchanged.
void* BlockReallocate(void* block, std::size_t old_bytes, std::size_t new_bytes) noexcept;
void BlockRelease(void* block, std::size_t bytes) noexcept;
// Gives back the part of the budget this thread holds for its next blocks, as a thread that
// served another's work does when that work is done.
void ReturnCredit() noexcept;

}  // namespace quilix::platform

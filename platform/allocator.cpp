#include "platform/allocator.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/allocator_testing.h"

namespace quilix::platform {
namespace {

// Counted in 64 bits and capped at the address space: a 32-bit process may run on a machine with
// more memory than it can address.
std::size_t PhysicalMemory() noexcept {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  std::uint64_t bytes = std::uint64_t{1} << 32;  // when the system does not say
  if (pages > 0 && page_size > 0) {
    bytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
  }
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(bytes, std::numeric_limits<std::size_t>::max()));
}

// Shared by every thread: the budget holds for the whole process. Bytes are counted before the
// system is asked for them, so that two threads cannot both pass the check for the last bytes.
std::atomic<std::size_t> limit{DefaultMemoryLimit()};
std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> allocations{0};
std::atomic<bool> failing{false};
std::atomic<std::size_t> successes_left{0};

bool InjectedFailure() noexcept {
  if (!failing.load(std::memory_order_relaxed)) {
    return false;
  }
  std::size_t left = successes_left.load(std::memory_order_relaxed);
  do {
    if (left == 0) {
      return true;
    }
  } while (!successes_left.compare_exchange_weak(left, left - 1, std::memory_order_relaxed));
  return false;
}

// Counts `extra` more bytes as in use when they fit the budget.
bool Reserve(std::size_t extra) noexcept {
  if (InjectedFailure()) {
    return false;
  }
  const std::size_t cap = limit.load(std::memory_order_relaxed);
  std::size_t used = in_use.load(std::memory_order_relaxed);
  do {
    if (extra > cap || used > cap - extra) {
      return false;
    }
  } while (!in_use.compare_exchange_weak(used, used + extra, std::memory_order_relaxed));
  return true;
}

void Unreserve(std::size_t bytes) noexcept {
  in_use.fetch_sub(bytes, std::memory_order_relaxed);
}

}  // namespace

void TuneHeapForLargeNumbers() noexcept {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

std::size_t DefaultMemoryLimit() noexcept {
  return PhysicalMemory() / 2;
}
std::size_t MemoryLimit() noexcept {
  return limit.load(std::memory_order_relaxed);
}
void SetMemoryLimit(std::size_t bytes) noexcept {
  limit.store(bytes, std::memory_order_relaxed);
}
std::size_t MemoryInUse() noexcept {
  return in_use.load(std::memory_order_relaxed);
}
std::size_t AllocationCount() noexcept {
  return allocations.load(std::memory_order_relaxed);
}

void FailAllocationsAfter(std::size_t successes) noexcept {
  successes_left.store(successes, std::memory_order_relaxed);
  failing.store(true, std::memory_order_relaxed);
}

void ClearAllocationFailure() noexcept {
  failing.store(false, std::memory_order_relaxed);
}

void* BlockAllocate(std::size_t bytes) noexcept {
  if (!Reserve(bytes)) {
    return nullptr;
  }
  void* block = std::malloc(bytes);
  if (block == nullptr) {
    Unreserve(bytes);
    return nullptr;
  }
  allocations.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* BlockReallocate(void* block, std::size_t old_bytes, std::size_t new_bytes) noexcept {
  const bool grows = new_bytes > old_bytes;
  if (grows && !Reserve(new_bytes - old_bytes)) {
    return nullptr;
  }
  void* moved = std::realloc(block, new_bytes);
  if (moved == nullptr) {
    if (grows) {
      Unreserve(new_bytes - old_bytes);
    }
    return nullptr;
  }
  if (grows) {
    allocations.fetch_add(1, std::memory_order_relaxed);
  } else {
    Unreserve(old_bytes - new_bytes);
  }
  return moved;
}

void BlockRelease(void* block, std::size_t bytes) noexcept {
  if (block != nullptr) {
    Unreserve(bytes);
    std::free(block);
  }
}

}  // namespace quilix::platform

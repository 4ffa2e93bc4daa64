#include "platform/allocator.h"

#include <unistd.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/allocator_testing.h"

namespace quilix::platform {
namespace {

std::size_t PhysicalMemory() noexcept {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) {
    return std::size_t{1} << 32;
  }
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size);
}

// Single-threaded like the values it serves: plain counters.
std::size_t limit = DefaultMemoryLimit();
std::size_t in_use = 0;
std::size_t allocations = 0;
bool failing = false;
std::size_t successes_left = 0;

bool Fits(std::size_t extra) noexcept {
  if (failing) {
    if (successes_left == 0) {
      return false;
    }
    --successes_left;
  }
  return extra <= limit && in_use <= limit - extra;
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
  return limit;
}
void SetMemoryLimit(std::size_t bytes) noexcept {
  limit = bytes;
}
std::size_t MemoryInUse() noexcept {
  return in_use;
}
std::size_t AllocationCount() noexcept {
  return allocations;
}

void FailAllocationsAfter(std::size_t successes) noexcept {
  failing = true;
  successes_left = successes;
}

void ClearAllocationFailure() noexcept {
  failing = false;
}

void* BlockAllocate(std::size_t bytes) noexcept {
  if (!Fits(bytes)) {
    return nullptr;
  }
  void* block = std::malloc(bytes);
  if (block != nullptr) {
    in_use += bytes;
    ++allocations;
  }
  return block;
}

void* BlockReallocate(void* block, std::size_t old_bytes, std::size_t new_bytes) noexcept {
  if (new_bytes > old_bytes && !Fits(new_bytes - old_bytes)) {
    return nullptr;
  }
  void* moved = std::realloc(block, new_bytes);
  if (moved != nullptr) {
    in_use = in_use - old_bytes + new_bytes;
    if (new_bytes > old_bytes) {
      ++allocations;
    }
  }
  return moved;
}

void BlockRelease(void* block, std::size_t bytes) noexcept {
  if (block != nullptr) {
    in_use -= bytes;
    std::free(block);
  }
}

}  // namespace quilix::platform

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
// The counter that every thread writes has a cache line of its own.
std::atomic<std::size_t> limit{DefaultMemoryLimit()};
std::atomic<bool> failing{false};
std::atomic<std::size_t> successes_left{0};
alignas(64) std::atomic<std::size_t> in_use{0};

// Threads that allocate side by side would all write `in_use` at every block, and wait for each
// other's writes far longer than the allocation takes. So while the budget has plenty left, each
// thread counts a slice of it as in use at once and serves its blocks from that credit; a
// thread's unused credit goes back when it grows too large, when the budget runs low (then
// every request is counted on its own, exactly), when the thread asks ReturnCredit() and when
// it ends. MemoryInUse() leaves out the asking thread's own credit.
constexpr std::size_t kCreditSlice = std::size_t{1} << 20;
constexpr std::size_t kCreditHeadroom = std::size_t{256} << 20;

void Unreserve(std::size_t bytes) noexcept {
  in_use.fetch_sub(bytes, std::memory_order_relaxed);
}

struct Credit {
  std::size_t bytes = 0;
  std::size_t allocations = 0;
  ~Credit() { Unreserve(bytes); }
};
thread_local Credit credit;

bool PlentyLeft() noexcept {
  const std::size_t cap = limit.load(std::memory_order_relaxed);
  const std::size_t used = in_use.load(std::memory_order_relaxed);
  return used <= cap && cap - used >= kCreditHeadroom;
}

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
  const bool plenty = PlentyLeft();
  if (plenty && extra <= credit.bytes) {
    credit.bytes -= extra;
    return true;
  }
  if (!plenty) {
    ReturnCredit();
  }
  const std::size_t take = plenty && extra < kCreditSlice ? extra + kCreditSlice : extra;
  const std::size_t cap = limit.load(std::memory_order_relaxed);
  std::size_t used = in_use.load(std::memory_order_relaxed);
  do {
    if (take > cap || used > cap - take) {
      return false;
    }
  } while (!in_use.compare_exchange_weak(used, used + take, std::memory_order_relaxed));
  credit.bytes += take - extra;
  return true;
}

void Release(std::size_t bytes) noexcept {
  credit.bytes += bytes;
  if (credit.bytes > 2 * kCreditSlice || !PlentyLeft()) {
    ReturnCredit();
  }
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
  return in_use.load(std::memory_order_relaxed) - credit.bytes;
}
void ReturnCredit() noexcept {
  Unreserve(credit.bytes);
  credit.bytes = 0;
}
std::size_t AllocationCount() noexcept {
  return credit.allocations;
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
    Release(bytes);
    return nullptr;
  }
  ++credit.allocations;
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
      Release(new_bytes - old_bytes);
    }
    return nullptr;
  }
  if (grows) {
    ++credit.allocations;
  } else {
    Release(old_bytes - new_bytes);
  }
  return moved;
}

void BlockRelease(void* block, std::size_t bytes) noexcept {
  if (block != nullptr) {
    std::free(block);
    Release(bytes);
  }
}

}  // namespace quilix::platform

// Stopping long work from another thread. While an evaluation runs, its token is the current one
// of its thread, and the loops of long operations poll it between their steps.
#pragma once

#include <atomic>

namespace quilix::platform {

class CancellationToken {
 public:
  // From any thread, and from a signal handler: one lock-free store.
  void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
  bool IsCancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

 private:
  static_assert(std::atomic<bool>::is_always_lock_free);
  std::atomic<bool> cancelled_{false};
};

// Makes `token` (or none) the one this thread's work polls; returns the previous one.
const CancellationToken* SetCurrentCancellation(const CancellationToken* token) noexcept;

// Raises ECancelled "Evaluation cancelled" once this thread's token is cancelled. One
// thread-local read and, with a token, one relaxed load.
void ThrowIfCancelled();

}  // namespace quilix::platform

/// \file
/// Stopping long work from another thread. While an evaluation runs, its token is the current
/// one of its thread, and the loops of long operations poll it between their steps.
#pragma once

#include <atomic>

#include <quilix/export.h>

namespace quilix::platform {

/// A flag that one thread raises and an evaluation on another thread polls. A Configuration
/// names the token of its evaluation; it must outlive the evaluation.
class CancellationToken {
 public:
  /// Asks the evaluations that poll this token to stop. Callable from any thread, and from a
  /// signal handler: one lock-free store.
  void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
  /// True once Cancel() was called.
  bool IsCancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

 private:
  static_assert(std::atomic<bool>::is_always_lock_free);
  std::atomic<bool> cancelled_{false};
};

/// Makes `token` (or none, for nullptr) the one this thread's work polls, and returns the
/// previous one. A ConfigurationScope does this for its configuration's token.
QUILIX_API const CancellationToken* SetCurrentCancellation(const CancellationToken* token) noexcept;

/// Raises ECancelled "Evaluation cancelled" once this thread's current token is cancelled, and
/// does nothing otherwise. Costs one thread-local read and, with a token, one relaxed load, so
/// a long loop of the caller's own can poll it at every step.
QUILIX_API void ThrowIfCancelled();

}  // namespace quilix::platform

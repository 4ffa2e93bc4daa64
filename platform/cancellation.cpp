/*
 * Keeps one borrowed cancellation token per thread, which a caller swaps in and later restores
 * from the returned pointer, while running work polls it and unwinds by exception.
 */
#include <quilix/cancellation.h>

#include <quilix/errors.h>
#include "platform/current_cancellation.h"

namespace quilix::platform {
namespace {

thread_local const CancellationToken* current = nullptr;

}  // namespace

const CancellationToken* SetCurrentCancellation(const CancellationToken* token) noexcept {
  const CancellationToken* previous = current;
  current = token;
  return previous;
}

const CancellationToken* CurrentCancellation() noexcept {
  return current;
}

void ThrowIfCancelled() {
  // With no token set, polling does nothing.
  if (current != nullptr && current->IsCancelled()) {
    throw ECancelled("Evaluation cancelled");
  }
}

}  // namespace quilix::platform

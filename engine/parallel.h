// One evaluation's work spread over the threads its configuration allows
// (Configuration::threads), on a small pool of threads shared by the process. Internal.
//
// A fork runs one part on a thread of the pool, under a copy of the forking thread's
// configuration and with its cancellation token, so that the engine, the threshold, the token
// and the memory budget (which is the process's) hold there as they do here. The threads are
// handed down: a fork gives some of those this thread may use to its part and keeps the rest
// until the part is done, so an evaluation never keeps more parts going than it was allowed
// threads, whatever the depth of the forks. Values must not be shared between the parts,
// except as operands of operations that only read them: products, divisions, decimal texts.
//
// Progress: a part on another thread reports to its fork, not to the callback, which is only
// ever called on the evaluating thread. While the part runs, the reports of the thread that
// forked it count the part's last report on top of their own passes (engine/progress.h).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace quilix::detail {

// A callable borrowed for the length of one call, which must outlive that call.
template <class... Args>
class Borrowed {
 public:
  template <class F>
  requires std::invocable<const F&, Args...> Borrowed(const F& f)
  noexcept  // NOLINT(google-explicit-constructor): any callable serves
      : object_(&f),
        call_([](const void* o, Args... args) { (*static_cast<const F*>(o))(args...); }) {}

  void operator()(Args... args) const { call_(object_, args...); }

 private:
  const void* object_;
  void (*call_)(const void*, Args...);
};
using Work = Borrowed<>;

// The threads this thread's work may use now: its configuration's, less those handed to forks
// that are still going; 1 outside every scope.
std::uint32_t SpareThreads() noexcept;

// Runs first() and second() and returns once both have ended. With two spare threads or more,
// first() runs on the pool with `first_threads` of them (half when 0; at least one is kept
// here) while second() runs here; otherwise first() and then second() run here. While this
// thread waits for first() to end it calls `waiting` every 100 ms, or else makes its last
// progress report again. A failure of either is raised here once both have ended, first()'s
// when both failed.
void InParallel(Work first, Work second, std::uint32_t first_threads = 0);
void InParallel(Work first, Work second, Work waiting, std::uint32_t first_threads = 0);

// body(i) for every i below `count`, spread over the spare threads by halves of the range.
void ForEachInParallel(std::size_t count, Borrowed<std::size_t> body);

}  // namespace quilix::detail

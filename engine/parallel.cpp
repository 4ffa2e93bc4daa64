#include "engine/parallel.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <quilix/configuration.h>
#include "engine/progress.h"
#include "platform/allocator.h"
#include "platform/current_cancellation.h"

namespace quilix::detail {
namespace {

// The threads this thread has handed to forks that are still going, for one configuration.
struct Lending {
  const Configuration* configuration;
  std::uint32_t threads;
  Lending* outer;
};
thread_local Lending* innermost_lending = nullptr;

// The part of a fork that may run elsewhere. It lives on the forking thread, which takes it
// back from the pool's queue when no thread of the pool took it first, and otherwise waits for
// its end before it goes.
class Part {
 public:
  Part(const Work& work, Configuration configuration)
      : work_(work), configuration_(std::move(configuration)) {}

  void Run() {
    try {
      const ConfigurationScope scope(configuration_);
      work_();
    } catch (...) {
      error_ = std::current_exception();
    }
    // The budget this thread held for its blocks goes back with the part.
    platform::ReturnCredit();
    // Notified under the lock: the forking thread may free the part as soon as it sees it done.
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    ended_.notify_all();
  }

  // Waits for the end of a part that a thread of the pool took, calling `waiting` meanwhile.
  void Wait(const Work& waiting) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ended_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
      lock.unlock();
      waiting();
      lock.lock();
    }
  }

  std::exception_ptr error() const { return error_; }

  // The pool's queue, under its lock.
  Part* next = nullptr;

 private:
  const Work& work_;
  const Configuration configuration_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::exception_ptr error_;
};

// The process's threads for the parts, started as they are first needed and kept until the
// process ends.
class Pool {
 public:
  static Pool& Instance() {
    static Pool pool;
    return pool;
  }

  ~Pool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    while (workers_ != nullptr) {
      Worker* w = workers_;
      workers_ = w->next;
      w->thread.join();
      delete w;
    }
  }

  void Submit(Part& part) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      (last_ == nullptr ? first_ : last_->next) = &part;
      last_ = &part;
      ++queued_;
      // Idle threads that were woken still count as idle until they take a part.
      if (idle_ < queued_ && threads_ < kMostThreads) {
        workers_ = new Worker{std::thread([this] { Serve(); }), workers_};
        ++threads_;
        return;
      }
    }
    wake_.notify_one();
  }

  // Takes a part back that no thread has taken, and then is the one to run it.
  bool TakeBack(Part& part) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Part* before = nullptr;
    for (Part* p = first_; p != nullptr; before = p, p = p->next) {
      if (p == &part) {
        Unlink(before, p);
        return true;
      }
    }
    return false;
  }

 private:
  struct Worker {
    std::thread thread;
    Worker* next;
  };

  Pool() = default;

  void Unlink(Part* before, Part* p) {
    (before == nullptr ? first_ : before->next) = p->next;
    if (last_ == p) {
      last_ = before;
    }
    p->next = nullptr;
    --queued_;
  }

  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || first_ != nullptr; });
      --idle_;
      if (first_ == nullptr) {
        return;
      }
      Part* part = first_;
      Unlink(nullptr, part);
      lock.unlock();
      part->Run();
      lock.lock();
    }
  }

  // Forks past the machine's threads gain nothing; their parts then run on the forking threads.
  const std::size_t kMostThreads = std::max(16u, 2 * std::thread::hardware_concurrency());
  std::mutex mutex_;
  std::condition_variable wake_;
  Part* first_ = nullptr;
  Part* last_ = nullptr;
  std::size_t queued_ = 0;
  Worker* workers_ = nullptr;
  std::size_t threads_ = 0;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

void Fork(const Work& first, const Work& second, const Work* waiting, std::uint32_t first_threads) {
  const std::uint32_t spare = SpareThreads();
  if (spare < 2) {
    first();
    second();
    return;
  }
  const std::uint32_t share = first_threads == 0 ? spare / 2 : std::min(first_threads, spare - 1);
  const Configuration* active = ActiveConfiguration();
  ProgressRelay relay;
  Configuration configuration = *active;
  configuration.threads = share;
  configuration.cancellation = platform::CurrentCancellation();
  configuration.progress = active->progress ? relay.Callback() : nullptr;
  Part part(first, std::move(configuration));
  std::exception_ptr second_error;
  {
    Lending lent{active, share, innermost_lending};
    innermost_lending = &lent;
    Pool& pool = Pool::Instance();
    pool.Submit(part);
    try {
      second();
    } catch (...) {
      second_error = std::current_exception();
    }
    if (pool.TakeBack(part)) {
      part.Run();
    } else if (waiting != nullptr) {
      part.Wait(*waiting);
    } else {
      part.Wait([] { RepeatLastReport(); });
    }
    innermost_lending = lent.outer;
  }
  RepeatLastReport();
  if (part.error()) {
    std::rethrow_exception(part.error());
  }
  if (second_error) {
    std::rethrow_exception(second_error);
  }
}

void ForEachIn(std::size_t lo, std::size_t hi, const Borrowed<std::size_t>& body) {
  if (hi - lo == 1 || SpareThreads() < 2) {
    for (std::size_t i = lo; i < hi; ++i) {
      body(i);
    }
    return;
  }
  const std::size_t mid = lo + (hi - lo) / 2;
  Fork([&] { ForEachIn(lo, mid, body); }, [&] { ForEachIn(mid, hi, body); }, nullptr, 0);
}

}  // namespace

std::uint32_t SpareThreads() noexcept {
  const Configuration* active = ActiveConfiguration();
  if (active == nullptr) {
    return 1;
  }
  std::uint32_t spare = std::max<std::uint32_t>(1, active->threads);
  for (const Lending* l = innermost_lending; l != nullptr; l = l->outer) {
    if (l->configuration == active) {
      spare -= l->threads;
    }
  }
  return spare;
}

void InParallel(Work first, Work second, std::uint32_t first_threads) {
  Fork(first, second, nullptr, first_threads);
}

void InParallel(Work first, Work second, Work waiting, std::uint32_t first_threads) {
  Fork(first, second, &waiting, first_threads);
}

void ForEachInParallel(std::size_t count, Borrowed<std::size_t> body) {
  if (count != 0) {
    ForEachIn(0, count, body);
  }
}

}  // namespace quilix::detail

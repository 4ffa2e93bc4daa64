// Forks of an evaluation's work: what the part on the pool runs under, how the threads are
// handed down, where failures and progress reports go.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <quilix/configuration.h>
#include "engine/parallel.h"
#include "engine/progress.h"
#include "platform/current_cancellation.h"

namespace quilix {
namespace {

// Set once; waited for with a generous limit, so that a part that never runs fails the test
// instead of hanging it.
class Signal {
 public:
  // The flag changes under the mutex, so a waiter cannot check it, find it down and then miss the
  // notification before it sleeps.
  void Raise() {
    const std::lock_guard<std::mutex> lock(mutex_);
    raised_ = true;
    changed_.notify_all();
  }
  // Returns true at once if the signal was raised before the call, and false if it is still down
  // after 30 seconds. The predicate also sends the thread back to sleep after a spurious wakeup.
  bool Await() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return raised_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool raised_ = false;
};

// The values the part records start out different from the expected ones, so a part that stored
// nothing would fail. Of 8 threads each side has 4 while the fork lasts, and the forking thread
// has its 8 again afterwards.
TEST(Threads, AForkRunsItsPartElsewhereUnderACopyOfTheConfigurationWithHalfTheThreads) {
  const CancellationToken token;
  const ConfigurationScope scope(
      {.engine = Engine::kPlain, .gcd_threshold = 77, .cancellation = &token, .threads = 8});
  Signal started;
  std::thread::id part_thread;
  std::uint32_t part_threshold = 0;
  Engine part_engine = Engine::kFast;
  const CancellationToken* part_token = nullptr;
  std::uint32_t part_spare = 0;
  std::uint32_t here_spare = 0;
  bool part_started = false;
  detail::InParallel(
      [&] {
        part_thread = std::this_thread::get_id();
        part_threshold = ActiveConfiguration()->gcd_threshold;
        part_engine = CurrentEngine();
        part_token = platform::CurrentCancellation();
        part_spare = detail::SpareThreads();
        started.Raise();
      },
      [&] {
        here_spare = detail::SpareThreads();
        // Waiting here keeps the forking thread busy until the part has started, so the part has
        // to start on another thread while this one is still occupied.
        part_started = started.Await();
      });
  ASSERT_TRUE(part_started);
  EXPECT_NE(part_thread, std::this_thread::get_id());
  EXPECT_EQ(part_threshold, 77u);
  EXPECT_EQ(part_engine, Engine::kPlain);
  EXPECT_EQ(part_token, &token);
  EXPECT_EQ(part_spare, 4u);
  EXPECT_EQ(here_spare, 4u);
  EXPECT_EQ(detail::SpareThreads(), 8u);
}

// A thread count of 0 behaves as 1. The vector needs no lock because both parts run on this
// thread, one after the other.
TEST(Threads, OneThreadRunsBothPartsHereInOrder) {
  for (const std::uint32_t threads : {0u, 1u}) {
    const ConfigurationScope scope({.threads = threads});
    std::vector<std::pair<int, std::thread::id>> order;
    detail::InParallel([&] { order.emplace_back(1, std::this_thread::get_id()); },
                       [&] { order.emplace_back(2, std::this_thread::get_id()); });
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], std::make_pair(1, std::this_thread::get_id()));
    EXPECT_EQ(order[1], std::make_pair(2, std::this_thread::get_id()));
  }
}

// A failure waits for the other part to end, so nothing it uses goes away under it.
TEST(Threads, AFailureOfEitherPartReachesTheForkOnceBothEnded) {
  const ConfigurationScope scope({.threads = 2});
  const struct {
    bool first_fails;
    bool second_fails;
    // The message expected at the fork. When both fail the first part's error wins, even though
    // its sleep makes it likely to be thrown later.
    const char* raised;
  } cases[] = {{true, false, "first"}, {false, true, "second"}, {true, true, "first"}};
  for (const auto& c : cases) {
    std::atomic<bool> first_ended{false};
    std::atomic<bool> second_ended{false};
    try {
      detail::InParallel(
          [&] {
            // Gives the second part time to fail while this one still runs. A fork that returned
            // at that point would leave first_ended false in the checks below.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            first_ended = true;
            if (c.first_fails) {
              throw std::runtime_error("first");
            }
          },
          [&] {
            second_ended = true;
            if (c.second_fails) {
              throw std::runtime_error("second");
            }
          });
      ADD_FAILURE() << "nothing raised";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.raised);
    }
    EXPECT_TRUE(first_ended);
    EXPECT_TRUE(second_ended);
  }
}

// Every index once, however the threads are handed down the nested forks.
TEST(Threads, EveryIndexRunsOnceOverNestedForks) {
  for (const std::uint32_t threads : {1u, 2u, 3u, 8u, 64u}) {
    const ConfigurationScope scope({.threads = threads});
    // Made at full size at once, as atomics cannot be moved by a growing vector. Each index has
    // its own counter, so a skipped index shows as 0 and a repeated one as 2.
    std::vector<std::atomic<int>> runs(1000);
    std::atomic<std::uint32_t> most_spare{0};
    detail::ForEachInParallel(runs.size(), [&](std::size_t i) {
      ++runs[i];
      std::uint32_t seen = most_spare;
      const std::uint32_t spare = detail::SpareThreads();
      // Raises the shared maximum without a lock. A failed exchange loads the current maximum into
      // seen, so the loop ends once this value is stored or another thread has stored one at least
      // as large.
      while (spare > seen && !most_spare.compare_exchange_weak(seen, spare)) {
      }
    });
    for (std::size_t i = 0; i < runs.size(); ++i) {
      ASSERT_EQ(runs[i], 1) << "index " << i << " on " << threads << " threads";
    }
    // At the leaves the threads are all handed out.
    EXPECT_EQ(most_spare, 1u) << threads << " threads";
  }
}

// The part's reports reach the callback on the forking thread, added to its own.
TEST(Threads, APartsProgressCountsWithTheForkingThreadsOnItsThread) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
  std::vector<std::thread::id> callers;
  Configuration configuration{.threads = 2};
  // The callback fills both vectors without a lock, which holds only as long as it runs on the
  // forking thread, as the loop at the end checks.
  configuration.progress = [&](std::uint64_t done, std::uint64_t total) {
    reports.emplace_back(done, total);
    callers.push_back(std::this_thread::get_id());
  };
  // The callback is set before this line because the scope takes a copy of the configuration.
  const ConfigurationScope scope(configuration);
  Signal reported;
  detail::InParallel(
      [&] {
        detail::ReportProgress(7, 7);
        reported.Raise();
      },
      [&] {
        // Fixes the order of the reports: the part's 7 passes are in before this thread reports 3
        // of 10, so the sum is 10 of 10. The part's own total of 7 is not added to the 10.
        ASSERT_TRUE(reported.Await());
        detail::ReportProgress(3, 10);
      });
  // Calling back on an empty vector is undefined, so the test stops here if no report came. Only
  // the last report is compared, which leaves open whether the part's passes were also reported
  // earlier.
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{10}, std::uint64_t{10}));
  for (const std::thread::id id : callers) {
    EXPECT_EQ(id, std::this_thread::get_id());
  }
}

}  // namespace
}  // namespace quilix

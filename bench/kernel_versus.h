// Side-by-side timing for the division, GCD and decimal benchmarks. On a shared machine the speed
// drifts by far more than the differences measured, but slowly compared with a fraction of a
// millisecond, so two contenders run alternately in short batches and the benchmark reports as
// the counter "ratio" the median over the batches of time(first) / time(second).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace quilix::bench {

inline void Versus(benchmark::State& state, const std::function<void()>& first,
                   const std::function<void()>& second) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  first();
  second();
  const double once = std::chrono::duration<double>(Clock::now() - start).count();
  const auto batch = std::max<std::size_t>(1, static_cast<std::size_t>(2e-4 / once));
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < batch; ++i) {
      first();
    }
    const auto t1 = Clock::now();
    for (std::size_t i = 0; i < batch; ++i) {
      second();
    }
    const auto t2 = Clock::now();
    ratios.push_back(std::chrono::duration<double>(t1 - t0).count() /
                     std::chrono::duration<double>(t2 - t1).count());
  }
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  state.counters["ratio"] = ratios[ratios.size() / 2];
}

}  // namespace quilix::bench

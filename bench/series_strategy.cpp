// The fast engine's series with and without the start from the exact partial sum, on the same
// configuration alternately: the counter "ratio" is the median of time(stepwise) / time(as
// chosen). Where the strategy walks after all (large thresholds, arguments it does not take) the
// ratio shows what its checks cost; where it starts from the partial sum, what that gains.
//
//   build/bench/bench/series_strategy_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <cstdint>

#include <quilix/configuration.h>
#include <quilix/series.h>
#include "bench/kernel_versus.h"

namespace {

using quilix::Configuration;
using quilix::ConfigurationScope;
using quilix::Engine;
using quilix::FixedPoint;

enum Function : std::int64_t { kSin, kCos, kArcTan, kArcTanHalf, kPi };

FixedPoint Evaluate(std::int64_t function, std::uint32_t passes) {
  switch (function) {
    case kSin:
      return quilix::Sin(FixedPoint(0.5L), passes);
    case kCos:
      return quilix::Cos(FixedPoint(0.5L), passes);
    case kArcTan:
      return quilix::ArcTan(FixedPoint(0.1244L), passes);
    case kArcTanHalf:
      return quilix::ArcTan(FixedPoint(0.5L), passes);
    default:
      return quilix::Pi(static_cast<std::int32_t>(passes));
  }
}

// Arguments: function, passes, threshold.
void StepwiseVsChosen(benchmark::State& state) {
  const std::int64_t function = state.range(0);
  const auto passes = static_cast<std::uint32_t>(state.range(1));
  const auto threshold = static_cast<std::uint32_t>(state.range(2));
  const Configuration stepwise{
      .engine = Engine::kFast, .gcd_threshold = threshold, .stepwise_series = true};
  const Configuration chosen{.engine = Engine::kFast, .gcd_threshold = threshold};
  quilix::bench::Versus(
      state,
      [&] {
        const ConfigurationScope scope(stepwise);
        benchmark::DoNotOptimize(Evaluate(function, passes));
      },
      [&] {
        const ConfigurationScope scope(chosen);
        benchmark::DoNotOptimize(Evaluate(function, passes));
      });
}

void Configurations(benchmark::internal::Benchmark* b) {
  for (const std::int64_t f : {kSin, kCos, kArcTan, kPi}) {
    // Walked: small thresholds before reductions start, and the large ones.
    for (const std::int64_t threshold : {64, 4096, 99999}) {
      b->Args({f, 300, threshold});
    }
    // Started from the partial sum.
    for (const std::int64_t passes : {1000, 3000}) {
      b->Args({f, passes, 0});
      b->Args({f, passes, 512});
    }
  }
  // An argument whose powers the strategy does not derive.
  b->Args({kArcTanHalf, 1000, 512});
}

BENCHMARK(StepwiseVsChosen)->Apply(Configurations)->Unit(benchmark::kMillisecond);

}  // namespace

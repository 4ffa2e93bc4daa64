// The fast engine's series with and without the start from the exact partial sum, on the same
// configuration alternately: the counter "ratio" is the median of time(stepwise) / time(as
// chosen). Where the strategy walks after all (large thresholds, arguments it does not take) the
// ratio shows what its checks cost; where it starts from the partial sum, what that gains.
//
//   build/bench/bench/series_strategy_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <cstdint>

#include <quilix/configuration.h>
#include "bench/kernel_versus.h"
#include "run/functions.h"

namespace {

using quilix::Configuration;
using quilix::ConfigurationScope;
using quilix::Engine;
using quilix::FixedPoint;
using quilix::Function;

// The series timed, by the first argument of the benchmark: the four functions in the order of
// their table, then an argument whose powers the strategy does not derive.
struct Series {
  Function function;
  long double argument;
};
constexpr Series kSeries[] = {
    {Function::kSin, 0.5L}, {Function::kCos, 0.5L},    {Function::kArcTan, 0.1244L},
    {Function::kPi, 0},     {Function::kArcTan, 0.5L},
};
constexpr std::int64_t kFourFunctions = 4;
constexpr std::int64_t kArcTanHalf = 4;

FixedPoint Evaluate(std::int64_t series, std::uint32_t passes) {
  const Series& s = kSeries[series];
  return quilix::Describe(s.function).evaluate(s.argument, passes);
}

// Arguments: the series' index in kSeries, passes, threshold.
void StepwiseVsChosen(benchmark::State& state) {
  const std::int64_t series = state.range(0);
  const auto passes = static_cast<std::uint32_t>(state.range(1));
  const auto threshold = static_cast<std::uint32_t>(state.range(2));
  const Configuration stepwise{
      .engine = Engine::kFast, .gcd_threshold = threshold, .stepwise_series = true};
  const Configuration chosen{.engine = Engine::kFast, .gcd_threshold = threshold};
  quilix::bench::Versus(
      state,
      [&] {
        const ConfigurationScope scope(stepwise);
        benchmark::DoNotOptimize(Evaluate(series, passes));
      },
      [&] {
        const ConfigurationScope scope(chosen);
        benchmark::DoNotOptimize(Evaluate(series, passes));
      });
}

void Configurations(benchmark::internal::Benchmark* b) {
  for (std::int64_t f = 0; f < kFourFunctions; ++f) {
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
  b->Args({kArcTanHalf, 1000, 512});
}

BENCHMARK(StepwiseVsChosen)->Apply(Configurations)->Unit(benchmark::kMillisecond);

}  // namespace

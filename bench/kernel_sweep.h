// The benchmarks that bench/calibrate.sh runs at sizes of its choosing: kernel_bench
// --sweep=NAME:SIZES registers the one of that name once more as Sweep/NAME over the sizes given
// (bench/main.cpp), beside its own fixed sizes.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace quilix::bench {

using BenchmarkFunction = void (*)(benchmark::State&);

struct Sweepable {
  std::string name;
  BenchmarkFunction run;
};

inline std::vector<Sweepable>& Sweepables() {
  static std::vector<Sweepable> all;
  return all;
}

inline bool MakeSweepable(const char* name, BenchmarkFunction run) {
  Sweepables().push_back({name, run});
  return true;
}

}  // namespace quilix::bench

#define QUILIX_SWEEPABLE(function)                   \
  [[maybe_unused]] const bool function##_sweepable = \
      ::quilix::bench::MakeSweepable(#function, function)

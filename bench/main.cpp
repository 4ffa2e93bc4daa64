// The benchmarks' entry point: Google Benchmark's own, after the heap tuning that the project's
// programs run with, so that the code is timed as the command-line tool runs it.
#include <benchmark/benchmark.h>

#include <quilix/allocator.h>

int main(int argc, char** argv) {
  quilix::platform::TuneHeapForLargeNumbers();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The benchmarks' entry point: Google Benchmark's own, after the heap tuning that the project's
// programs run with, so that the code is timed as the command-line tool runs it. Two options of
// its own come first, for bench/calibrate.sh:
//   --threshold=NAME=VALUE   sets a kernel threshold (bigint/kernel/thresholds.h) for this run
//   --sweep=NAME:SIZES       runs the benchmark NAME also as Sweep/NAME at SIZES, a comma list
//                            of sizes, each a number or numbers joined by '/' for several
//                            arguments
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <quilix/allocator.h>

#if defined(QUILIX_TUNABLE_THRESHOLDS)
#include "bigint/kernel/thresholds.h"
#endif
#include "bench/kernel_sweep.h"

namespace {

[[noreturn]] void Usage(std::string_view arg) {
  std::fprintf(stderr, "kernel_bench: cannot use %.*s\n", static_cast<int>(arg.size()), arg.data());
  std::exit(2);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.emplace_back(text.substr(at, end - at));
    if (end == std::string_view::npos) {
      return parts;
    }
    at = end + 1;
  }
}

std::int64_t Number(std::string_view arg, const std::string& text) {
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < 0) {
    Usage(arg);
  }
  return v;
}

void SetThreshold(std::string_view arg, std::string_view setting) {
  const std::size_t eq = setting.find('=');
  if (eq == std::string_view::npos) {
    Usage(arg);
  }
  const std::string name(setting.substr(0, eq));
  const auto value = static_cast<std::size_t>(Number(arg, std::string(setting.substr(eq + 1))));
#if defined(QUILIX_TUNABLE_THRESHOLDS)
  if (!quilix::kernel::SetThreshold(name.c_str(), value)) {
    Usage(arg);
  }
#else
  static_cast<void>(value);
  Usage(arg);
#endif
}

void Sweep(std::string_view arg, std::string_view setting) {
  const std::size_t colon = setting.find(':');
  if (colon == std::string_view::npos) {
    Usage(arg);
  }
  const std::string name(setting.substr(0, colon));
  for (const quilix::bench::Sweepable& s : quilix::bench::Sweepables()) {
    if (s.name != name) {
      continue;
    }
    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark(("Sweep/" + name).c_str(), s.run);
    for (const std::string& size : Split(setting.substr(colon + 1), ',')) {
      std::vector<std::int64_t> args;
      for (const std::string& n : Split(size, '/')) {
        args.push_back(Number(arg, n));
      }
      b->Args(args);
    }
    return;
  }
  Usage(arg);
}

}  // namespace

int main(int argc, char** argv) {
  quilix::platform::TuneHeapForLargeNumbers();
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--threshold=")) {
      SetThreshold(arg, arg.substr(12));
    } else if (arg.starts_with("--sweep=")) {
      Sweep(arg, arg.substr(8));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

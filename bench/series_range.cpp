// series_range: the fast engine over the window's range of configurations, each beside GMP's
// binary splitting of the same exact partial sum, for bench/series.sh.
//
//   series_range [--cap SECONDS] [--threads N] < configurations
//
// Each input line is "function argument passes threshold" ("-" for pi's argument). For each,
// the two run alternately, three times when a run takes under a second: quilix as the tool's
// --json does (the series, the result's text and both parts in decimal), GMP's split sum with
// the same texts. One tab-separated line per configuration: the configuration, the route the
// direct evaluation took, the best time of each and whether quilix's result is the split sum
// in lowest terms (then the ratio is one of the same exact value). A quilix run past the cap is
// cancelled and shown as "> cap". Quilix computes on N threads (1 unless told), GMP on one.
#include <gmpxx.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <quilix/cancellation.h>
#include <quilix/configuration.h>
#include <quilix/errors.h>
#include "bench/series_split_gmp.h"
#include "engine/parallel.h"
#include "run/functions.h"
#include "series/direct.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

mpz_class Integer(const quilix::BigInt& v) {
  return mpz_class(quilix::ToString(v), 10);
}

// The exact value of the double nearest the argument, as the library converts it: digits over
// a power of ten.
mpq_class ArgumentValue(long double x) {
  const quilix::FixedPoint f(x);
  mpq_class q(Integer(f.numerator), Integer(f.denominator));
  q.canonicalize();
  return q;
}

struct QuilixRun {
  std::optional<double> seconds;  // none: past the cap
  quilix::detail::fast::RouteTaken route;
  mpq_class value;
  bool lowest = false;
};

QuilixRun RunQuilix(const quilix::FunctionDescription& f, long double x, std::uint32_t passes,
                    std::uint32_t threshold, double cap, std::uint32_t threads) {
  quilix::CancellationToken stop;
  std::mutex m;
  std::condition_variable done_cv;
  bool done = false;
  std::thread timer([&] {
    std::unique_lock<std::mutex> lock(m);
    if (!done_cv.wait_for(lock, std::chrono::duration<double>(cap), [&] { return done; })) {
      stop.Cancel();
    }
  });
  QuilixRun r;
  const auto start = Clock::now();
  try {
    const quilix::ConfigurationScope scope({.engine = quilix::Engine::kFast,
                                            .gcd_threshold = threshold,
                                            .cancellation = &stop,
                                            .threads = threads});
    const quilix::FixedPoint v = f.evaluate(x, passes);
    r.route = quilix::detail::fast::LastRoute();
    const std::string text = quilix::ToString(v);
    // The two parts side by side, as the tool's report makes them.
    std::string top;
    std::string bottom;
    quilix::detail::InParallel([&] { top = quilix::ToString(v.numerator); },
                               [&] { bottom = quilix::ToString(v.denominator); });
    r.seconds = Seconds(Clock::now() - start);
    r.value = mpq_class(mpz_class(top, 10), mpz_class(bottom, 10));
    mpq_class canonical = r.value;
    canonical.canonicalize();
    r.lowest = canonical.get_num() == r.value.get_num() && canonical.get_den() == r.value.get_den();
    static_cast<void>(text);
  } catch (const quilix::ECancelled&) {
  }
  {
    const std::lock_guard<std::mutex> lock(m);
    done = true;
  }
  done_cv.notify_one();
  timer.join();
  return r;
}

// GMP's split sum, its text to as many places as quilix would print it and both parts.
double RunGmp(const std::string& name, const mpq_class& x, std::uint32_t passes, mpq_class& sum) {
  const auto start = Clock::now();
  sum = name == "pi" ? bench::SplitPi(passes) : bench::SplitPartialSum(name, x, passes);
  static_cast<void>(bench::SplitSumTexts(sum));
  return Seconds(Clock::now() - start);
}

const char* RouteName(const quilix::detail::fast::RouteTaken& r, std::uint32_t passes) {
  using quilix::detail::fast::Route;
  switch (r.route) {
    case Route::kWalked:
      return "walk";
    case Route::kLastPass:
      return "exact sum";
    case Route::kRestarted:
      return r.restart == passes ? "exact sum, checked" : "restart, walk";
    case Route::kSized:
      return r.restart == passes ? "sizes" : "sizes, unreduced";
    case Route::kZeroArgument:
      break;
  }
  return "zero argument";
}

}  // namespace

int main(int argc, char** argv) {
  double cap = 60;
  std::uint32_t threads = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--cap") {
      cap = std::stod(argv[i + 1]);
    } else if (std::string(argv[i]) == "--threads") {
      threads = static_cast<std::uint32_t>(std::stoul(argv[i + 1]));
    }
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string name, argument;
    std::uint32_t passes = 0, threshold = 0;
    if (!(in >> name >> argument >> passes >> threshold)) {
      continue;
    }
    const std::optional<quilix::Function> function = quilix::FunctionNamed(name);
    if (!function) {
      std::cerr << "series_range: no function " << name << "\n";
      return 2;
    }
    const auto& f = quilix::Describe(*function);
    const long double x = argument == "-" ? 0 : std::stold(argument);
    const mpq_class exact_x = ArgumentValue(x);
    // Negative until a run finishes.
    double best_quilix = -1;
    double best_gmp = -1;
    QuilixRun last;
    mpq_class split;
    for (int round = 0; round < 3; ++round) {
      last = RunQuilix(f, x, passes, threshold, cap, threads);
      const double g = RunGmp(name, exact_x, passes, split);
      if (best_gmp < 0 || g < best_gmp) {
        best_gmp = g;
      }
      if (!last.seconds) {
        best_quilix = -1;
        break;
      }
      if (best_quilix < 0 || *last.seconds < best_quilix) {
        best_quilix = *last.seconds;
      }
      if (best_quilix >= 1 && best_gmp >= 1) {
        break;
      }
    }
    const bool same = best_quilix >= 0 && last.lowest && last.value == split;
    std::printf("%s\t%s\t%u\t%u\t%s\t", name.c_str(), argument.c_str(), passes, threshold,
                RouteName(last.route, passes));
    if (best_quilix >= 0) {
      std::printf("%.3f", best_quilix);
    } else {
      std::printf("> %.0f", cap);
    }
    std::printf("\t%.3f\t%s\n", best_gmp, same ? "yes" : "no");
    std::fflush(stdout);
  }
  return 0;
}

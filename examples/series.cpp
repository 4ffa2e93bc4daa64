// The series evaluators under a configuration: the engine, the reduction threshold, a progress
// callback and a cancellation token.
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include <quilix/quilix.h>

int main() {
  using quilix::FixedPoint;

  const FixedPoint half(1, 2);
  std::cout << "Sin(1/2), 5 passes = " << ToString(quilix::Sin(half, 5)) << '\n';
  std::cout << "Cos(1/2), 5 passes = " << ToString(quilix::Cos(half, 5)) << '\n';
  std::cout << "ArcTan(1/5), 10 passes = " << ToString(quilix::ArcTan(FixedPoint(1, 5), 10))
            << '\n';

  // The reference algorithms give the same digits as the default fast engine.
  std::uint64_t last_done = 0;
  std::uint64_t last_total = 0;
  quilix::Configuration plain{.engine = quilix::Engine::kPlain, .gcd_threshold = 512};
  plain.progress = [&](std::uint64_t done, std::uint64_t total) {
    last_done = done;
    last_total = total;
  };
  {
    const quilix::ConfigurationScope scope(plain);
    std::cout << "Pi, 10 passes, plain engine = " << ToString(quilix::Pi(10)) << '\n';
  }
  std::cout << "last progress report: " << last_done << " of " << last_total << " passes\n";

  // A token cancelled from any thread stops the evaluation; here it is cancelled up front.
  quilix::CancellationToken stop;
  stop.Cancel();
  try {
    const quilix::ConfigurationScope scope(
        {.engine = quilix::Engine::kFast, .gcd_threshold = 512, .cancellation = &stop});
    quilix::Pi(100000);
  } catch (const quilix::ECancelled& e) {
    std::cout << "cancelled: " << e.Message() << '\n';
  }
  return EXIT_SUCCESS;
}

// Records the operands of every GCD and exact division that the fast engine's kernels receive
// while a series is walked pass by pass, for series_replay. The kernels are not touched: this
// program alone is linked with the linker's --wrap for kernel::Gcd and kernel::DivExact
// (bench/CMakeLists.txt), so the calls from the engine reach the wrappers below, which write the
// operands and go on to the real kernels.
//
//   series_record sin|cos|arctan|pi ARGUMENT PASSES THRESHOLD FILE
//
// FILE holds one record per call: the kind (0 GCD, 1 exact division), the two lengths in words
// as 64-bit numbers and the words of both operands, all in the machine's byte order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <quilix/configuration.h>
#include <quilix/series.h>
#include "bigint/kernel/kernel.h"
#include "platform/allocator.h"

using quilix::kernel::Word;

extern "C" {
std::size_t __real__ZN6quilix6kernel3GcdEPjPKjmS3_m(Word* g, const Word* a, std::size_t an,
                                                    const Word* b, std::size_t bn);
void __real__ZN6quilix6kernel8DivExactEPjPKjmS3_m(Word* q, const Word* a, std::size_t an,
                                                  const Word* b, std::size_t bn);
}

namespace {

std::FILE* out = nullptr;

void Record(std::uint8_t kind, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  if (out == nullptr) {
    return;
  }
  const std::uint64_t lengths[2] = {an, bn};
  const bool written =
      std::fwrite(&kind, 1, 1, out) == 1 && std::fwrite(lengths, sizeof lengths, 1, out) == 1 &&
      std::fwrite(a, sizeof(Word), an, out) == an && std::fwrite(b, sizeof(Word), bn, out) == bn;
  if (!written) {
    std::perror("series_record");
    std::exit(1);
  }
}

}  // namespace

extern "C" {
std::size_t __wrap__ZN6quilix6kernel3GcdEPjPKjmS3_m(Word* g, const Word* a, std::size_t an,
                                                    const Word* b, std::size_t bn) {
  Record(0, a, an, b, bn);
  return __real__ZN6quilix6kernel3GcdEPjPKjmS3_m(g, a, an, b, bn);
}
void __wrap__ZN6quilix6kernel8DivExactEPjPKjmS3_m(Word* q, const Word* a, std::size_t an,
                                                  const Word* b, std::size_t bn) {
  Record(1, a, an, b, bn);
  __real__ZN6quilix6kernel8DivExactEPjPKjmS3_m(q, a, an, b, bn);
}
}

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: series_record sin|cos|arctan|pi ARGUMENT PASSES THRESHOLD FILE\n");
    return 2;
  }
  quilix::platform::TuneHeapForLargeNumbers();
  const std::string function = argv[1];
  const long double argument = std::strtold(argv[2], nullptr);
  const auto passes = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  const quilix::Configuration configuration{
      .engine = quilix::Engine::kFast,
      .gcd_threshold = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10)),
      .stepwise_series = true};
  out = std::fopen(argv[5], "wb");
  if (out == nullptr) {
    std::perror(argv[5]);
    return 1;
  }
  {
    const quilix::ConfigurationScope scope(configuration);
    if (function == "sin") {
      static_cast<void>(quilix::Sin(quilix::FixedPoint(argument), passes));
    } else if (function == "cos") {
      static_cast<void>(quilix::Cos(quilix::FixedPoint(argument), passes));
    } else if (function == "arctan") {
      static_cast<void>(quilix::ArcTan(quilix::FixedPoint(argument), passes));
    } else if (function == "pi") {
      static_cast<void>(quilix::Pi(static_cast<std::int32_t>(passes)));
    } else {
      std::fprintf(stderr, "series_record: unknown function %s\n", argv[1]);
      return 2;
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

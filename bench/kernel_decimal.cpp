// Decimal text of n words and back: Quilix's ToString and ParseDecimal against GMP's mpz_get_str
// and mpz_set_str on the same number, and the schoolbook against the divide-and-conquer
// conversions around their thresholds for the calibration of bigint/kernel/thresholds.h. The
// "...Vs..." benchmarks report the median time ratio of first to second over alternating batches
// (bench/kernel_versus.h).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/kernel_sweep.h"
#include "bench/kernel_versus.h"
#include "bigint/kernel/kernel.h"

namespace {

using quilix::bench::Versus;
using quilix::kernel::Word;

std::vector<Word> RandomWords(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<Word> w(n);
  for (Word& v : w) {
    v = static_cast<Word>(rng());
  }
  w[n - 1] |= 0x80000000u;
  return w;
}

using DecimalKernel = std::string (*)(const Word*, std::size_t);
using ParseKernel = std::size_t (*)(Word*, const char*, std::size_t);

void RunDecimal(benchmark::State& state, DecimalKernel kernel) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<Word> x = RandomWords(n, 1);
  for (auto _ : state) {
    std::string text = kernel(x.data(), n);
    benchmark::DoNotOptimize(text.data());
  }
}

void DecimalQuilix(benchmark::State& state) {
  RunDecimal(state, quilix::kernel::ToString);
}

// One number as words and as a GMP integer with room for its text.
class Number {
 public:
  explicit Number(std::size_t n) : words_(RandomWords(n, 1)) {
    mpz_init(z_);
    mpz_import(z_, n, -1, sizeof(Word), 0, 0, words_.data());
    text_.resize(mpz_sizeinbase(z_, 10) + 2);
    digits_ = quilix::kernel::ToString(words_.data(), n);
    parsed_.resize(quilix::kernel::ParseDecimalWords(digits_.size()));
  }
  ~Number() { mpz_clear(z_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  void Run(DecimalKernel kernel) {
    std::string text = kernel(words_.data(), words_.size());
    benchmark::DoNotOptimize(text.data());
  }
  void RunGmp() {
    mpz_get_str(text_.data(), 10, z_);
    benchmark::DoNotOptimize(text_.data());
  }
  void RunParse(ParseKernel kernel) {
    kernel(parsed_.data(), digits_.data(), digits_.size());
    benchmark::DoNotOptimize(parsed_.data());
  }
  void RunParseGmp() {
    mpz_set_str(z_, digits_.c_str(), 10);
    benchmark::DoNotOptimize(z_);
  }

 private:
  std::vector<Word> words_;
  std::string digits_;
  std::vector<Word> parsed_;
  mpz_t z_;
  std::vector<char> text_;
};

void DecimalGmp(benchmark::State& state) {
  Number x(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    x.RunGmp();
  }
}
void DecimalVsGmp(benchmark::State& state) {
  Number x(static_cast<std::size_t>(state.range(0)));
  Versus(
      state, [&] { x.Run(quilix::kernel::ToString); }, [&] { x.RunGmp(); });
}
QUILIX_SWEEPABLE(DecimalVsGmp);

void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
}

// The lengths of the texts a long series run prints and reads, once each.
void LargeSizes(benchmark::internal::Benchmark* b) {
  b->Arg(262144)->Arg(1048576)->Iterations(1);
}

void ParseVsGmp(benchmark::State& state) {
  Number x(static_cast<std::size_t>(state.range(0)));
  Versus(
      state, [&] { x.RunParse(quilix::kernel::ParseDecimal); }, [&] { x.RunParseGmp(); });
}
QUILIX_SWEEPABLE(ParseVsGmp);

BENCHMARK(DecimalQuilix)->Apply(ComparisonSizes);
BENCHMARK(DecimalGmp)->Apply(ComparisonSizes);
BENCHMARK(DecimalVsGmp)->Apply(ComparisonSizes);
BENCHMARK(DecimalVsGmp)->Apply(LargeSizes);
BENCHMARK(ParseVsGmp)->Apply(ComparisonSizes);
BENCHMARK(ParseVsGmp)->Apply(LargeSizes);

// Calibration: the divide-and-conquer conversion always makes its top division and hands the
// halves to the threshold test, so the ratio crosses 1 at the best threshold.
void DecimalSchoolbookVsDivideConquer(benchmark::State& state) {
  Number x(static_cast<std::size_t>(state.range(0)));
  Versus(
      state, [&] { x.Run(quilix::kernel::ToStringSchoolbook); },
      [&] { x.Run(quilix::kernel::ToStringDivideConquer); });
}

void ThresholdSizes(benchmark::internal::Benchmark* b) {
  for (int n = 32; n <= 1024; n = n * 5 / 4) {
    b->Arg(n);
  }
}

BENCHMARK(DecimalSchoolbookVsDivideConquer)->Apply(ThresholdSizes);

// The same for parsing: the divide-and-conquer reading always splits at the top.
void ParseSchoolbookVsDivideConquer(benchmark::State& state) {
  Number x(static_cast<std::size_t>(state.range(0)));
  Versus(
      state, [&] { x.RunParse(quilix::kernel::ParseDecimalSchoolbook); },
      [&] { x.RunParse(quilix::kernel::ParseDecimalDivideConquer); });
}

BENCHMARK(ParseSchoolbookVsDivideConquer)->Apply(ThresholdSizes);

}  // namespace

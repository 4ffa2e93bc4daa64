// Decimal text of n words: Quilix's ToString against GMP's mpz_get_str on the same number, and
// the schoolbook against the divide-and-conquer conversion around its threshold for the
// calibration of bigint/kernel/thresholds.h. The "...Vs..." benchmarks report the median time ratio
// of first to second over alternating batches (bench/kernel_versus.h).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

 private:
  std::vector<Word> words_;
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

void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
}

BENCHMARK(DecimalQuilix)->Apply(ComparisonSizes);
BENCHMARK(DecimalGmp)->Apply(ComparisonSizes);
BENCHMARK(DecimalVsGmp)->Apply(ComparisonSizes);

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

}  // namespace

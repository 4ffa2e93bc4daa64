// Decimal text of n words: Quilix's ToDecimal against GMP's mpz_get_str on the same number, and
// the schoolbook against the divide-and-conquer conversion around its threshold for the
// calibration of bigint/thresholds.h.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bigint/kernels.h"

namespace {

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
  RunDecimal(state, quilix::kernel::ToDecimal);
}

void DecimalGmp(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<Word> words = RandomWords(n, 1);
  mpz_t x;
  mpz_init(x);
  mpz_import(x, n, -1, sizeof(Word), 0, 0, words.data());
  std::vector<char> text(mpz_sizeinbase(x, 10) + 2);
  for (auto _ : state) {
    mpz_get_str(text.data(), 10, x);
    benchmark::DoNotOptimize(text.data());
  }
  mpz_clear(x);
}

void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
}

BENCHMARK(DecimalQuilix)->Apply(ComparisonSizes);
BENCHMARK(DecimalGmp)->Apply(ComparisonSizes);

// Calibration: the divide-and-conquer conversion always makes its top division and hands the
// halves to the threshold test, so the curves cross at the best threshold.
void DecimalSchoolbook(benchmark::State& state) {
  RunDecimal(state, quilix::kernel::ToDecimalSchoolbook);
}
void DecimalDivideConquer(benchmark::State& state) {
  RunDecimal(state, quilix::kernel::ToDecimalDivideConquer);
}

void ThresholdSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 600; n = n * 5 / 4) {
    b->Arg(n);
  }
}

BENCHMARK(DecimalSchoolbook)->Apply(ThresholdSizes);
BENCHMARK(DecimalDivideConquer)->Apply(ThresholdSizes);

}  // namespace

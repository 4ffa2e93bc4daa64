// GCD of two n-word numbers: Quilix's Gcd against GMP's mpz_gcd on the same numbers, and
// Lehmer's GCD against the half-GCD around its threshold for the calibration of
// bigint/thresholds.h.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <random>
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

using GcdKernel = std::size_t (*)(Word*, const Word*, std::size_t, const Word*, std::size_t);

void RunGcd(benchmark::State& state, GcdKernel kernel) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<Word> a = RandomWords(n, 1);
  const std::vector<Word> b = RandomWords(n, 2);
  std::vector<Word> g(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(kernel(g.data(), a.data(), n, b.data(), n));
    benchmark::ClobberMemory();
  }
}

void GcdQuilix(benchmark::State& state) {
  RunGcd(state, quilix::kernel::Gcd);
}

void GcdGmp(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<Word> aw = RandomWords(n, 1);
  const std::vector<Word> bw = RandomWords(n, 2);
  mpz_t a;
  mpz_t b;
  mpz_t g;
  mpz_inits(a, b, g, nullptr);
  mpz_import(a, n, -1, sizeof(Word), 0, 0, aw.data());
  mpz_import(b, n, -1, sizeof(Word), 0, 0, bw.data());
  for (auto _ : state) {
    mpz_gcd(g, a, b);
    benchmark::ClobberMemory();
  }
  mpz_clears(a, b, g, nullptr);
}

void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
}

BENCHMARK(GcdQuilix)->Apply(ComparisonSizes);
BENCHMARK(GcdGmp)->Apply(ComparisonSizes);

// Calibration: the half-GCD always makes its top reduction and hands the rest to the threshold
// test, so the curves cross at the best threshold.
void GcdLehmer(benchmark::State& state) {
  RunGcd(state, quilix::kernel::GcdLehmer);
}
void GcdHalf(benchmark::State& state) {
  RunGcd(state, quilix::kernel::GcdHalf);
}

void ThresholdSizes(benchmark::internal::Benchmark* b) {
  for (int n = 128; n <= 4096; n = n * 5 / 4) {
    b->Arg(n);
  }
}

BENCHMARK(GcdLehmer)->Apply(ThresholdSizes);
BENCHMARK(GcdHalf)->Apply(ThresholdSizes);

}  // namespace

// Products of n x n words: Quilix's Multiply against GMP's mpn_mul on the same numbers (n words
// of 32 bits are n / 2 GMP limbs), and each single algorithm on both sides of its threshold for
// the calibration of bigint/thresholds.h.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <cstring>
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

using Kernel = void (*)(Word*, const Word*, std::size_t, const Word*, std::size_t);

void RunKernel(benchmark::State& state, Kernel kernel, bool square) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<Word> x = RandomWords(n, 1);
  const std::vector<Word> y = square ? x : RandomWords(n, 2);
  std::vector<Word> z(2 * n);
  for (auto _ : state) {
    kernel(z.data(), x.data(), n, square ? x.data() : y.data(), n);
    benchmark::DoNotOptimize(z.data());
    benchmark::ClobberMemory();
  }
}

void RunGmp(benchmark::State& state, bool square) {
  const auto n = static_cast<std::size_t>(state.range(0));
  static_assert(sizeof(mp_limb_t) == 2 * sizeof(Word));
  const std::size_t limbs = n / 2;
  const std::vector<Word> xw = RandomWords(n, 1);
  const std::vector<Word> yw = RandomWords(n, 2);
  std::vector<mp_limb_t> x(limbs);
  std::vector<mp_limb_t> y(limbs);
  std::vector<mp_limb_t> z(2 * limbs);
  std::memcpy(x.data(), xw.data(), n * sizeof(Word));
  std::memcpy(y.data(), yw.data(), n * sizeof(Word));
  const auto size = static_cast<mp_size_t>(limbs);
  for (auto _ : state) {
    if (square) {
      mpn_sqr(z.data(), x.data(), size);
    } else {
      mpn_mul(z.data(), x.data(), size, y.data(), size);
    }
    benchmark::DoNotOptimize(z.data());
    benchmark::ClobberMemory();
  }
}

void MulQuilix(benchmark::State& state) {
  RunKernel(state, quilix::kernel::Multiply, false);
}
void MulGmp(benchmark::State& state) {
  RunGmp(state, false);
}
void SqrQuilix(benchmark::State& state) {
  RunKernel(state, quilix::kernel::Multiply, true);
}
void SqrGmp(benchmark::State& state) {
  RunGmp(state, true);
}

void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
}

BENCHMARK(MulQuilix)->Apply(ComparisonSizes);
BENCHMARK(MulGmp)->Apply(ComparisonSizes);
BENCHMARK(SqrQuilix)->Apply(ComparisonSizes);
BENCHMARK(SqrGmp)->Apply(ComparisonSizes);

// Calibration: each algorithm does one step at the top and hands its sub-products to the
// dispatcher, so two neighbours timed over the same sizes cross at the best threshold.
void MulSchoolbook(benchmark::State& state) {
  RunKernel(state, quilix::kernel::MulSchoolbook, false);
}
void MulKaratsuba(benchmark::State& state) {
  RunKernel(state, quilix::kernel::MulKaratsuba, false);
}
void MulToom3(benchmark::State& state) {
  RunKernel(state, quilix::kernel::MulToom3, false);
}
void MulNtt(benchmark::State& state) {
  RunKernel(state, quilix::kernel::MulNtt, false);
}
void SqrKaratsuba(benchmark::State& state) {
  RunKernel(state, quilix::kernel::MulKaratsuba, true);
}
void SqrToom3(benchmark::State& state) {
  RunKernel(state, quilix::kernel::MulToom3, true);
}
void SqrNtt(benchmark::State& state) {
  RunKernel(state, quilix::kernel::MulNtt, true);
}

void KaratsubaSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 160; n += 8) {
    b->Arg(n);
  }
}
void Toom3Sizes(benchmark::internal::Benchmark* b) {
  for (int n = 64; n <= 640; n += 32) {
    b->Arg(n);
  }
}
void NttSizes(benchmark::internal::Benchmark* b) {
  for (int n = 512; n <= 8192; n = n * 5 / 4) {
    b->Arg(n);
  }
}

BENCHMARK(MulSchoolbook)->Apply(KaratsubaSizes);
BENCHMARK(MulKaratsuba)->Apply(KaratsubaSizes);
BENCHMARK(SqrKaratsuba)->Apply(KaratsubaSizes);
BENCHMARK(MulKaratsuba)->Apply(Toom3Sizes);
BENCHMARK(MulToom3)->Apply(Toom3Sizes);
BENCHMARK(SqrKaratsuba)->Apply(Toom3Sizes);
BENCHMARK(SqrToom3)->Apply(Toom3Sizes);
BENCHMARK(MulToom3)->Apply(NttSizes);
BENCHMARK(MulNtt)->Apply(NttSizes);
BENCHMARK(SqrToom3)->Apply(NttSizes);
BENCHMARK(SqrNtt)->Apply(NttSizes);

}  // namespace

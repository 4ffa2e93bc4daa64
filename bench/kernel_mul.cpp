// Products of n x n words: Quilix's Multiply against GMP's mpn_mul on the same numbers (n words
// of 32 bits are n / 2 GMP limbs), and each single algorithm on both sides of its threshold for
// the calibration of bigint/thresholds.h.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bigint/kernels.h"
#include "bigint/mul_internal.h"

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
// dispatcher, so timing two neighbours over the same sizes shows where one overtakes the other.
// They run alternately in short batches and the counter "ratio" is the median over the batches
// of time(first) / time(second): on a busy machine the load drifts more slowly than a batch, so
// the ratio stays steady where the times themselves do not. Below 1 the first one is faster.
void Versus(benchmark::State& state, Kernel first, Kernel second, bool square) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<Word> x = RandomWords(n, 1);
  const std::vector<Word> y = square ? x : RandomWords(n, 2);
  const Word* yp = square ? x.data() : y.data();
  std::vector<Word> z(2 * n);
  const std::size_t batch = std::max<std::size_t>(1, 200000 / (n * n));
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < batch; ++i) {
      first(z.data(), x.data(), n, yp, n);
      benchmark::ClobberMemory();
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < batch; ++i) {
      second(z.data(), x.data(), n, yp, n);
      benchmark::ClobberMemory();
    }
    const auto t2 = std::chrono::steady_clock::now();
    ratios.push_back(std::chrono::duration<double>(t1 - t0).count() /
                     std::chrono::duration<double>(t2 - t1).count());
  }
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  state.counters["ratio"] = ratios[ratios.size() / 2];
}

void SqrSchoolbook(Word* z, const Word* x, std::size_t n, const Word*, std::size_t) {
  quilix::kernel::detail::SqrSchoolbook(z, x, n);
}

void KaratsubaVsSchoolbook(benchmark::State& state) {
  Versus(state, quilix::kernel::MulKaratsuba, quilix::kernel::MulSchoolbook, false);
}
void Toom3VsKaratsuba(benchmark::State& state) {
  Versus(state, quilix::kernel::MulToom3, quilix::kernel::MulKaratsuba, false);
}
void NttVsToom3(benchmark::State& state) {
  Versus(state, quilix::kernel::MulNtt, quilix::kernel::MulToom3, false);
}
void SqrKaratsubaVsSchoolbook(benchmark::State& state) {
  Versus(state, quilix::kernel::MulKaratsuba, SqrSchoolbook, true);
}
void SqrToom3VsKaratsuba(benchmark::State& state) {
  Versus(state, quilix::kernel::MulToom3, quilix::kernel::MulKaratsuba, true);
}
void SqrNttVsToom3(benchmark::State& state) {
  Versus(state, quilix::kernel::MulNtt, quilix::kernel::MulToom3, true);
}

// Sizes in steps of about 12%.
void Around(benchmark::internal::Benchmark* b, int lo, int hi) {
  for (int n = lo; n <= hi; n += std::max(2, n / 8)) {
    b->Arg(n);
  }
}
void KaratsubaSizes(benchmark::internal::Benchmark* b) {
  Around(b, 16, 320);
}
void Toom3Sizes(benchmark::internal::Benchmark* b) {
  Around(b, 64, 1200);
}
void NttSizes(benchmark::internal::Benchmark* b) {
  Around(b, 256, 12000);
}

BENCHMARK(KaratsubaVsSchoolbook)->Apply(KaratsubaSizes);
BENCHMARK(SqrKaratsubaVsSchoolbook)->Apply(KaratsubaSizes);
BENCHMARK(Toom3VsKaratsuba)->Apply(Toom3Sizes);
BENCHMARK(SqrToom3VsKaratsuba)->Apply(Toom3Sizes);
BENCHMARK(NttVsToom3)->Apply(NttSizes);
BENCHMARK(SqrNttVsToom3)->Apply(NttSizes);

}  // namespace

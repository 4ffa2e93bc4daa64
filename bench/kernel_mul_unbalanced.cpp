// Unbalanced products, the shape of a series' unreduced sums: a numerator or denominator of
// thousands of words times a term of tens to hundreds. Quilix's Mul against GMP's mpn_mul on
// the same numbers, m x n words (m >= n, both even: GMP gets half as many 64-bit limbs).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/kernel_sweep.h"
#include "bench/kernel_versus.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/word_ops.h"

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

void MulUnbalancedVsGmp(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  const auto n = static_cast<std::size_t>(state.range(1));
  const std::vector<Word> x = RandomWords(m, 1);
  const std::vector<Word> y = RandomWords(n, 2);
  std::vector<Word> z(m + n);
  std::vector<mp_limb_t> gx(m / 2);
  std::vector<mp_limb_t> gy(n / 2);
  std::vector<mp_limb_t> gz((m + n) / 2);
  static_assert(sizeof(mp_limb_t) == 2 * sizeof(Word));
  // An odd word count leaves GMP a word short: the same numbers but for their top word.
  std::memcpy(gx.data(), x.data(), gx.size() * sizeof(mp_limb_t));
  std::memcpy(gy.data(), y.data(), gy.size() * sizeof(mp_limb_t));
  quilix::bench::Versus(
      state,
      [&] {
        quilix::kernel::Mul(z.data(), x.data(), m, y.data(), n);
        benchmark::DoNotOptimize(z.data());
      },
      [&] {
        mpn_mul(gz.data(), gx.data(), static_cast<mp_size_t>(m / 2), gy.data(),
                static_cast<mp_size_t>(n / 2));
        benchmark::DoNotOptimize(gz.data());
      });
}
QUILIX_SWEEPABLE(MulUnbalancedVsGmp);

// Calibration of kMulToom53Threshold and kMulToom32Threshold (bigint/kernel/thresholds.h): one
// piece of their shape (5k x 3k words, or 3k x 2k) through the step against the route below the
// thresholds, pieces of y's length through MulDispatch added up.
void PieceVsChunks(benchmark::State& state, std::size_t pieces, std::size_t parts,
                   quilix::kernel::detail::ProductStep step) {
  namespace detail = quilix::kernel::detail;
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::size_t xn = pieces * ((n + parts - 1) / parts);
  const std::vector<Word> x = RandomWords(xn, 1);
  const std::vector<Word> y = RandomWords(n, 2);
  std::vector<Word> z(xn + n);
  std::vector<Word> words(detail::MulScratchWords(xn, n));
  const detail::Scratch scratch{words.data(), words.size()};
  quilix::bench::Versus(
      state,
      [&] {
        step(z.data(), x.data(), xn, y.data(), n, scratch);
        benchmark::DoNotOptimize(z.data());
      },
      [&] {
        detail::MulDispatch(z.data(), x.data(), n, y.data(), n, scratch);
        Word* piece = scratch.words;
        const std::size_t rest = xn - n;
        detail::MulDispatch(piece, x.data() + n, rest, y.data(), n, detail::Take(scratch, 3 * n));
        const Word carry = quilix::kernel::AddN(z.data() + n, z.data() + n, piece, n);
        quilix::kernel::AddWord(z.data() + 2 * n, piece + n, rest, carry);
        benchmark::DoNotOptimize(z.data());
      });
}

void Toom53VsChunks(benchmark::State& state) {
  PieceVsChunks(state, 5, 3, quilix::kernel::detail::Toom53Step);
}
void Toom32VsChunks(benchmark::State& state) {
  PieceVsChunks(state, 3, 2, quilix::kernel::detail::Toom32Step);
}

void UnbalancedShapes(benchmark::internal::Benchmark* b) {
  for (const int m : {4096, 25000}) {
    for (const int n : {16, 50, 64, 100, 128, 200, 300, 500, 1000}) {
      b->Args({m, n});
    }
  }
}

BENCHMARK(MulUnbalancedVsGmp)->Apply(UnbalancedShapes);
BENCHMARK(Toom32VsChunks)->DenseRange(24, 160, 8)->Arg(200)->Arg(300)->Arg(450)->Arg(600)->Arg(900);
BENCHMARK(Toom53VsChunks)->Apply([](benchmark::internal::Benchmark* b) {
  for (const int n :
       {48, 72, 90, 100, 110, 120, 130, 140, 150, 200, 300, 450, 600, 900, 1200, 2000, 3000}) {
    b->Arg(n);
  }
});

}  // namespace

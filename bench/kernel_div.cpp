// Division of 2n by n words: Quilix's Divide against GMP's mpn_tdiv_qr on the same numbers (n words
// of 32 bits are n / 2 GMP limbs); unbalanced and exact divisions beside GMP's; and Knuth's
// algorithm D against Burnikel-Ziegler, and the two exact divisions, around their thresholds for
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
  if (w[n - 1] == 0) {
    w[n - 1] = 1;
  }
  return w;
}

std::vector<mp_limb_t> ToLimbs(const std::vector<Word>& w) {
  static_assert(sizeof(mp_limb_t) == 2 * sizeof(Word));
  std::vector<mp_limb_t> l((w.size() + 1) / 2, 0);
  std::memcpy(l.data(), w.data(), w.size() * sizeof(Word));
  return l;
}

using DivKernel = void (*)(Word*, Word*, const Word*, std::size_t, const Word*, std::size_t);

void RunDivision(benchmark::State& state, DivKernel kernel, std::size_t an, std::size_t bn) {
  const std::vector<Word> a = RandomWords(an, 1);
  const std::vector<Word> b = RandomWords(bn, 2);
  std::vector<Word> q(an - bn + 1);
  std::vector<Word> r(bn);
  for (auto _ : state) {
    kernel(q.data(), r.data(), a.data(), an, b.data(), bn);
    benchmark::DoNotOptimize(q.data());
    benchmark::DoNotOptimize(r.data());
    benchmark::ClobberMemory();
  }
}

void RunGmpDivision(benchmark::State& state, std::size_t an, std::size_t bn) {
  const std::vector<mp_limb_t> a = ToLimbs(RandomWords(an, 1));
  const std::vector<mp_limb_t> b = ToLimbs(RandomWords(bn, 2));
  std::vector<mp_limb_t> q(a.size() - b.size() + 1);
  std::vector<mp_limb_t> r(b.size());
  for (auto _ : state) {
    mpn_tdiv_qr(q.data(), r.data(), 0, a.data(), static_cast<mp_size_t>(a.size()), b.data(),
                static_cast<mp_size_t>(b.size()));
    benchmark::DoNotOptimize(q.data());
    benchmark::DoNotOptimize(r.data());
    benchmark::ClobberMemory();
  }
}

std::size_t Arg(const benchmark::State& state, int i) {
  return static_cast<std::size_t>(state.range(i));
}

void DivQuilix(benchmark::State& state) {
  RunDivision(state, quilix::kernel::Divide, 2 * Arg(state, 0), Arg(state, 0));
}
void DivGmp(benchmark::State& state) {
  RunGmpDivision(state, 2 * Arg(state, 0), Arg(state, 0));
}

// Dividend of range(0) words by divisor of range(1) words.
void DivUnbalancedQuilix(benchmark::State& state) {
  RunDivision(state, quilix::kernel::Divide, Arg(state, 0), Arg(state, 1));
}
void DivUnbalancedGmp(benchmark::State& state) {
  RunGmpDivision(state, Arg(state, 0), Arg(state, 1));
}

void DivWordQuilix(benchmark::State& state) {
  const std::size_t n = Arg(state, 0);
  const std::vector<Word> a = RandomWords(n, 1);
  std::vector<Word> q(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(quilix::kernel::DivWord(q.data(), a.data(), n, 1000000007u));
    benchmark::ClobberMemory();
  }
}
void DivWordGmp(benchmark::State& state) {
  const std::vector<mp_limb_t> a = ToLimbs(RandomWords(Arg(state, 0), 1));
  std::vector<mp_limb_t> q(a.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        mpn_divrem_1(q.data(), 0, a.data(), static_cast<mp_size_t>(a.size()), 1000000007u));
    benchmark::ClobberMemory();
  }
}

// A 2n-word multiple of an n-word divisor.
struct Multiple {
  std::vector<Word> a;
  std::vector<Word> b;
};
Multiple MakeMultiple(std::size_t n) {
  Multiple m{std::vector<Word>(2 * n), RandomWords(n, 2)};
  const std::vector<Word> q = RandomWords(n, 3);
  quilix::kernel::Multiply(m.a.data(), m.b.data(), n, q.data(), n);
  return m;
}

void DivExactQuilix(benchmark::State& state) {
  const std::size_t n = Arg(state, 0);
  const Multiple m = MakeMultiple(n);
  std::vector<Word> q(n + 1);
  for (auto _ : state) {
    quilix::kernel::DivExact(q.data(), m.a.data(), 2 * n, m.b.data(), n);
    benchmark::DoNotOptimize(q.data());
    benchmark::ClobberMemory();
  }
}
void DivExactGmp(benchmark::State& state) {
  const std::size_t n = Arg(state, 0);
  const Multiple m = MakeMultiple(n);
  mpz_t a;
  mpz_t b;
  mpz_t q;
  mpz_inits(a, b, q, nullptr);
  mpz_import(a, 2 * n, -1, sizeof(Word), 0, 0, m.a.data());
  mpz_import(b, n, -1, sizeof(Word), 0, 0, m.b.data());
  for (auto _ : state) {
    mpz_divexact(q, a, b);
    benchmark::ClobberMemory();
  }
  mpz_clears(a, b, q, nullptr);
}

// Exact division through the general division, for the exact division's fallback threshold.
void DivExactByDivide(benchmark::State& state) {
  const std::size_t n = Arg(state, 0);
  const Multiple m = MakeMultiple(n);
  std::vector<Word> q(n + 1);
  std::vector<Word> r(n);
  for (auto _ : state) {
    quilix::kernel::Divide(q.data(), r.data(), m.a.data(), 2 * n, m.b.data(), n);
    benchmark::DoNotOptimize(q.data());
    benchmark::ClobberMemory();
  }
}

void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
}

BENCHMARK(DivQuilix)->Apply(ComparisonSizes);
BENCHMARK(DivGmp)->Apply(ComparisonSizes);
BENCHMARK(DivUnbalancedQuilix)->Args({4096, 64})->Args({65536, 512})->Args({65536, 8192});
BENCHMARK(DivUnbalancedGmp)->Args({4096, 64})->Args({65536, 512})->Args({65536, 8192});
BENCHMARK(DivWordQuilix)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(DivWordGmp)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(DivExactQuilix)->Apply(ComparisonSizes);
BENCHMARK(DivExactGmp)->Apply(ComparisonSizes);

// Calibration: both algorithms hand their sub-divisions and products to the dispatchers, so the
// crossing of the two curves is the best threshold.
void DivSchoolbook(benchmark::State& state) {
  RunDivision(state, quilix::kernel::DivSchoolbook, 2 * Arg(state, 0), Arg(state, 0));
}
void DivBurnikel(benchmark::State& state) {
  RunDivision(state, quilix::kernel::DivBurnikel, 2 * Arg(state, 0), Arg(state, 0));
}

void BurnikelSizes(benchmark::internal::Benchmark* b) {
  for (int n = 32; n <= 512; n = n * 5 / 4) {
    b->Arg(n);
  }
}
void ExactSizes(benchmark::internal::Benchmark* b) {
  for (int n = 32; n <= 8192; n *= 2) {
    b->Arg(n);
  }
}

BENCHMARK(DivSchoolbook)->Apply(BurnikelSizes);
BENCHMARK(DivBurnikel)->Apply(BurnikelSizes);
BENCHMARK(DivExactQuilix)->Apply(ExactSizes);
BENCHMARK(DivExactByDivide)->Apply(ExactSizes);

}  // namespace

// Division against GMP on the same numbers (n words of 32 bits are n / 2 GMP limbs): 2n / n
// words by Div and mpn_tdiv_qr, unbalanced divisions, division by one word (mpn_divrem_1) and
// exact division (mpz_divexact). Then the calibration of bigint/kernel/thresholds.h: each algorithm
// against its simpler neighbour. The "...Vs..." benchmarks report the median time ratio of
// first to second over alternating batches (bench/kernel_versus.h); a calibration ratio
// crossing 1 marks the threshold.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/kernel_sweep.h"
#include "bench/kernel_versus.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/mul_internal.h"

namespace {

using quilix::bench::Versus;
using quilix::kernel::Limb;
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

// One division of an by bn words, for the kernels and for GMP.
class Division {
 public:
  Division(std::size_t an, std::size_t bn)
      : a_(RandomWords(an, 1)),
        b_(RandomWords(bn, 2)),
        q_(an - bn + 1),
        r_(bn),
        ga_(ToLimbs(a_)),
        gb_(ToLimbs(b_)),
        gq_(ga_.size() - gb_.size() + 1),
        gr_(gb_.size()) {}
  void Run(DivKernel kernel) {
    kernel(q_.data(), r_.data(), a_.data(), a_.size(), b_.data(), b_.size());
    benchmark::DoNotOptimize(q_.data());
    benchmark::ClobberMemory();
  }
  void RunGmp() {
    mpn_tdiv_qr(gq_.data(), gr_.data(), 0, ga_.data(), static_cast<mp_size_t>(ga_.size()),
                gb_.data(), static_cast<mp_size_t>(gb_.size()));
    benchmark::DoNotOptimize(gq_.data());
    benchmark::ClobberMemory();
  }

 private:
  std::vector<Word> a_;
  std::vector<Word> b_;
  std::vector<Word> q_;
  std::vector<Word> r_;
  std::vector<mp_limb_t> ga_;
  std::vector<mp_limb_t> gb_;
  std::vector<mp_limb_t> gq_;
  std::vector<mp_limb_t> gr_;
};

std::size_t Arg(const benchmark::State& state, int i) {
  return static_cast<std::size_t>(state.range(i));
}

// ---- Against GMP ----

void DivQuilix(benchmark::State& state) {
  Division d(2 * Arg(state, 0), Arg(state, 0));
  for (auto _ : state) {
    d.Run(quilix::kernel::Div);
  }
}
void DivGmp(benchmark::State& state) {
  Division d(2 * Arg(state, 0), Arg(state, 0));
  for (auto _ : state) {
    d.RunGmp();
  }
}
void DivVsGmp(benchmark::State& state) {
  Division d(2 * Arg(state, 0), Arg(state, 0));
  Versus(
      state, [&] { d.Run(quilix::kernel::Div); }, [&] { d.RunGmp(); });
}
QUILIX_SWEEPABLE(DivVsGmp);
// Dividend of range(0) words by a divisor of range(1) words.
void DivUnbalancedVsGmp(benchmark::State& state) {
  Division d(Arg(state, 0), Arg(state, 1));
  Versus(
      state, [&] { d.Run(quilix::kernel::Div); }, [&] { d.RunGmp(); });
}
QUILIX_SWEEPABLE(DivUnbalancedVsGmp);

void DivWordVsGmp(benchmark::State& state) {
  const std::vector<Word> a = RandomWords(Arg(state, 0), 1);
  const std::vector<mp_limb_t> ga = ToLimbs(a);
  std::vector<Word> q(a.size());
  std::vector<mp_limb_t> gq(ga.size());
  Versus(
      state,
      [&] {
        benchmark::DoNotOptimize(
            quilix::kernel::DivWord(q.data(), a.data(), a.size(), 1000000007u));
      },
      [&] {
        benchmark::DoNotOptimize(
            mpn_divrem_1(gq.data(), 0, ga.data(), static_cast<mp_size_t>(ga.size()), 1000000007u));
      });
}

// A 2n-word multiple of an n-word divisor.
struct Multiple {
  std::vector<Word> a;
  std::vector<Word> b;
};
Multiple MakeMultiple(std::size_t n) {
  Multiple m{std::vector<Word>(2 * n), RandomWords(n, 2)};
  const std::vector<Word> q = RandomWords(n, 3);
  quilix::kernel::Mul(m.a.data(), m.b.data(), n, q.data(), n);
  return m;
}

void DivExactVsGmp(benchmark::State& state) {
  const std::size_t n = Arg(state, 0);
  const Multiple m = MakeMultiple(n);
  std::vector<Word> q(n + 1);
  mpz_t a;
  mpz_t b;
  mpz_t gq;
  mpz_inits(a, b, gq, nullptr);
  mpz_import(a, 2 * n, -1, sizeof(Word), 0, 0, m.a.data());
  mpz_import(b, n, -1, sizeof(Word), 0, 0, m.b.data());
  Versus(
      state,
      [&] {
        quilix::kernel::DivExact(q.data(), m.a.data(), 2 * n, m.b.data(), n);
        benchmark::DoNotOptimize(q.data());
      },
      [&] { mpz_divexact(gq, a, b); });
  mpz_clears(a, b, gq, nullptr);
}
QUILIX_SWEEPABLE(DivExactVsGmp);

void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
}

BENCHMARK(DivQuilix)->Apply(ComparisonSizes);
BENCHMARK(DivGmp)->Apply(ComparisonSizes);
BENCHMARK(DivVsGmp)->Apply(ComparisonSizes);
BENCHMARK(DivUnbalancedVsGmp)
    ->Args({4096, 64})
    ->Args({65536, 512})
    ->Args({65536, 2048})
    ->Args({65536, 8192});
// The decimal text's shape: a value below 10^(2m) without the low zeros of 10^m, by 10^m
// without its own, the quotient 1.43 times as long as the divisor.
BENCHMARK(DivUnbalancedVsGmp)->Args({24300, 10000})->Args({243000, 100000});
// The long divisions of a long series' reduction and text, once each.
void LargeSizes(benchmark::internal::Benchmark* b) {
  b->Arg(262144)->Arg(1048576)->Iterations(1);
}
BENCHMARK(DivVsGmp)->Apply(LargeSizes);
BENCHMARK(DivExactVsGmp)->Apply(LargeSizes);
BENCHMARK(DivWordVsGmp)->Apply(ComparisonSizes);
BENCHMARK(DivExactVsGmp)->Apply(ComparisonSizes);
// Between the powers of four: 64 / 32 words, below the switch to both ends.
BENCHMARK(DivExactVsGmp)->Arg(32);

// ---- Calibration ----

// Algorithm D against Burnikel-Ziegler, which always splits its top level.
void DivSchoolbookVsBurnikel(benchmark::State& state) {
  Division d(2 * Arg(state, 0), Arg(state, 0));
  Versus(
      state, [&] { d.Run(quilix::kernel::DivSchoolbook); },
      [&] { d.Run(quilix::kernel::DivBurnikel); });
}

// Burnikel-Ziegler against division by the reciprocal, on normalized limbs: a divisor of
// range(0) words into a dividend range(1) + 1 times as long.
void DivBurnikelVsNewton(benchmark::State& state) {
  const std::size_t n = Arg(state, 0) / 2;
  const std::size_t blocks = Arg(state, 1);
  std::vector<Word> d = RandomWords(2 * n, 2);
  d.back() |= 0x80000000u;
  std::vector<Word> a = RandomWords(2 * n * (blocks + 1), 1);
  a.back() = 0;
  std::vector<Word> work(a.size());
  std::vector<Word> q(a.size());
  const auto run = [&](auto divide) {
    std::memcpy(work.data(), a.data(), a.size() * sizeof(Word));
    divide(q.data(), work.data(), n * (blocks + 1), d.data(), n);
    benchmark::DoNotOptimize(q.data());
  };
  Versus(
      state,
      [&] {
        run([](Word* qq, Word* aa, std::size_t an, const Word* dd, std::size_t dn) {
          return quilix::kernel::DivRecursiveLimbs(qq, aa, an, dd, dn);
        });
      },
      [&] {
        run([](Word* qq, Word* aa, std::size_t an, const Word* dd, std::size_t dn) {
          return quilix::kernel::DivNewtonLimbs(qq, aa, an, dd, dn);
        });
      });
}

// Exact division from the low end, limb by limb against by halves.
void DivExactSchoolbookVsRecursive(benchmark::State& state) {
  const std::size_t n = Arg(state, 0) / 2;
  std::vector<Word> b = RandomWords(2 * n, 2);
  b[0] |= 1;
  const std::vector<Word> a = RandomWords(2 * n, 1);
  const Limb binv = quilix::kernel::InverseOdd(quilix::kernel::LimbAt(b.data(), 0));
  std::vector<Word> work(2 * n);
  std::vector<Word> q(2 * n);
  std::vector<Word> tp(4 * n);
  Versus(
      state,
      [&] {
        std::memcpy(work.data(), a.data(), a.size() * sizeof(Word));
        quilix::kernel::DivExactSchoolbookLimbs(q.data(), work.data(), n, b.data(), n, binv);
        benchmark::DoNotOptimize(q.data());
      },
      [&] {
        std::memcpy(work.data(), a.data(), a.size() * sizeof(Word));
        quilix::kernel::DivExactRecursiveLimbs(q.data(), work.data(), n, b.data(), n, binv,
                                               tp.data(), true);
        benchmark::DoNotOptimize(q.data());
      });
}

// Exact division of 2n by n words from the low end against from both ends.
void DivExactLowVsBidirectional(benchmark::State& state) {
  const std::size_t n = Arg(state, 0);
  const Multiple m = MakeMultiple(n);
  std::vector<Word> q(n + 1);
  Versus(
      state,
      [&] {
        quilix::kernel::DivExactLowWords(q.data(), n + 1, m.a.data(), 2 * n, m.b.data(), n);
        benchmark::DoNotOptimize(q.data());
      },
      [&] {
        quilix::kernel::DivExactBidirectional(q.data(), m.a.data(), 2 * n, m.b.data(), n);
        benchmark::DoNotOptimize(q.data());
      });
}

// Exact division of limbs by halves against by the 2-adic inverse, a quotient of range(0) words
// over a divisor as long.
void DivExactRecursiveVsNewton(benchmark::State& state) {
  const std::size_t n = Arg(state, 0) / 2;
  std::vector<Word> b = RandomWords(2 * n, 2);
  b[0] |= 1;
  const std::vector<Word> a = RandomWords(2 * n, 1);
  const Limb binv = quilix::kernel::InverseOdd(quilix::kernel::LimbAt(b.data(), 0));
  std::vector<Word> work(2 * n);
  std::vector<Word> q(2 * n);
  std::vector<Word> tp(4 * n);
  Versus(
      state,
      [&] {
        std::memcpy(work.data(), a.data(), a.size() * sizeof(Word));
        quilix::kernel::DivExactRecursiveLimbs(q.data(), work.data(), n, b.data(), n, binv,
                                               tp.data());
        benchmark::DoNotOptimize(q.data());
      },
      [&] {
        std::memcpy(work.data(), a.data(), a.size() * sizeof(Word));
        quilix::kernel::DivExactNewtonLimbs(q.data(), work.data(), n, b.data(), n);
        benchmark::DoNotOptimize(q.data());
      });
}

// Exact division of 2n by n words from both ends, split in halves against split below the top
// word of the quotient's limbs (which are one word past a power of two).
void DivExactHalvesVsTop(benchmark::State& state) {
  const std::size_t n = Arg(state, 0);
  const Multiple m = MakeMultiple(n);
  std::vector<Word> q(n + 1);
  Versus(
      state,
      [&] {
        quilix::kernel::DivExactBidirectional(q.data(), m.a.data(), 2 * n, m.b.data(), n);
        benchmark::DoNotOptimize(q.data());
      },
      [&] {
        quilix::kernel::DivExactSplitWords(q.data(), m.a.data(), 2 * n, m.b.data(), n, n - 1);
        benchmark::DoNotOptimize(q.data());
      });
}

// The product of range(0) / 2 by range(0) words whose low half is known: whole against from the
// cyclic transform of range(0) words.
void MulWholeVsKnownLow(benchmark::State& state) {
  const std::size_t n = Arg(state, 0) / 2;
  const std::vector<Word> x = RandomWords(n, 1);
  const std::vector<Word> y = RandomWords(2 * n, 2);
  std::vector<Word> z(3 * n);
  quilix::kernel::Mul(z.data(), x.data(), n, y.data(), 2 * n);
  const std::vector<Word> low(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(n));
  Versus(
      state,
      [&] {
        quilix::kernel::MulLimbs(z.data(), x.data(), n / 2, y.data(), n);
        benchmark::DoNotOptimize(z.data());
      },
      [&] {
        quilix::kernel::MulKnownLowLimbs(z.data(), x.data(), n / 2, y.data(), n, low.data(), n / 2,
                                         true);
        benchmark::DoNotOptimize(z.data());
      });
}

void BurnikelSizes(benchmark::internal::Benchmark* b) {
  for (int n = 64; n <= 1024; n = n * 5 / 4) {
    b->Arg(n);
  }
}
void NewtonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 8192; n <= 131072; n = n * 3 / 2) {
    b->Args({n, 1});
  }
  for (int n = 8192; n <= 65536; n *= 2) {
    b->Args({n + n / 4, 1});
    b->Args({2 * n - n / 4, 1});
    b->Args({2 * n, 1});
  }
  for (int n = 2048; n <= 16384; n *= 2) {
    b->Args({n, 2});
    b->Args({n, 8});
  }
  for (int n = 512; n <= 4096; n *= 2) {
    b->Args({n, 32});
  }
}
void ExactSizes(benchmark::internal::Benchmark* b) {
  for (int n = 256; n <= 16384; n = n * 3 / 2) {
    b->Arg(n);
  }
}

BENCHMARK(DivSchoolbookVsBurnikel)->Apply(BurnikelSizes);
BENCHMARK(DivBurnikelVsNewton)->Apply(NewtonSizes);
BENCHMARK(DivExactSchoolbookVsRecursive)->Apply(ExactSizes);
void BidirectionalSizes(benchmark::internal::Benchmark* b) {
  for (int n = 32; n <= 65536; n = n * 3 / 2) {
    b->Arg(n);
  }
}

BENCHMARK(DivExactLowVsBidirectional)->Apply(BidirectionalSizes);
// Finer steps where the two cross.
BENCHMARK(DivExactLowVsBidirectional)->Arg(120)->Arg(135)->Arg(150);

void NewtonExactSizes(benchmark::internal::Benchmark* b) {
  for (int n = 2048; n <= 65536; n *= 2) {
    b->Arg(n);
    b->Arg(n + n / 2);
  }
}
void PowerOfTwoSizes(benchmark::internal::Benchmark* b) {
  for (int n = 1024; n <= 65536; n *= 2) {
    b->Arg(n);
  }
}

BENCHMARK(DivExactRecursiveVsNewton)->Apply(NewtonExactSizes);
BENCHMARK(MulWholeVsKnownLow)->Apply(PowerOfTwoSizes);
BENCHMARK(DivExactHalvesVsTop)->Apply(PowerOfTwoSizes);

// The sizes between the table's, where the transform's lengths step: 2n / n and exact 2n / n
// divisions of 8192 and 32768 divisor words.
void BetweenSizes(benchmark::internal::Benchmark* b) {
  b->Arg(8192);
  b->Arg(32768);
}

BENCHMARK(DivVsGmp)->Apply(BetweenSizes);
BENCHMARK(DivExactVsGmp)->Apply(BetweenSizes);

// Divisors a limb or two past a power of two limbs (as the exact division's upper halves are),
// and an eighth past it, where the reciprocal's products take the transform of that power.
void PastPowerSizes(benchmark::internal::Benchmark* b) {
  for (int n = 4096; n <= 32768; n *= 2) {
    b->Args({n + 4, 1});
    b->Args({n + n / 8, 1});
  }
}

BENCHMARK(DivBurnikelVsNewton)->Apply(PastPowerSizes);

// Shorter divisors with quotients of several of them, whose blocks take their remainders from the
// product modulo B^L - 1 by halves.
void WrapSizes(benchmark::internal::Benchmark* b) {
  for (int n : {192, 256, 384, 768, 1536}) {
    b->Args({n, 32});
  }
  for (int n : {512, 768, 1024, 1536}) {
    b->Args({n, 8});
  }
  for (int n : {1024, 2048, 3072, 4096, 6144}) {
    b->Args({n, 2});
  }
}

BENCHMARK(DivBurnikelVsNewton)->Apply(WrapSizes);

// The reciprocal's error product on a divisor one limb past a power of two L (range(0) words):
// d of L + 1 limbs by Xh of L / 2 + 2, whole against modulo B^L - 1 by the cyclic transform.
void MulWholeVsCyclicPastPower(benchmark::State& state) {
  const std::size_t l = Arg(state, 0) / 2;
  const std::vector<Word> d = RandomWords(2 * (l + 1), 1);
  const std::vector<Word> x = RandomWords(2 * (l / 2 + 2), 2);
  std::vector<Word> z(d.size() + x.size());
  Versus(
      state,
      [&] {
        quilix::kernel::MulLimbs(z.data(), d.data(), l + 1, x.data(), l / 2 + 2);
        benchmark::DoNotOptimize(z.data());
      },
      [&] {
        quilix::kernel::detail::MulCyclicNtt(z.data(), l, d.data(), 2 * l, x.data(), x.size());
        benchmark::DoNotOptimize(z.data());
      });
}

BENCHMARK(MulWholeVsCyclicPastPower)->Apply(PowerOfTwoSizes);

}  // namespace

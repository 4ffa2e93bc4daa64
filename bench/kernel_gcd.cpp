// GCD of two n-word numbers: Quilix's Gcd against GMP's mpz_gcd on the same numbers, and
// Lehmer's GCD against the half-GCD around its threshold for the calibration of
// bigint/kernel/thresholds.h. Random pairs have a GCD of a word or so; the "Long" variants share a
// factor of 90% of their length, as a series' sum shares most of its new term's denominator. The
// "Shape" variants take the length n, the common factor in thousandths of n and the length
// difference in words, which is about the first quotient's length: (25000, 991, 200) is what
// a series reduces at a large threshold. The "...Vs..." benchmarks report the median time ratio
// of first to second over alternating batches (bench/kernel_versus.h).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/kernel_sweep.h"
#include "bench/kernel_versus.h"
#include "bigint/kernel/gcd_half_matrix.h"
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

using GcdKernel = std::size_t (*)(Word*, const Word*, std::size_t, const Word*, std::size_t);

// n random words, or the product of a random factor of (1 - common) n words, less `shorter`
// words but at least one, with a random one of common n words that is the same for every seed.
std::vector<Word> Operand(std::size_t n, std::uint64_t seed, double common,
                          std::size_t shorter = 0) {
  const auto shared = static_cast<std::size_t>(static_cast<double>(n) * common);
  const std::size_t rest = n - shared > shorter + 1 ? n - shared - shorter : 1;
  if (shared == 0) {
    return RandomWords(rest, seed);
  }
  const std::vector<Word> g = RandomWords(shared, 99);
  const std::vector<Word> c = RandomWords(rest, seed);
  std::vector<Word> w(shared + rest);
  quilix::kernel::Mul(w.data(), g.data(), g.size(), c.data(), c.size());
  return w;
}

// Two numbers of n words, or of n and fewer words, as words and as GMP integers.
class Pair {
 public:
  explicit Pair(std::size_t n, double common = 0, std::size_t shorter = 0)
      : a_(Operand(n, 1, common)), b_(Operand(n, 2, common, shorter)), g_(n) {
    mpz_inits(ga_, gb_, gg_, nullptr);
    mpz_import(ga_, n, -1, sizeof(Word), 0, 0, a_.data());
    mpz_import(gb_, b_.size(), -1, sizeof(Word), 0, 0, b_.data());
  }
  ~Pair() { mpz_clears(ga_, gb_, gg_, nullptr); }
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;
  void Run(GcdKernel kernel) {
    benchmark::DoNotOptimize(kernel(g_.data(), a_.data(), a_.size(), b_.data(), b_.size()));
    benchmark::ClobberMemory();
  }
  void RunGmp() {
    mpz_gcd(gg_, ga_, gb_);
    benchmark::ClobberMemory();
  }

 private:
  std::vector<Word> a_;
  std::vector<Word> b_;
  std::vector<Word> g_;
  mpz_t ga_;
  mpz_t gb_;
  mpz_t gg_;
};

void GcdQuilix(benchmark::State& state) {
  Pair p(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    p.Run(quilix::kernel::Gcd);
  }
}
void GcdGmp(benchmark::State& state) {
  Pair p(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    p.RunGmp();
  }
}
void GcdVsGmp(benchmark::State& state) {
  Pair p(static_cast<std::size_t>(state.range(0)));
  Versus(
      state, [&] { p.Run(quilix::kernel::Gcd); }, [&] { p.RunGmp(); });
}
QUILIX_SWEEPABLE(GcdVsGmp);

void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
}

BENCHMARK(GcdQuilix)->Apply(ComparisonSizes);
BENCHMARK(GcdGmp)->Apply(ComparisonSizes);
BENCHMARK(GcdVsGmp)->Apply(ComparisonSizes);

constexpr double kLongCommon = 0.9;

void GcdLongVsGmp(benchmark::State& state) {
  Pair p(static_cast<std::size_t>(state.range(0)), kLongCommon);
  Versus(
      state, [&] { p.Run(quilix::kernel::Gcd); }, [&] { p.RunGmp(); });
}
QUILIX_SWEEPABLE(GcdLongVsGmp);

BENCHMARK(GcdLongVsGmp)->Apply(ComparisonSizes);

// Calibration: the half-GCD always makes its top reduction and hands the rest to the threshold
// test, so the ratio crosses 1 at the best threshold.
void GcdLehmerVsHalf(benchmark::State& state) {
  Pair p(static_cast<std::size_t>(state.range(0)));
  Versus(
      state, [&] { p.Run(quilix::kernel::GcdLehmer); }, [&] { p.Run(quilix::kernel::GcdHalf); });
}

void ThresholdSizes(benchmark::internal::Benchmark* b) {
  for (int n = 128; n <= 8192; n = n * 5 / 4) {
    b->Arg(n);
  }
}

BENCHMARK(GcdLehmerVsHalf)->Apply(ThresholdSizes);

void GcdLongLehmerVsHalf(benchmark::State& state) {
  Pair p(static_cast<std::size_t>(state.range(0)), kLongCommon);
  Versus(
      state, [&] { p.Run(quilix::kernel::GcdLehmer); }, [&] { p.Run(quilix::kernel::GcdHalf); });
}

BENCHMARK(GcdLongLehmerVsHalf)->Apply(ThresholdSizes);

// Arguments: n, the common factor in thousandths of n, the length difference in words.
std::unique_ptr<Pair> ShapedPair(const benchmark::State& state) {
  return std::make_unique<Pair>(static_cast<std::size_t>(state.range(0)),
                                static_cast<double>(state.range(1)) / 1000,
                                static_cast<std::size_t>(state.range(2)));
}

void GcdShapeVsGmp(benchmark::State& state) {
  const auto p = ShapedPair(state);
  Versus(
      state, [&] { p->Run(quilix::kernel::Gcd); }, [&] { p->RunGmp(); });
}
QUILIX_SWEEPABLE(GcdShapeVsGmp);

void GcdShapeLehmerVsHalf(benchmark::State& state) {
  const auto p = ShapedPair(state);
  Versus(
      state, [&] { p->Run(quilix::kernel::GcdLehmer); }, [&] { p->Run(quilix::kernel::GcdHalf); });
}

void Shapes(benchmark::internal::Benchmark* b, const std::vector<std::int64_t>& sizes) {
  for (const std::int64_t n : sizes) {
    for (const std::int64_t common : {0, 900, 990, 999}) {
      for (const std::int64_t shorter : {0, 3, 200}) {
        b->Args({n, common, shorter});
      }
    }
  }
}

BENCHMARK(GcdShapeVsGmp)->Apply([](benchmark::internal::Benchmark* b) {
  Shapes(b, {64, 1024, 4096, 16384, 25000});
});
BENCHMARK(GcdShapeLehmerVsHalf)->Apply([](benchmark::internal::Benchmark* b) {
  Shapes(b, {1024, 1448, 2048, 2896, 4096});
});

// ---- The half-GCD's own parts ----

// The inverse of a matrix of n-word entries applied to low parts of `ratio` times that length,
// by four products against Strassen's seven, for the shape that ApplyToLow takes the seven from.
// The words are random: both forms compute the same residues whatever the numbers.
void GcdApplyPlainVsStrassen(benchmark::State& state) {
  const auto e = static_cast<std::size_t>((state.range(0) + 1) / 2);
  const std::size_t p = e * static_cast<std::size_t>(state.range(1)) / 4;
  const std::size_t n = p + e + 2;
  std::vector<std::vector<Word>> entries;
  for (std::uint64_t i = 0; i < 4; ++i) {
    entries.push_back(RandomWords(2 * e, 30 + i));
  }
  const Word* m[4] = {entries[0].data(), entries[1].data(), entries[2].data(), entries[3].data()};
  const std::vector<Word> a0 = RandomWords(2 * n, 40);
  const std::vector<Word> b0 = RandomWords(2 * n, 41);
  std::vector<Word> a(2 * n);
  std::vector<Word> b(2 * n);
  // Fresh numbers for every run: applied again and again, a matrix of even determinant would
  // take the low parts to zero, whose products cost nothing.
  auto run = [&](auto apply) {
    std::copy(a0.begin(), a0.end(), a.begin());
    std::copy(b0.begin(), b0.end(), b.begin());
    apply(a.data(), b.data(), p, n, m, e);
    benchmark::ClobberMemory();
  };
  Versus(
      state, [&] { run(quilix::kernel::ApplyToLowPlain); },
      [&] { run(quilix::kernel::ApplyToLowStrassen); });
}

BENCHMARK(GcdApplyPlainVsStrassen)->Apply([](benchmark::internal::Benchmark* b) {
  for (const std::int64_t quarters : {6, 7, 8, 32}) {
    for (int n = 16; n <= 4096; n = n * 3 / 2 + 1) {
      b->Args({n, quarters});
    }
  }
});

// The same sizes on 64 pairs taken in turn. One pair repeated lets the branch predictor learn
// its whole quotient sequence, which at 16 to 256 words flatters whichever side has more
// branches; a series never reduces the same pair twice.
class Pairs {
 public:
  Pairs(std::size_t n, double common) {
    for (std::uint64_t i = 0; i < kCount; ++i) {
      a_.push_back(Operand(n, 2 * i + 101, common));
      b_.push_back(Operand(n, 2 * i + 102, common));
      mpz_inits(ga_[i], gb_[i], nullptr);
      mpz_import(ga_[i], a_[i].size(), -1, sizeof(Word), 0, 0, a_[i].data());
      mpz_import(gb_[i], b_[i].size(), -1, sizeof(Word), 0, 0, b_[i].data());
    }
    g_.resize(n);
    mpz_init(gg_);
  }
  ~Pairs() {
    for (std::size_t i = 0; i < kCount; ++i) {
      mpz_clears(ga_[i], gb_[i], nullptr);
    }
    mpz_clear(gg_);
  }
  Pairs(const Pairs&) = delete;
  Pairs& operator=(const Pairs&) = delete;
  void Run() {
    benchmark::DoNotOptimize(
        quilix::kernel::Gcd(g_.data(), a_[i_].data(), a_[i_].size(), b_[i_].data(), b_[i_].size()));
    benchmark::ClobberMemory();
    i_ = (i_ + 1) % kCount;
  }
  void RunGmp() {
    mpz_gcd(gg_, ga_[j_], gb_[j_]);
    benchmark::ClobberMemory();
    j_ = (j_ + 1) % kCount;
  }

 private:
  static constexpr std::size_t kCount = 64;
  std::vector<std::vector<Word>> a_;
  std::vector<std::vector<Word>> b_;
  std::vector<Word> g_;
  mpz_t ga_[kCount];
  mpz_t gb_[kCount];
  mpz_t gg_;
  std::size_t i_ = 0;
  std::size_t j_ = 0;
};

void GcdManyVsGmp(benchmark::State& state) {
  Pairs p(static_cast<std::size_t>(state.range(0)), 0);
  Versus(
      state, [&] { p.Run(); }, [&] { p.RunGmp(); });
}
void GcdManyLongVsGmp(benchmark::State& state) {
  Pairs p(static_cast<std::size_t>(state.range(0)), kLongCommon);
  Versus(
      state, [&] { p.Run(); }, [&] { p.RunGmp(); });
}

BENCHMARK(GcdManyVsGmp)->Apply(ComparisonSizes);
BENCHMARK(GcdManyLongVsGmp)->Apply(ComparisonSizes);

// ---- Long against short operands ----

// n random words against m random words (m of 1 to 4: one limb, or two), the shape a series'
// GCDs take when a term's denominator is reduced against a short factor.
void GcdShortVsGmp(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto m = static_cast<std::size_t>(state.range(1));
  Pair p(n, 0, n - m);
  Versus(
      state, [&] { p.Run(quilix::kernel::Gcd); }, [&] { p.RunGmp(); });
}

BENCHMARK(GcdShortVsGmp)->ArgsProduct({{4, 16, 64, 256, 1024}, {1, 2, 3, 4}});

// 64 pairs in turn sharing a factor of the given thousandths of n words, at the lengths where
// Lehmer's GCD reduces, for kGcdLehmerDeepTopWords: the deeper top reduction pays where it
// saves a whole pass over the numbers, at the end of a long GCD.
void GcdManySharedVsGmp(benchmark::State& state) {
  Pairs p(static_cast<std::size_t>(state.range(0)), static_cast<double>(state.range(1)) / 1000);
  Versus(
      state, [&] { p.Run(); }, [&] { p.RunGmp(); });
}
QUILIX_SWEEPABLE(GcdManySharedVsGmp);

BENCHMARK(GcdManySharedVsGmp)
    ->ArgsProduct({{16, 32, 64, 128, 256, 512, 768, 1024, 1536, 2048}, {0, 900, 990, 999}});

}  // namespace

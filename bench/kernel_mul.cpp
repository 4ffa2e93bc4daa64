// Products of n x n words: Quilix's Mul against GMP's mpn_mul and mpn_sqr on the same
// numbers (n words of 32 bits are n / 2 GMP limbs), and each single algorithm against its
// simpler neighbour for the calibration of bigint/kernel/thresholds.h.
//
// Besides plain times, the "...Vs..." benchmarks run their two contenders alternately in short
// batches and report as "ratio" the median over the batches of time(first) / time(second). On a
// shared machine the speed drifts by far more than the differences measured here, but slowly
// compared with a batch, so the ratio stays steady where the times do not.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "bench/kernel_sweep.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/mul_internal.h"

namespace {

using quilix::kernel::Word;
using Kernel = void (*)(Word*, const Word*, std::size_t, const Word*, std::size_t);

std::vector<Word> RandomWords(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<Word> w(n);
  for (Word& v : w) {
    v = static_cast<Word>(rng());
  }
  w[n - 1] |= 0x80000000u;
  return w;
}

// One product of n x n words, with its operands and output, for the kernels and for GMP.
class Operands {
 public:
  Operands(std::size_t n, bool square)
      : n_(n),
        square_(square),
        x_(RandomWords(n, 1)),
        y_(square ? x_ : RandomWords(n, 2)),
        z_(2 * n),
        gx_(n / 2),
        gy_(n / 2),
        gz_(n) {
    static_assert(sizeof(mp_limb_t) == 2 * sizeof(Word));
    std::memcpy(gx_.data(), x_.data(), gx_.size() * sizeof(mp_limb_t));
    std::memcpy(gy_.data(), y_.data(), gy_.size() * sizeof(mp_limb_t));
  }

  void Run(Kernel kernel) {
    kernel(z_.data(), x_.data(), n_, square_ ? x_.data() : y_.data(), n_);
    benchmark::DoNotOptimize(z_.data());
    benchmark::ClobberMemory();
  }

  template <typename Step>
  void Run(Step step, quilix::kernel::detail::Scratch scratch) {
    step(z_.data(), x_.data(), n_, square_ ? x_.data() : y_.data(), n_, scratch);
    benchmark::DoNotOptimize(z_.data());
    benchmark::ClobberMemory();
  }

  void RunGmp() {
    const auto limbs = static_cast<mp_size_t>(n_ / 2);
    if (square_) {
      mpn_sqr(gz_.data(), gx_.data(), limbs);
    } else {
      mpn_mul(gz_.data(), gx_.data(), limbs, gy_.data(), limbs);
    }
    benchmark::DoNotOptimize(gz_.data());
    benchmark::ClobberMemory();
  }

 private:
  std::size_t n_;
  bool square_;
  std::vector<Word> x_;
  std::vector<Word> y_;
  std::vector<Word> z_;
  std::vector<mp_limb_t> gx_;
  std::vector<mp_limb_t> gy_;
  std::vector<mp_limb_t> gz_;
};

void Time(benchmark::State& state, Kernel kernel, bool square) {
  Operands ops(static_cast<std::size_t>(state.range(0)), square);
  for (auto _ : state) {
    ops.Run(kernel);
  }
}

void TimeGmp(benchmark::State& state, bool square) {
  Operands ops(static_cast<std::size_t>(state.range(0)), square);
  for (auto _ : state) {
    ops.RunGmp();
  }
}

void Versus(benchmark::State& state, const std::function<void()>& first,
            const std::function<void()>& second) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::size_t batch = std::max<std::size_t>(1, 200000 / (n * n));
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < batch; ++i) {
      first();
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < batch; ++i) {
      second();
    }
    const auto t2 = std::chrono::steady_clock::now();
    ratios.push_back(std::chrono::duration<double>(t1 - t0).count() /
                     std::chrono::duration<double>(t2 - t1).count());
  }
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  state.counters["ratio"] = ratios[ratios.size() / 2];
}

void VersusGmp(benchmark::State& state, bool square) {
  Operands ops(static_cast<std::size_t>(state.range(0)), square);
  Versus(
      state, [&] { ops.Run(quilix::kernel::Mul); }, [&] { ops.RunGmp(); });
}

// ---- Against GMP ----

void MulQuilix(benchmark::State& state) {
  Time(state, quilix::kernel::Mul, false);
}
void MulGmp(benchmark::State& state) {
  TimeGmp(state, false);
}
void SqrQuilix(benchmark::State& state) {
  Time(state, quilix::kernel::Mul, true);
}
void SqrGmp(benchmark::State& state) {
  TimeGmp(state, true);
}
void MulVsGmp(benchmark::State& state) {
  VersusGmp(state, false);
}
QUILIX_SWEEPABLE(MulVsGmp);
void SqrVsGmp(benchmark::State& state) {
  VersusGmp(state, true);
}
QUILIX_SWEEPABLE(SqrVsGmp);

// Powers of four, and between them 8192 words, whose terms fill a transform of 2^13 limbs,
// 14000, which fill 85% of 2^14, and 24000, past 2^14 and filling 98% of 3 * 2^13.
void ComparisonSizes(benchmark::internal::Benchmark* b) {
  for (int n = 16; n <= 65536; n *= 4) {
    b->Arg(n);
  }
  for (const int n : {8192, 14000, 24000}) {
    b->Arg(n);
  }
}

BENCHMARK(MulQuilix)->Apply(ComparisonSizes);
BENCHMARK(MulGmp)->Apply(ComparisonSizes);
BENCHMARK(SqrQuilix)->Apply(ComparisonSizes);
BENCHMARK(SqrGmp)->Apply(ComparisonSizes);
BENCHMARK(MulVsGmp)->Apply(ComparisonSizes);
BENCHMARK(SqrVsGmp)->Apply(ComparisonSizes);

// The short products and squares, where the rows' set-up costs weigh most: the sizes between
// the powers of four above.
BENCHMARK(MulVsGmp)->Arg(8)->Arg(32)->Arg(128);
BENCHMARK(SqrVsGmp)->Arg(8)->Arg(32)->Arg(128);
// The squares that SqrAdx takes in registers (below eight limbs) or from a low half of eight
// limbs (nine to sixteen).
BENCHMARK(SqrVsGmp)->Arg(4)->Arg(6)->Arg(10)->Arg(12)->Arg(14);
BENCHMARK(SqrVsGmp)->Arg(18)->Arg(20)->Arg(24)->Arg(28);

// ---- Calibration ----
// Each algorithm does one step at the top and hands its sub-products to the dispatcher, so a
// ratio crossing 1 marks the best threshold between two neighbours. The steps get their working
// memory from the benchmark, as they do from Mul: an allocation per product would tilt the
// comparison towards the simpler algorithm at the shorter lengths.

using quilix::kernel::detail::Scratch;
using Step = quilix::kernel::detail::ProductStep;

void Schoolbook(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn, Scratch) {
  quilix::kernel::MulSchoolbook(z, x, xn, y, yn);
}
void SqrSchoolbook(Word* z, const Word* x, std::size_t n, const Word*, std::size_t, Scratch) {
  quilix::kernel::detail::SqrSchoolbook(z, x, n);
}
void Ntt(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn, Scratch) {
  quilix::kernel::MulNtt(z, x, xn, y, yn);
}

void Versus(benchmark::State& state, Step first, Step second, bool square) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Operands ops(n, square);
  std::vector<Word> scratch(quilix::kernel::detail::MulScratchWords(n, n));
  Versus(
      state,
      [&] {
        ops.Run(first, Scratch{scratch.data(), scratch.size()});
      },
      [&] {
        ops.Run(second, Scratch{scratch.data(), scratch.size()});
      });
}

using quilix::kernel::detail::KaratsubaStep;
using quilix::kernel::detail::Toom3Step;
using quilix::kernel::detail::Toom4Step;

void KaratsubaVsSchoolbook(benchmark::State& state) {
  Versus(state, KaratsubaStep, Schoolbook, false);
}
void Toom3VsKaratsuba(benchmark::State& state) {
  Versus(state, Toom3Step, KaratsubaStep, false);
}
void Toom4VsToom3(benchmark::State& state) {
  Versus(state, Toom4Step, Toom3Step, false);
}
void NttVsToom4(benchmark::State& state) {
  Versus(state, Ntt, Toom4Step, false);
}
void SqrSchoolbookVsMul(benchmark::State& state) {
  Versus(state, SqrSchoolbook, Schoolbook, true);
}
void SqrKaratsubaVsSchoolbook(benchmark::State& state) {
  Versus(state, KaratsubaStep, SqrSchoolbook, true);
}
void SqrToom3VsKaratsuba(benchmark::State& state) {
  Versus(state, Toom3Step, KaratsubaStep, true);
}
void SqrToom4VsToom3(benchmark::State& state) {
  Versus(state, Toom4Step, Toom3Step, true);
}
void SqrNttVsToom4(benchmark::State& state) {
  Versus(state, Ntt, Toom4Step, true);
}

// Sizes in steps of about 12%.
void Around(benchmark::internal::Benchmark* b, int lo, int hi) {
  for (int n = lo; n <= hi; n += std::max(2, n / 8)) {
    b->Arg(n);
  }
}
void SchoolbookSizes(benchmark::internal::Benchmark* b) {
  Around(b, 4, 64);
}
void KaratsubaSizes(benchmark::internal::Benchmark* b) {
  Around(b, 16, 320);
}
void Toom3Sizes(benchmark::internal::Benchmark* b) {
  Around(b, 64, 1200);
}
void Toom4Sizes(benchmark::internal::Benchmark* b) {
  Around(b, 256, 4096);
}
void NttSizes(benchmark::internal::Benchmark* b) {
  Around(b, 4096, 80000);
}

BENCHMARK(SqrSchoolbookVsMul)->Apply(SchoolbookSizes);
BENCHMARK(KaratsubaVsSchoolbook)->Apply(KaratsubaSizes);
BENCHMARK(SqrKaratsubaVsSchoolbook)->Apply(KaratsubaSizes);
BENCHMARK(Toom3VsKaratsuba)->Apply(Toom3Sizes);
BENCHMARK(SqrToom3VsKaratsuba)->Apply(Toom3Sizes);
BENCHMARK(Toom4VsToom3)->Apply(Toom4Sizes);
BENCHMARK(SqrToom4VsToom3)->Apply(Toom4Sizes);
BENCHMARK(NttVsToom4)->Apply(NttSizes);
BENCHMARK(SqrNttVsToom4)->Apply(NttSizes);

}  // namespace

// ---- The transform's range against GMP ----
// The sizes between the comparison table's, where Toom-4 hands over to the transform and where
// the transform's length steps from 2^k to 3 * 2^(k - 1).
void TransformSizes(benchmark::internal::Benchmark* b) {
  for (const int n : {2048, 32768}) {
    b->Arg(n);
  }
}

BENCHMARK(MulVsGmp)->Apply(TransformSizes);
BENCHMARK(SqrVsGmp)->Apply(TransformSizes);

// NttWrappedVsWhole (thresholds.h, kNttWrappedTenths): MulNtt, which takes a product just past
// a transform's length from the cyclic product of the length below and the low words, against
// the one transform that holds it all. The sizes put the terms (2 ceil(2n / 5) - 1 pieces of 80
// bits) from just past each length to well past it.
void NttWholeStep(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn, Scratch) {
  quilix::kernel::detail::MulNttWhole(z, x, xn, y, yn);
}
void NttWrappedVsWhole(benchmark::State& state) {
  Versus(state, Ntt, NttWholeStep, false);
}
void SqrNttWrappedVsWhole(benchmark::State& state) {
  Versus(state, Ntt, NttWholeStep, true);
}
void WrappedSizes(benchmark::internal::Benchmark* b) {
  for (const int n : {4096, 4400, 4800, 5200, 8192, 8800, 9600, 10400, 16384, 17600, 19200, 20800,
                      24000, 32768, 35200, 38400, 41600, 65536}) {
    b->Arg(n);
  }
}

BENCHMARK(NttWrappedVsWhole)->Apply(WrappedSizes);
BENCHMARK(SqrNttWrappedVsWhole)->Apply(WrappedSizes);

// NttVsToom4 again at the lengths where the wrap changes the transform's cost: the terms
// just past 4096 (from 5121 words) and past 3 * 2048 (from 7681), and between them.
void NttWrappedSizes(benchmark::internal::Benchmark* b) {
  for (const int n : {4400, 5000, 5200, 5600, 6000, 6400, 6800, 7200, 7700, 8200, 8704, 9200}) {
    b->Arg(n);
  }
}

BENCHMARK(NttVsToom4)->Apply(NttWrappedSizes);
BENCHMARK(SqrNttVsToom4)->Apply(NttWrappedSizes);

// The least common multiple through BigInt::NodNok with an LCM destination (fast engine), which
// also gives the GCD, against GMP's mpz_lcm on the same numbers. The arguments are the operands'
// lengths in words; the "Shared" variant multiplies both by a common factor of the third
// argument's length. LcmVsGmp reports the median time ratio of Quilix to GMP over alternating
// batches (bench/kernel_versus.h), LcmVsGcd that of NodNok with the LCM to NodNok without.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <random>
#include <vector>

#include <quilix/bigint.h>
#include <quilix/configuration.h>
#include "bench/kernel_versus.h"

namespace {

using quilix::BigInt;

BigInt RandomValue(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<std::uint32_t> w(n + 1, 0);  // a zero top word keeps the value positive
  for (std::size_t i = 0; i < n; ++i) {
    w[i] = static_cast<std::uint32_t>(rng());
  }
  w[n - 1] |= 0x80000000u;
  return BigInt::FromWords(w.data(), static_cast<std::uint32_t>(w.size()));
}

void ToGmp(mpz_t out, const BigInt& v) {
  mpz_import(out, v.Size(), -1, sizeof(std::uint32_t), 0, 0, v.Words());
}

class LcmPair {
 public:
  LcmPair(std::size_t a_words, std::size_t b_words, std::size_t common_words) {
    a_ = RandomValue(a_words, 1);
    b_ = RandomValue(b_words, 2);
    if (common_words != 0) {
      const BigInt f = RandomValue(common_words, 3);
      a_ = a_ * f;
      b_ = b_ * f;
    }
    mpz_inits(ga_, gb_, gl_, nullptr);
    ToGmp(ga_, a_);
    ToGmp(gb_, b_);
  }
  ~LcmPair() { mpz_clears(ga_, gb_, gl_, nullptr); }
  LcmPair(const LcmPair&) = delete;
  LcmPair& operator=(const LcmPair&) = delete;

  void Run() {
    benchmark::DoNotOptimize(BigInt::NodNok(a_, b_, &lcm_));
    benchmark::ClobberMemory();
  }
  void RunGcd() {
    benchmark::DoNotOptimize(BigInt::NodNok(a_, b_, nullptr));
    benchmark::ClobberMemory();
  }
  void RunGmp() {
    mpz_lcm(gl_, ga_, gb_);
    benchmark::ClobberMemory();
  }

 private:
  BigInt a_;
  BigInt b_;
  BigInt lcm_;
  mpz_t ga_;
  mpz_t gb_;
  mpz_t gl_;
};

LcmPair PairOf(const benchmark::State& state) {
  return LcmPair(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                 static_cast<std::size_t>(state.range(2)));
}

void LcmQuilix(benchmark::State& state) {
  const quilix::ConfigurationScope scope({quilix::Engine::kFast});
  LcmPair p = PairOf(state);
  for (auto _ : state) {
    p.Run();
  }
}
void LcmGmp(benchmark::State& state) {
  LcmPair p = PairOf(state);
  for (auto _ : state) {
    p.RunGmp();
  }
}
void LcmVsGmp(benchmark::State& state) {
  const quilix::ConfigurationScope scope({quilix::Engine::kFast});
  LcmPair p = PairOf(state);
  quilix::bench::Versus(
      state, [&] { p.Run(); }, [&] { p.RunGmp(); });
}

// What the LCM adds to the GCD alone: the ratio of NodNok with the LCM to NodNok without.
void LcmVsGcd(benchmark::State& state) {
  const quilix::ConfigurationScope scope({quilix::Engine::kFast});
  LcmPair p = PairOf(state);
  quilix::bench::Versus(
      state, [&] { p.Run(); }, [&] { p.RunGcd(); });
}

// Long against short (313 words are 10,000 bits, 2 words 64), equal lengths, and both sharing a
// factor.
void Shapes(benchmark::internal::Benchmark* b) {
  for (const std::int64_t n : {78, 156, 313, 5000, 50000}) {
    b->Args({n, 2, 0});
  }
  for (const std::int64_t n : {16, 256, 4096, 16384}) {
    b->Args({n, n, 0});
    b->Args({n, n, n / 2});
  }
  b->Args({16384, 64, 0});
}

BENCHMARK(LcmQuilix)->Apply(Shapes);
BENCHMARK(LcmGmp)->Apply(Shapes);
BENCHMARK(LcmVsGmp)->Apply(Shapes);
BENCHMARK(LcmVsGcd)->Apply(Shapes);

}  // namespace

// The reduction of two 128-bit tops: the single-limb passes against the 128-bit steps they
// replace, checked with exact arithmetic on the matrices they return.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "bigint/kernel/gcd_internal.h"

namespace quilix::test {
namespace {

using kernel::Cofactors;
using kernel::High;
using kernel::Join;
using kernel::Limb;
using kernel::Wide;

// m x as 192 bits: (high limb, low 128 bits).
struct Product {
  Limb high;
  Wide low;
};

Product Times(Limb m, Wide x) {
  const Wide lo = static_cast<Wide>(m) * static_cast<Limb>(x);
  const Wide hi = static_cast<Wide>(m) * High(x) + High(lo);
  return {High(hi), (hi << 64) | static_cast<Limb>(lo)};
}

// p - q when p >= q and the difference fits in 128 bits; false otherwise.
bool Difference(const Product& p, const Product& q, Wide& d) {
  if (p.high < q.high || (p.high == q.high && p.low < q.low)) {
    return false;
  }
  const Limb high = p.high - q.high - (p.low < q.low ? 1 : 0);
  d = p.low - q.low;
  return high == 0;
}

struct Top {
  Wide a;
  Wide b;
};

std::vector<Top> Tops() {
  std::mt19937_64 rng(41);
  const auto random = [&] { return Join(rng(), rng()); };
  std::vector<Top> tops;
  for (int i = 0; i < 3000; ++i) {
    const Wide a = random() | (Wide{1} << 127);
    tops.push_back({a, random()});
    tops.push_back({random() >> (rng() % 64), a});         // b the larger
    tops.push_back({a, a - (random() >> (rng() % 120))});  // close values
    tops.push_back({a, random() >> (40 + rng() % 80)});    // a long first quotient
  }
  // Quotients of one all the way: consecutive Fibonacci numbers.
  Wide f0 = 1;
  Wide f1 = 1;
  while (f1 < (Wide{1} << 126)) {
    const Wide f2 = f0 + f1;
    f0 = f1;
    f1 = f2;
  }
  tops.push_back({f1, f0});
  tops.push_back({f0, f1});
  tops.push_back({Wide{1} << 127, Wide{1} << 127});
  tops.push_back({~Wide{0}, 1});
  tops.push_back({~Wide{0}, 0});
  return tops;
}

int Bits(Wide x) {
  return High(x) != 0 ? 128 - __builtin_clzll(High(x))
                      : (x != 0 ? 64 - __builtin_clzll(static_cast<Limb>(x)) : 0);
}

// Checks that m is a reduction of (a, b) of determinant 1 that leaves both values at least lo
// above the entries of their columns; sets the larger value it leaves.
void ExpectReduction(const Top& t, Wide lo, const Cofactors& m, Wide& larger) {
  ASSERT_EQ(static_cast<Wide>(m.u00) * m.u11, static_cast<Wide>(m.u01) * m.u10 + 1);
  Wide alpha = 0;
  Wide beta = 0;
  ASSERT_TRUE(Difference(Times(m.u11, t.a), Times(m.u01, t.b), alpha));
  ASSERT_TRUE(Difference(Times(m.u00, t.b), Times(m.u10, t.a), beta));
  ASSERT_GE(alpha, std::max(m.u01, m.u11) + lo);
  ASSERT_GE(beta, std::max(m.u00, m.u10) + lo);
  larger = std::max(alpha, beta);
}

// The single-limb passes take their quotients from truncated tops, so a quotient may be one
// short of the exact one; the reduction stays valid, which is all the callers need.
TEST(KernelGcdTop, SingleLimbPassesGiveValidReductions) {
  const Wide los[] = {0, 1, Wide{1} << 40, Wide{1} << 64, Wide{1} << 100, Wide{1} << 125};
  for (std::size_t k = 0; k < std::size(los); ++k) {
    for (const Top& t : Tops()) {
      Cofactors fast{};
      Cofactors wide{};
      const bool fast_moved = kernel::ReduceTop(t.a, t.b, los[k], fast);
      const bool wide_moved = kernel::ReduceTopWide(t.a, t.b, los[k], wide);
      ASSERT_EQ(fast_moved, wide_moved) << "lo number " << k;
      if (wide_moved) {
        Wide larger = 0;
        ASSERT_NO_FATAL_FAILURE(ExpectReduction(t, los[k], fast, larger)) << "lo number " << k;
        ASSERT_NO_FATAL_FAILURE(ExpectReduction(t, los[k], wide, larger)) << "lo number " << k;
      }
    }
  }
}

// On random tops the 128-bit steps take about 61 bits off the larger value; the passes'
// rounded bounds may cost them a step or two, not more.
TEST(KernelGcdTop, SingleLimbPassesReduceAlmostAsFarAsTheWideSteps) {
  std::mt19937_64 rng(43);
  long fast_bits = 0;
  long wide_bits = 0;
  for (int i = 0; i < 3000; ++i) {
    const Top t{Join(rng() | (Limb{1} << 63), rng()), Join(rng(), rng())};
    Cofactors fast{};
    Cofactors wide{};
    if (!kernel::ReduceTopWide(t.a, t.b, 0, wide)) {
      continue;
    }
    ASSERT_TRUE(kernel::ReduceTop(t.a, t.b, 0, fast));
    Wide fast_larger = 0;
    Wide wide_larger = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectReduction(t, 0, fast, fast_larger));
    ASSERT_NO_FATAL_FAILURE(ExpectReduction(t, 0, wide, wide_larger));
    fast_bits += 128 - Bits(fast_larger);
    wide_bits += 128 - Bits(wide_larger);
  }
  EXPECT_GE(fast_bits, wide_bits - wide_bits / 10);
}

// A third pass continues from the matrix of the first two: still a valid reduction, at least as
// far as two passes go, and further on random tops.
TEST(KernelGcdTop, ThirdPassExtendsTheReduction) {
  std::vector<Top> tops = Tops();
  std::mt19937_64 rng(44);
  for (int i = 0; i < 1000; ++i) {
    tops.push_back({Join(rng() | (Limb{1} << 63), rng()), Join(rng(), rng())});
  }
  const Wide los[] = {0, 1, Wide{1} << 40, Wide{1} << 100};
  long two_bits = 0;
  long three_bits = 0;
  for (const Wide lo : los) {
    for (const Top& t : tops) {
      Cofactors two{};
      Cofactors three{};
      const bool two_moved = kernel::ReduceTop(t.a, t.b, lo, two, 2);
      ASSERT_EQ(kernel::ReduceTop(t.a, t.b, lo, three, 3), two_moved);
      if (two_moved) {
        Wide two_larger = 0;
        Wide three_larger = 0;
        ASSERT_NO_FATAL_FAILURE(ExpectReduction(t, lo, two, two_larger));
        ASSERT_NO_FATAL_FAILURE(ExpectReduction(t, lo, three, three_larger));
        ASSERT_LE(three_larger, two_larger);
        two_bits += 128 - Bits(two_larger);
        three_bits += 128 - Bits(three_larger);
      }
    }
  }
  EXPECT_GT(three_bits, two_bits);
}

}  // namespace
}  // namespace quilix::test

// The bounds the size walk decides from, against the exact numbers they bound: the logarithms of
// integers and of long products, the partial sums as intervals, and the denominators of the sums
// in lowest terms that the p-adic valuations give. A bound that is too narrow decides a word
// count wrongly; these tests check that every bound holds its value and that the valuations give
// exactly the lowest denominators' lengths, before the size walk leans on them.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <quilix/fixed_point.h>
#include "series/log2_bound.h"
#include "series/lowest_denominator.h"
#include "series/partial_sum.h"
#include "series/real_interval.h"
#include "tests/support/values.h"

namespace quilix::detail {
namespace {

mpz_class Integer(const BigInt& v) {
  return mpz_class(ToString(v), 10);
}

// floor(log2 |v|) + 1.
std::uint64_t Bits(const mpz_class& v) {
  return sgn(v) == 0 ? 0 : mpz_sizeinbase(v.get_mpz_t(), 2);
}

// log2 |v| from its leading 53 bits, within 1e-15 or so: enough to catch a bound that misses a
// factor, which moves it by at least log2 of that factor, not the rounding the bounds allow for.
long double Log2Of(const mpz_class& v) {
  const std::uint64_t bits = Bits(v);
  const std::uint64_t shift = bits > 60 ? bits - 60 : 0;
  const mpz_class top = abs(v) >> static_cast<mp_bitcnt_t>(shift);
  return std::log2(static_cast<long double>(mpz_get_d(top.get_mpz_t()))) +
         static_cast<long double>(shift);
}

constexpr long double kTolerance = 1e-9L;

bool Holds(const Log2Bound& b, const mpz_class& v) {
  const long double l = Log2Of(v);
  return b.lo() <= l + kTolerance && l - kTolerance <= b.hi();
}

TEST(Log2BoundTest, HoldsItsIntegerAndDecidesOnlyWhatItMay) {
  gmp_randclass random(gmp_randinit_default);
  random.seed(7);
  for (int i = 0; i < 400; ++i) {
    mpz_class v = random.get_z_bits(1 + i * 13 % 3000);
    v += 1;
    if (i % 7 == 0) {
      v = mpz_class(1) << (i % 500);  // powers of two, held exactly
    }
    const BigInt big = test::Big(v.get_str().c_str());
    const Log2Bound b = Log2Bound::Of(big);
    EXPECT_TRUE(Holds(b, v)) << v.get_str();
    if (const std::optional<std::uint64_t> bits = b.Bits()) {
      EXPECT_EQ(*bits, Bits(v));
    }
    if (const std::optional<std::uint64_t> words = b.Words()) {
      EXPECT_EQ(*words, Bits(v) / 32 + 1);
    }
    // A product of two integers and a power.
    const Log2Bound product = b + Log2Bound::Of(big + BigInt(3));
    EXPECT_TRUE(Holds(product, v * (v + 3)));
    const Log2Bound cube = b.Times(3);
    if (const std::optional<std::uint64_t> bits = cube.Bits()) {
      EXPECT_EQ(*bits, Bits(v * v * v)) << v.get_str();
    }
  }
  // Exact powers of two decide their bit count, even where the words change: 2^94 has 95 bits,
  // which three words hold with a clear top bit, 2^95 has 96 and needs four.
  EXPECT_EQ(Log2Bound::Of(BigInt(1) << 94).Words(), 3u);
  EXPECT_EQ(Log2Bound::Of(BigInt(1) << 95).Words(), 4u);
}

// log2 k! summed over k up to 200000, the longest sums the size walk makes, stays narrow and
// holds the factorial.
TEST(Log2BoundTest, LongSumsStayNarrowAndHoldTheirProduct) {
  Log2Sum sum;
  mpz_class factorial = 1;
  for (std::uint64_t k = 2; k <= 200000; ++k) {
    sum.Add(Log2Bound::Of(k));
    if (k % 40000 == 0 || k == 3000) {
      mpz_fac_ui(factorial.get_mpz_t(), k);
      const Log2Bound total = sum.Total();
      EXPECT_TRUE(Holds(total, factorial)) << k;
      EXPECT_LT(total.hi() - total.lo(), 1e-6L) << k;
    }
  }
}

// Whether the interval holds the nonzero q: its sign and the logarithm of its magnitude, since
// the interval's ends are its own.
bool Holds(const RealInterval& r, const mpq_class& q) {
  if (r.HoldsZero()) {
    return true;
  }
  if (r.Negative() != (sgn(q) < 0)) {
    return false;
  }
  const long double l = Log2Of(q.get_num()) - Log2Of(q.get_den());
  const Log2Bound b = *r.Log2Magnitude();
  return b.lo() <= l + kTolerance && l - kTolerance <= b.hi();
}

// The partial sums of the sine at 123.456, whose terms peak near pass 62 and whose sums cancel
// some 170 bits after it, bounded forward and backward from the exact last sum: every bound
// holds the exact sum and none holds zero.
TEST(SumBoundsTest, HoldTheSumsOnBothSidesOfThePeak) {
  const FixedPoint x(123.456L);
  mpq_class xq(Integer(x.numerator), Integer(x.denominator));
  xq.canonicalize();
  const BigInt a = test::Big(xq.get_num().get_str().c_str());
  const BigInt b = test::Big(xq.get_den().get_str().c_str());
  constexpr std::uint64_t kPasses = 260;
  std::vector<RealInterval> terms;
  const RealInterval minus_square =
      -RealInterval::Quotient(RealInterval::Of(a * a), RealInterval::Of(b * b));
  RealInterval term = RealInterval::Quotient(RealInterval::Of(a), RealInterval::Of(b));
  std::vector<mpq_class> exact;
  mpq_class t = xq;
  mpq_class sum = 0;
  for (std::uint64_t pass = 1; pass <= kPasses; ++pass) {
    const std::int64_t m = 2 * static_cast<std::int64_t>(pass) - 1;
    if (pass > 1) {
      term = RealInterval::Quotient(term * minus_square, RealInterval::Of((m - 1) * m));
      t = -t * xq * xq / mpz_class(static_cast<long>((m - 1) * m));
    }
    terms.push_back(term);
    sum += t;
    exact.push_back(sum);
  }
  const FixedPoint last = ExactTaylorSum(Taylor::kSine, a, b, kPasses, 0);
  const SumBounds bounds(
      RealInterval(), terms,
      RealInterval::Quotient(RealInterval::Of(last.numerator), RealInterval::Of(last.denominator)));
  for (std::uint64_t pass = 1; pass <= kPasses; ++pass) {
    EXPECT_FALSE(bounds.After(pass).HoldsZero()) << pass;
    EXPECT_TRUE(Holds(bounds.After(pass), exact[pass - 1])) << pass;
  }
}

struct DenominatorCase {
  const char* name;
  bool arctan;
  Taylor f;
  const char* a;
  const char* b;
  std::uint64_t passes;
};

// The p-adic account of the lowest denominators against the sums reduced by a GCD, pass by
// pass: arguments with primes in a, in b and in neither, b = 1, and sums whose terms cancel at a
// prime (the arctangent of 1, whose odd divisors share primes with many others).
TEST(LowestDenominatorsTest, GiveTheLengthsOfTheLowestTerms) {
  const DenominatorCase cases[] = {
      {"arctan 1/5", true, Taylor::kSine, "1", "5", 300},
      {"arctan 311/2500", true, Taylor::kSine, "311", "2500", 200},
      {"arctan 1", true, Taylor::kSine, "1", "1", 400},
      {"arctan 2", true, Taylor::kSine, "2", "1", 300},
      {"arctan -15/4", true, Taylor::kSine, "-15", "4", 200},
      {"arctan 6/35", true, Taylor::kSine, "6", "35", 200},
      {"arctan 1/9", true, Taylor::kSine, "1", "9", 200},
      {"sin 1/2", false, Taylor::kSine, "1", "2", 250},
      {"cos 1/2", false, Taylor::kCosine, "1", "2", 250},
      {"sin 3", false, Taylor::kSine, "3", "1", 250},
      {"cos 10", false, Taylor::kCosine, "10", "1", 250},
      {"sin -7/6", false, Taylor::kSine, "-7", "6", 200},
      {"cos 2/15", false, Taylor::kCosine, "2", "15", 200},
  };
  for (const DenominatorCase& c : cases) {
    const BigInt a = test::Big(c.a);
    const BigInt b = test::Big(c.b);
    const std::unique_ptr<LowestDenominators> account =
        c.arctan ? ArcTanDenominators(a, b, c.passes) : TaylorDenominators(c.f, a, b, c.passes);
    for (std::uint64_t pass = 1; pass <= c.passes; ++pass) {
      account->Advance();
      const FixedPoint sum =
          c.arctan ? ExactArcTanSum(a, b, pass, 0) : ExactTaylorSum(c.f, a, b, pass, 0);
      mpq_class q(Integer(sum.numerator), Integer(sum.denominator));
      q.canonicalize();
      const std::optional<Log2Bound> log2 = account->Log2();
      ASSERT_TRUE(log2.has_value()) << c.name << " pass " << pass;
      EXPECT_TRUE(Holds(*log2, q.get_den())) << c.name << " pass " << pass;
      EXPECT_LT(log2->hi() - log2->lo(), 1e-6L) << c.name << " pass " << pass;
    }
  }
}

}  // namespace
}  // namespace quilix::detail

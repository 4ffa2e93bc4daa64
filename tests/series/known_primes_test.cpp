// The reductions over known primes against the general GCD they replace: the exact partial sums
// in lowest terms, Machin's combination of two of them, and the reduction itself on fractions
// built to need several of its rounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include "series/direct.h"
#include "series/known_gcd.h"
#include "series/partial_sum.h"
#include "series/term_model.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using detail::Factored;
using detail::KnownDenominator;
using detail::KnownPrime;
using detail::Power;

// Both parts' words: the value and the word counts at once.
std::vector<std::uint32_t> Described(const FixedPoint& v) {
  std::vector<std::uint32_t> words = test::WordsOf(v.numerator);
  words.push_back(0xDEADBEEF);  // between the parts, so that no split of the words looks alike
  const std::vector<std::uint32_t> bottom = test::WordsOf(v.denominator);
  words.insert(words.end(), bottom.begin(), bottom.end());
  return words;
}

// The splitting's own fraction reduced by the general GCD.
FixedPoint ByGcd(const FixedPoint& exact) {
  return detail::InLowestTerms(exact.numerator, exact.denominator);
}

// Every pass count up to 40, then counts around the powers of the small primes and the points
// where an argument's prime joins the odd numbers or the factorials, up to `most`.
std::vector<std::uint64_t> PassCounts(std::uint64_t most) {
  std::vector<std::uint64_t> counts;
  for (std::uint64_t n = 1; n <= 40; ++n) {
    counts.push_back(n);
  }
  for (const std::uint64_t n : {62, 63, 64, 65, 121, 122, 125, 126, 243, 244, 600, 1250, 1250}) {
    if (n <= most) {
      counts.push_back(n);
    }
  }
  return counts;
}

TEST(KnownPrimeSums, AreTheLowestTermsOfTheGeneralGcd) {
  const ConfigurationScope scope({.engine = Engine::kFast});
  // Arguments with primes in their numerators and denominators, small and past the terms'
  // primes, one of the most negative numerator of its word; long denominators grow the sums
  // fastest and stop earlier.
  const struct {
    FixedPoint x;
    std::uint64_t most;
  } arguments[] = {
      {FixedPoint(0.5L), 2187},
      {FixedPoint(0.1244L), 2187},
      {FixedPoint(1.0L), 2187},
      {FixedPoint(2.0L), 2187},
      {FixedPoint(-2.5L), 2187},
      {FixedPoint(7.25L), 2187},
      {FixedPoint(123.456L), 600},
      {FixedPoint(0.0000001L), 600},
      {FixedPoint(9999999.9999999L), 600},
      {FixedPoint(3.1415926L), 600},
      {FixedPoint(-0.7071067L), 600},
      {FixedPoint(test::Big("3"), test::Big("2")), 2187},
      {FixedPoint(test::Big("-6"), test::Big("35")), 2187},
      {FixedPoint(test::Big("9"), test::Big("1000003")), 600},
      {FixedPoint(test::Big("1"), test::Big("239")), 2187},
      {FixedPoint(BigInt(INT32_MIN), BigInt(84375155)), 600},
  };
  for (const auto& [x, most] : arguments) {
    const detail::SplitArgument split(x);
    for (const std::uint64_t n : PassCounts(most)) {
      const std::string where = ToString(x) + ", " + std::to_string(n) + " passes";
      EXPECT_EQ(Described(detail::LowestArcTanSum(split.a, split.b, n, 0)),
                Described(ByGcd(detail::ExactArcTanSum(split.a, split.b, n, 0))))
          << "arctan " << where;
      for (const detail::Taylor f : {detail::Taylor::kSine, detail::Taylor::kCosine}) {
        EXPECT_EQ(Described(detail::LowestTaylorSum(f, split.a, split.b, n, 0)),
                  Described(ByGcd(detail::ExactTaylorSum(f, split.a, split.b, n, 0))))
            << (f == detail::Taylor::kSine ? "sin " : "cos ") << where;
      }
    }
  }
  // A zero argument's cosine is 1, over nothing.
  EXPECT_EQ(
      Described(detail::LowestTaylorSum(detail::Taylor::kCosine, BigInt(0), BigInt(7), 30, 0)),
      Described(FixedPoint(1)));
}

// The sum before the last pass, made from the last one's splitting, is the sum made alone, with
// the same factors of its denominator: arguments whose primes are in the numerator, the
// denominator, both, and past the terms' primes; the cosine's sum carries its constant.
TEST(KnownPrimeSums, TheSumOfOnePassFewerIsTheSumMadeAlone) {
  const ConfigurationScope scope({.engine = Engine::kFast});
  const FixedPoint arguments[] = {FixedPoint(0.5L), FixedPoint(1.0L), FixedPoint(-2.5L),
                                  FixedPoint(0.1244L),
                                  FixedPoint(test::Big("9"), test::Big("1000003"))};
  const auto same = [](const Factored& a, const Factored& b) {
    return detail::ValueOf(a) == detail::ValueOf(b);
  };
  for (const FixedPoint& x : arguments) {
    const detail::SplitArgument split(x);
    for (const std::uint64_t n : PassCounts(600)) {
      if (n < 2) {
        continue;
      }
      const std::string where = ToString(x) + ", " + std::to_string(n) + " passes";
      Factored alone;
      detail::FewerSum fewer;
      const FixedPoint whole = detail::LowestArcTanSum(split.a, split.b, n, 0, nullptr, &fewer);
      EXPECT_EQ(Described(whole), Described(detail::LowestArcTanSum(split.a, split.b, n, 0)))
          << "arctan " << where;
      EXPECT_EQ(Described(fewer.sum),
                Described(detail::LowestArcTanSum(split.a, split.b, n - 1, 0, &alone)))
          << "arctan " << where;
      EXPECT_TRUE(same(fewer.factors, alone)) << "arctan " << where;
      for (const detail::Taylor f : {detail::Taylor::kSine, detail::Taylor::kCosine}) {
        const char* name = f == detail::Taylor::kSine ? "sin " : "cos ";
        detail::FewerSum taylor;
        const FixedPoint sum = detail::LowestTaylorSum(f, split.a, split.b, n, 0, nullptr, &taylor);
        EXPECT_EQ(Described(sum), Described(detail::LowestTaylorSum(f, split.a, split.b, n, 0)))
            << name << where;
        Factored taylor_alone;
        EXPECT_EQ(Described(taylor.sum),
                  Described(detail::LowestTaylorSum(f, split.a, split.b, n - 1, 0, &taylor_alone)))
            << name << where;
        EXPECT_TRUE(same(taylor.factors, taylor_alone)) << name << where;
      }
    }
  }
}

// Machin's difference reduced over the factors of the two sums' denominators, under thresholds
// that reduce it and one that leaves it as it is.
TEST(KnownPrimeSums, MachinGivesWhatTheOperatorsGive) {
  for (const std::uint32_t threshold : {0u, 512u, 99999u}) {
    const ConfigurationScope scope({.engine = Engine::kFast, .gcd_threshold = threshold});
    for (const std::uint64_t n : PassCounts(2187)) {
      Factored b5;
      Factored b239;
      const FixedPoint a5 = detail::LowestArcTanSum(BigInt(1), BigInt(5), n, 0, &b5);
      const FixedPoint a239 = detail::LowestArcTanSum(BigInt(1), BigInt(239), n, 0, &b239);
      if (!b239.cofactor.IsOne()) {
        continue;  // 239 is not among the primes of the odd divisors yet
      }
      EXPECT_EQ(Described(detail::fast::MachinOverKnownPrimes(a5, b5, a239, b239)),
                Described(detail::Machin(a5, a239)))
          << n << " passes under threshold " << threshold;
    }
  }
}

// What the reduction itself must get right: bounds that leave several rounds to a prime (2 and
// 3 here take powers up to 2^16 per round), a negative numerator, a cofactor, and primes whose
// exponent the bounds settle.
TEST(KnownPrimes, FindTheGcdWithinTheBounds) {
  const ConfigurationScope scope({.engine = Engine::kFast});
  const BigInt m = test::Big("1000000007");  // a prime of N alone
  const struct {
    BigInt n;
    KnownDenominator d;
  } cases[] = {
      {Power(BigInt(2), 100) * Power(BigInt(3), 5) * BigInt(7) * m,
       {{{2, 200, 0, 200}, {3, 5, 0, 5}, {5, 3, 0, 3}, {7, 2, 0, 2}}, 1, 0, 0}},
      {-(Power(BigInt(2), 40) * Power(BigInt(3), 50) * m),
       {{{2, 41, 10, 41}, {3, 50, 3, 50}, {11, 4, 0, 4}}, 1, 0, 0}},
      {Power(BigInt(13), 7) * Power(BigInt(1000003), 2) * BigInt(5),
       {{{5, 2, 1, 1}, {13, 9, 7, 7}}, BigInt(1000003), 3, 2}},
      {BigInt(1), {{{2, 5, 0, 5}, {3, 1, 0, 1}}, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    BigInt d = Power(c.d.cofactor, c.d.cofactor_in_denominator);
    for (const KnownPrime& k : c.d.primes) {
      d = d * Power(BigInt(k.p), k.in_denominator);
    }
    const BigInt g = BigInt::NodNok(c.n, d, nullptr);
    const detail::CommonFactorRemoved found = detail::RemoveCommonFactor(c.n, c.d);
    EXPECT_EQ(ToString(found.numerator), ToString(BigInt::DivExact(c.n, g))) << ToString(c.n);
    EXPECT_EQ(ToString(detail::ValueOf(detail::ReducedDenominator(c.d, found.in_gcd))),
              ToString(BigInt::DivExact(d, g)))
        << ToString(c.n);
  }
}

}  // namespace
}  // namespace quilix

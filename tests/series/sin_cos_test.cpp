/*
 * Checks FixedFactorial and the partial sums of Sin and Cos. A table pins exact numerators,
 * denominators and word counts for a few small arguments, and a second suite compares values with
 * reference sums on GMP rationals. Both suites assign the global GcdThreshold before they evaluate
 * anything, since it decides whether the same sum comes out as 176736/368640 or as 1841/3840.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <quilix/series.h>
#include "tests/rational/fraction_checks.h"
#include "tests/series/reference.h"
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Describe;
using test::Frac;
using test::HasParts;
using test::Parts;

TEST(FixedFactorial, IsTheFactorialOverOne) {
  // Negative input gives 1, as 0 does.
  EXPECT_TRUE(HasParts(FixedFactorial(-3), {"1", 1, "1", 1}));
  EXPECT_TRUE(HasParts(FixedFactorial(0), {"1", 1, "1", 1}));
  EXPECT_TRUE(HasParts(FixedFactorial(1), {"1", 1, "1", 1}));
  EXPECT_TRUE(HasParts(FixedFactorial(5), {"120", 1, "1", 1}));
  // 12! = 479001600 still fits one word; 13! is past 2^32, so the result has to grow to a second.
  EXPECT_TRUE(HasParts(FixedFactorial(13), {"6227020800", 2, "1", 1}));
}

enum class Fn { kSin, kCos };

std::string FnName(Fn fn) {
  return fn == Fn::kSin ? "Sin" : "Cos";
}

FixedPoint Eval(Fn fn, const FixedPoint& x, std::uint32_t passes) {
  return fn == Fn::kSin ? Sin(x, passes) : Cos(x, passes);
}

struct TaylorCase {
  Fn fn;
  std::uint32_t threshold;
  Parts x;
  // Sin counts all its terms, Cos only those after the leading 1: one pass gives x for Sin(x), but
  // 1 - 1/8 = 7/8 for Cos(1/2).
  std::uint32_t passes;
  // The parts as the summing leaves them. At threshold 512, Sin(1/2, 2) is 1/2 - 1/48 = (48 -
  // 2)/(2*48) = 46/96, and the third term, 1/3840, makes it (46*3840 + 96)/(96*3840) =
  // 176736/368640.
  Parts want;
};

void PrintTo(const TaylorCase& c, std::ostream* os) {
  *os << FnName(c.fn) << "(" << Describe(c.x) << ", " << c.passes << ") under threshold "
      << c.threshold;
}

class TaylorSeries : public test::ThresholdRestoredWithParam<TaylorCase> {};

TEST_P(TaylorSeries, ExactPartialSum) {
  const auto& c = GetParam();
  GcdThreshold = c.threshold;
  const FixedPoint x = Frac(c.x);
  // Taken before the call, to show that evaluation leaves the argument's own parts as they were.
  const std::string before = Describe(x);
  EXPECT_TRUE(HasParts(Eval(c.fn, x, c.passes), c.want));
  EXPECT_EQ(Describe(x), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaylorSeries,
    ::testing::ValuesIn(std::vector<TaylorCase>{
        {Fn::kSin, 512, {"1244", 1, "10000", 1}, 0, {"0", 1, "1", 1}},
        {Fn::kCos, 512, {"1244", 1, "10000", 1}, 0, {"1", 1, "1", 1}},
        {Fn::kSin, 512, {"1244", 1, "10000", 1}, 1, {"1244", 1, "10000", 1}},
        {Fn::kCos, 512, {"1", 1, "2", 1}, 1, {"7", 1, "8", 1}},
        {Fn::kSin, 512, {"1", 1, "2", 1}, 2, {"46", 1, "96", 1}},
        {Fn::kSin, 512, {"1", 1, "2", 1}, 3, {"176736", 1, "368640", 1}},
        {Fn::kCos, 512, {"1", 1, "2", 1}, 2, {"2696", 1, "3072", 1}},
        {Fn::kSin, 512, {"-1", 1, "2", 1}, 2, {"-46", 1, "96", 1}},
        {Fn::kCos, 512, {"-1", 1, "2", 1}, 2, {"2696", 1, "3072", 1}},
        // Zero terms still multiply the denominators.
        {Fn::kSin, 512, {"0", 1, "1", 1}, 2, {"0", 1, "6", 1}},
        {Fn::kCos, 512, {"0", 1, "1", 1}, 1, {"2", 1, "2", 1}},
        // Powers start from 1/1 on the left, so the argument's extra words never show.
        {Fn::kSin, 512, {"1", 3, "2", 1}, 2, {"46", 1, "96", 1}},
        {Fn::kCos, 512, {"1", 1, "2", 2}, 2, {"2696", 1, "3072", 1}},
        {Fn::kSin, 0, {"1", 1, "2", 1}, 3, {"1841", 1, "3840", 1}},
        {Fn::kSin, 0, {"-1", 1, "2", 1}, 3, {"-1841", 1, "3840", 1}},
        {Fn::kCos, 0, {"1", 1, "2", 1}, 2, {"337", 1, "384", 1}},
    }),
    [](const auto& info) {
      const TaylorCase& c = info.param;
      // gtest rejects duplicate names within a suite, and some cases differ only in the word
      // counts of x, so FractionName has to tell those apart.
      return FnName(c.fn) + "_" + test::FractionName(c.x) + "_Passes" + std::to_string(c.passes) +
             "_Threshold" + std::to_string(c.threshold);
    });

struct Argument {
  const char* num;
  const char* den;
};

class TaylorAgainstClosedTerms : public test::ThresholdRestoredWithParam<std::uint32_t> {};

TEST_P(TaylorAgainstClosedTerms, EveryPartialSumHasTheExactValue) {
  GcdThreshold = GetParam();
  const Argument arguments[] = {{"1", "2"}, {"-3", "7"}, {"1244", "10000"}, {"2", "1"}};
  for (const auto& a : arguments) {
    const FixedPoint fx(test::Big(a.num), test::Big(a.den));
    const mpq_class x = test::Rational(a.num, a.den);
    for (std::int32_t passes = 0; passes <= 8; ++passes) {
      const auto n = static_cast<std::uint32_t>(passes);
      // One reference serves every threshold, so the check is on the value: the parts change with
      // reduction.
      EXPECT_TRUE(test::HasValue(Sin(fx, n), test::SinSum(x, passes)))
          << "Sin(" << a.num << "/" << a.den << ", " << passes << ")";
      EXPECT_TRUE(test::HasValue(Cos(fx, n), test::CosSum(x, passes)))
          << "Cos(" << a.num << "/" << a.den << ", " << passes << ")";
    }
  }
}

// 0 reduces every result, 24 and 100 part of them once the numbers grow, 512 none of these.
INSTANTIATE_TEST_SUITE_P(Thresholds, TaylorAgainstClosedTerms,
                         ::testing::Values(0u, 24u, 100u, 512u), test::ThresholdName);

}  // namespace
}  // namespace quilix

/*
 * Checks the arctangent series and the Machin combination for pi built on it, from exact stored
 * form to printed text. Small pass counts are compared with literal numerators, denominators and
 * word counts, larger ranges with separately computed GMP rationals, and longer sums by their size
 * and leading digits. The global GcdThreshold decides when sums are reduced, so it changes a
 * result's form but not its value. Tests that depend on it assign it before evaluating, and their
 * fixtures derive from the threshold-restoring bases because that assignment would otherwise reach
 * later tests. The last test covers pass counts that are out of range or of other integer types.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <quilix/errors.h>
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

struct ArcTanCase {
  std::uint32_t threshold;
  Parts x;
  std::uint32_t passes;
  // Expected parts as stored, each with its word count, so an unreduced result differs from its
  // reduced equal: 370/1875 is not accepted for 74/375.
  Parts want;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type.
void PrintTo(const ArcTanCase& c, std::ostream* os) {
  *os << "ArcTan(" << Describe(c.x) << ", " << c.passes << ") under threshold " << c.threshold;
}

class ArcTanSeries : public test::ThresholdRestoredWithParam<ArcTanCase> {};

TEST_P(ArcTanSeries, ExactPartialSum) {
  const auto& c = GetParam();
  GcdThreshold = c.threshold;
  const FixedPoint x = Frac(c.x);
  // Taken before the call to show that the series leaves its argument's stored form alone.
  const std::string before = Describe(x);
  EXPECT_TRUE(HasParts(ArcTan(x, c.passes), c.want));
  EXPECT_EQ(Describe(x), before);
}

// Two passes at 1/5 give 1/5 - 1/375 = (375 - 5)/1875 = 370/1875. Under threshold 512 that form
// stays; under 0 the common factor 5 is divided out, leaving 74/375.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcTanSeries,
    ::testing::ValuesIn(std::vector<ArcTanCase>{
        {512, {"1", 1, "5", 1}, 0, {"0", 1, "1", 1}},
        {512, {"1", 1, "5", 1}, 1, {"1", 1, "5", 1}},
        {512, {"1", 1, "5", 1}, 2, {"370", 1, "1875", 1}},
        {512, {"1", 1, "239", 1}, 2, {"40955518", 1, "9788425923", 2}},
        {512, {"1", 1, "1", 1}, 3, {"13", 1, "15", 1}},
        {512, {"-1", 1, "2", 1}, 2, {"-22", 1, "48", 1}},
        {512, {"1", 1, "2", 1}, 2, {"22", 1, "48", 1}},
        // No range test: the series diverges beyond 1 and is summed all the same.
        {512, {"2", 1, "1", 1}, 2, {"-2", 1, "3", 1}},
        // The first power is the argument itself, so its size reaches the first quotient.
        {512, {"1", 2, "5", 1}, 2, {"370", 2, "1875", 1}},
        {0, {"1", 1, "5", 1}, 2, {"74", 1, "375", 1}},
        // A zero denominator goes through the same steps: no pass gives 0/1, one gives x.
        {512, {"3", 1, "0", 1}, 0, {"0", 1, "1", 1}},
        {512, {"3", 1, "0", 1}, 1, {"3", 1, "0", 1}},
    }),
    [](const auto& info) {
      const ArcTanCase& c = info.param;
      // Test names must be unique within a suite. Two rows for 1/5 share passes and threshold and
      // differ only in the numerator's word count, so the fraction's name has to tell them apart.
      return test::FractionName(c.x) + "_Passes" + std::to_string(c.passes) + "_Threshold" +
             std::to_string(c.threshold);
    });

struct PiCase {
  std::uint32_t threshold;
  std::int32_t passes;
  Parts want;
};

void PrintTo(const PiCase& c, std::ostream* os) {
  *os << "Pi(" << c.passes << ") under threshold " << c.threshold;
}

class PiSeries : public test::ThresholdRestoredWithParam<PiCase> {};

// Compares the stored form, so a change in when or how the sums are reduced fails here even if the
// value stays right.
TEST_P(PiSeries, MachinCombination) {
  GcdThreshold = GetParam().threshold;
  EXPECT_TRUE(HasParts(Pi(GetParam().passes), GetParam().want));
}

// One pass gives 4 * (4/5 - 1/239) = 4 * 951/1195 = 3804/1195. For two passes the rows under 512
// and 0 are the same value: the unreduced parts are both 10755 times the reduced ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, PiSeries,
    ::testing::ValuesIn(std::vector<PiCase>{
        {512, 0, {"0", 1, "1", 1}},
        {512, 1, {"3804", 1, "1195", 1}},
        {512, 2, {"57640315079160", 2, "18353298605625", 2}},
        {512, 3, {"3512751767809097791595890612500", 4, "1118133516111521389698779296875", 4}},
        {0, 2, {"5359397032", 2, "1706489875", 1}},
        {0, 3, {"38279241713339684", 2, "12184551018734375", 2}},
    }),
    [](const auto& info) {
      return "Passes" + std::to_string(info.param.passes) + "_Threshold" +
             std::to_string(info.param.threshold);
    });

class SeriesAgainstClosedTerms : public test::ThresholdRestoredWithParam<std::uint32_t> {};

// The expected sum does not depend on the threshold, so each threshold must give the same value
// however it reduces. The arguments include a negative one and 1244/10000, which is not in lowest
// terms.
TEST_P(SeriesAgainstClosedTerms, ArcTanPartialSumsHaveTheExactValue) {
  GcdThreshold = GetParam();
  const struct {
    const char* num;
    const char* den;
  } arguments[] = {{"1", "5"}, {"-2", "7"}, {"1", "239"}, {"1244", "10000"}};
  for (const auto& a : arguments) {
    const FixedPoint fx(test::Big(a.num), test::Big(a.den));
    const mpq_class x = test::Rational(a.num, a.den);
    // Starts at zero to cover the empty sum as well.
    for (std::int32_t passes = 0; passes <= 12; ++passes) {
      EXPECT_TRUE(test::HasValue(ArcTan(fx, static_cast<std::uint32_t>(passes)),
                                 test::ArcTanSum(x, passes)))
          << "ArcTan(" << Describe(fx) << ", " << passes << ")";
    }
  }
}

TEST_P(SeriesAgainstClosedTerms, PiPartialSumsHaveTheExactValue) {
  GcdThreshold = GetParam();
  for (std::int32_t passes = 0; passes <= 12; ++passes) {
    EXPECT_TRUE(test::HasValue(Pi(passes), test::MachinSum(passes))) << "Pi(" << passes << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SeriesAgainstClosedTerms,
                         ::testing::Values(0u, 24u, 100u, 512u), test::ThresholdName);

class PiText : public test::ThresholdRestored {};

// Ties together the three things a long result shows: its word counts, the text length that
// follows from them, and the digits themselves.
TEST_F(PiText, FiftyPassesGiveTheLeadingDigitsOfPi) {
  GcdThreshold = 512;
  const FixedPoint pi = Pi(50);
  // Reductions during the sums keep both fields at 99 words, which sets the text's length.
  EXPECT_EQ(pi.numerator.Size(), 99u);
  EXPECT_EQ(pi.denominator.Size(), 99u);
  const std::string text = ToString(pi);
  // Five characters for each word of both parts and three more: 2 + 5 * 198 + 1 = 993.
  EXPECT_EQ(text.size(), 2u + 5u * (99u + 99u) + 1u);
  // The first omitted term is about 16/(101 * 5^101), near 4e-72, so the 70 decimals compared here
  // are already those of pi.
  EXPECT_EQ(text.substr(0, 72),
            "3.141592653589793238462643383279502884197169399375105820974944592307816"
            "4");
  EXPECT_TRUE(test::HasValue(pi, test::MachinSum(50)));
}

// Ten passes keep 34 words in each part under 512. Twenty passes end with only 14, because a
// reduction has taken place by then. Threshold 0 brings the ten-pass sum down to 7 words.
TEST_F(PiText, ReductionOnlyAboveTheThreshold) {
  GcdThreshold = 512;
  const FixedPoint ten = Pi(10);
  EXPECT_EQ(ten.numerator.Size(), 34u);
  EXPECT_EQ(ten.denominator.Size(), 34u);
  const FixedPoint twenty = Pi(20);
  EXPECT_EQ(twenty.numerator.Size(), 14u);
  EXPECT_EQ(twenty.denominator.Size(), 14u);
  GcdThreshold = 0;
  const FixedPoint reduced = Pi(10);
  EXPECT_EQ(reduced.numerator.Size(), 7u);
  EXPECT_EQ(reduced.denominator.Size(), 7u);
  // Ten passes fall short of pi by about 1.6e-15, so the last digit compared is 1 where pi has 3.
  EXPECT_EQ(ToString(reduced).substr(0, 17), "3.141592653589791");
}

// A count outside what a series takes raises before any pass, naming the function and the
// count, instead of wrapping round to billions of passes; counts of other integer types that
// fit are the same passes.
TEST(PassCount, OutsideTheRangeRaisesNamingTheFunctionAndTheCount) {
  const FixedPoint x(BigInt(1), BigInt(5));
  // Pi stops at 2^31 - 1 and the other series at 2^32 - 1. The rows take the first count past each
  // limit, negative counts, and 3000000000, which fits an unsigned 32-bit integer but is too large
  // for Pi.
  const struct {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[] { (void)Pi(-1); }, "Pi: -1 is not a pass count from 0 to 2147483647"},
      {[] { (void)Pi(std::numeric_limits<std::int32_t>::min()); },
       "Pi: -2147483648 is not a pass count from 0 to 2147483647"},
      {[] { (void)Pi(std::int64_t{1} << 31); },
       "Pi: 2147483648 is not a pass count from 0 to 2147483647"},
      {[] { (void)Pi(std::uint32_t{3000000000u}); },
       "Pi: 3000000000 is not a pass count from 0 to 2147483647"},
      {[&x] { (void)Sin(x, -1); }, "Sin: -1 is not a pass count from 0 to 4294967295"},
      {[&x] { (void)Cos(x, std::int64_t{-5}); },
       "Cos: -5 is not a pass count from 0 to 4294967295"},
      {[&x] { (void)ArcTan(x, std::uint64_t{1} << 32); },
       "ArcTan: 4294967296 is not a pass count from 0 to 4294967295"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Without this a call that returned normally would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const ERangeError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // Valid counts given as 64-bit, size_t and short must give the same parts as the usual types,
  // zero passes included.
  EXPECT_TRUE(HasParts(Pi(std::int64_t{1}), {"3804", 1, "1195", 1}));
  EXPECT_TRUE(HasParts(ArcTan(x, std::size_t{2}), {"370", 1, "1875", 1}));
  EXPECT_TRUE(HasParts(Sin(x, short{0}), {"0", 1, "1", 1}));
}

}  // namespace
}  // namespace quilix

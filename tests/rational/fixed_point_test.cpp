/*
 * Pins down how a FixedPoint stores its numerator and denominator, down to word count and shared
 * block, and when Simplify reduces them. Most checks go through HasParts, which compares decimal
 * text and word counts together, so an equal value in a different width fails. Construction and
 * copying must share blocks, seen in addresses and reference counts. The reduction tests write the
 * process-wide GcdThreshold and therefore sit on fixtures that put it back; the last test relies
 * on that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <quilix/configuration.h>
#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include "tests/rational/fraction_checks.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;
using test::HasParts;
using test::Parts;

// INT32_MIN is the edge of one word: words read as two's complement, so -2147483648 still fits
// where +2147483648 would need a second.
TEST(FixedPointConstruction, FromMachineIntegerHoldsOneWordEach) {
  EXPECT_TRUE(HasParts(FixedPoint(0), {"0", 1, "1", 1}));
  EXPECT_TRUE(HasParts(FixedPoint(-7), {"-7", 1, "1", 1}));
  EXPECT_TRUE(HasParts(FixedPoint(INT32_MIN), {"-2147483648", 1, "1", 1}));
}

TEST(FixedPointConstruction, FromBigIntSharesItsBlock) {
  // The value needs three words; the fourth is redundant and must survive, since sharing the block
  // means keeping its width.
  const BigInt b = Big("12345678901234567890", 4);
  const FixedPoint x(b);
  EXPECT_EQ(BlockOf(x.numerator), BlockOf(b));
  EXPECT_EQ(b.RefCount(), 2u);
  EXPECT_TRUE(HasParts(x, {"12345678901234567890", 4, "1", 1}));
}

TEST(FixedPointConstruction, FromPartsSharesBothAndChecksNothing) {
  const BigInt n = Big("-3", 2);
  const BigInt d = Big("0", 3);
  // A zero denominator is accepted here; the error comes later, from operations that divide, such
  // as Simplify over its threshold or ToString.
  const FixedPoint x(n, d);
  EXPECT_EQ(BlockOf(x.numerator), BlockOf(n));
  EXPECT_EQ(BlockOf(x.denominator), BlockOf(d));
  EXPECT_TRUE(HasParts(x, {"-3", 2, "0", 3}));
}

struct FromFloatCase {
  long double x;
  Parts want;
};

void PrintTo(const FromFloatCase& c, std::ostream* os) {
  *os << test::FloatText(c.x);
}

class FixedPointFromFloat : public ::testing::TestWithParam<FromFloatCase> {};

TEST_P(FixedPointFromFloat, ExactDigitsOfTheNarrowedDouble) {
  EXPECT_TRUE(HasParts(FixedPoint(GetParam().x), GetParam().want));
}

// Fractions are left unreduced: 0.5 gives 5/10 and -1.5 gives -15/10, with the sign on the
// numerator. The double nearest 123.456 yields 123.4560000000000031, so the parts are
// 1234560000000000031 over 10^16, two words each.
INSTANTIATE_TEST_SUITE_P(
    Values, FixedPointFromFloat,
    ::testing::ValuesIn(std::vector<FromFloatCase>{
        {0.0L, {"0", 1, "1", 1}},
        {2.0L, {"2", 1, "1", 1}},
        {0.5L, {"5", 1, "10", 1}},
        // 0.1L itself would need far more digits; only its double reaches the fraction.
        {0.1L, {"1", 1, "10", 1}},
        {0.1244L, {"1244", 1, "10000", 1}},
        {-1.5L, {"-15", 1, "10", 1}},
        {-0.5L, {"-5", 1, "10", 1}},
        {-0.1244L, {"-1244", 1, "10000", 1}},
        {0.0000001L, {"1", 1, "10000000", 1}},
        {123.456L, {"1234560000000000031", 2, "10000000000000000", 2}},
        {-2.7L, {"-27000000000000001", 2, "10000000000000000", 2}},
        {3.14159L, {"314158999999999988", 2, "100000000000000000", 2}},
        // The fractional digits pass 2^53 and go through the decimal conversion of the double,
        // which yields ...018 for the double's exact ...008.
        {0.0037L, {"37000000000000018", 2, "10000000000000000000", 3}},
        // 2^60 + 1 is exact in long double; its double is 2^60, converted digit by digit.
        {1152921504606846977.0L, {"1152921504606847046", 2, "1", 1}},
    }),
    [](const auto& info) { return test::FloatName(info.param.x); });

TEST(FixedPointFromFloat, NonFiniteValuesAreRejected) {
  const long double values[] = {std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity(),
                                std::numeric_limits<long double>::quiet_NaN()};
  for (const long double x : values) {
    try {
      (void)FixedPoint(x);
      ADD_FAILURE() << "no error for " << x;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "FixedPoint::FixedPoint");
    }
  }
}

TEST(FixedPointCopy, SharesBothBlocks) {
  const FixedPoint a(Big("5", 2), Big("7", 3));
  const FixedPoint b = a;
  EXPECT_EQ(BlockOf(b.numerator), BlockOf(a.numerator));
  EXPECT_EQ(BlockOf(b.denominator), BlockOf(a.denominator));
  EXPECT_EQ(a.numerator.RefCount(), 2u);
  EXPECT_EQ(a.denominator.RefCount(), 2u);

  FixedPoint c(1);
  // The assignment drops c's own 1/1 and takes a's blocks, which raises the count from 2 to 3.
  c = a;
  EXPECT_EQ(BlockOf(c.numerator), BlockOf(a.numerator));
  EXPECT_EQ(BlockOf(c.denominator), BlockOf(a.denominator));
  EXPECT_EQ(a.numerator.RefCount(), 3u);
}

TEST(FixedPointCopy, SelfAssignmentKeepsValueAndBlocks) {
  FixedPoint a(Big("5", 2), Big("7", 3));
  const auto* num = BlockOf(a.numerator);
  const auto* den = BlockOf(a.denominator);
  const FixedPoint& alias = a;
  // With a count of 1, an assignment that released the old block before taking the new one would
  // free the very block it is about to keep.
  a = alias;
  EXPECT_EQ(BlockOf(a.numerator), num);
  EXPECT_EQ(BlockOf(a.denominator), den);
  EXPECT_EQ(a.numerator.RefCount(), 1u);
  EXPECT_EQ(a.denominator.RefCount(), 1u);
  EXPECT_TRUE(HasParts(a, {"5", 2, "7", 3}));
}

struct SimplifyCase {
  // In bytes, compared with the numerator's words times 4; the numerator must be strictly larger
  // to be reduced.
  std::uint32_t threshold;
  Parts in;
  Parts want;
};

void PrintTo(const SimplifyCase& c, std::ostream* os) {
  *os << test::Describe(c.in) << " under threshold " << c.threshold;
}

class FixedPointSimplify : public test::ThresholdRestoredWithParam<SimplifyCase> {};

TEST_P(FixedPointSimplify, ReducesOnlyWhenTheNumeratorOutgrowsTheThreshold) {
  const auto& c = GetParam();
  GcdThreshold = c.threshold;
  FixedPoint x = test::Frac(c.in);
  EXPECT_EQ(&x.Simplify(), &x);
  EXPECT_TRUE(HasParts(x, c.want));
}

// 128 words are 512 bytes and stay put under 512, while 129 words are 516 and get reduced. A zero
// numerator is left alone even under threshold 0, so 0/4 does not become 0/1 and 0/0 raises
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, FixedPointSimplify,
    ::testing::ValuesIn(std::vector<SimplifyCase>{
        {0, {"6", 1, "4", 1}, {"3", 1, "2", 1}},
        {0, {"-6", 1, "4", 1}, {"-3", 1, "2", 1}},
        {0, {"0", 1, "4", 1}, {"0", 1, "4", 1}},
        {0, {"0", 3, "0", 1}, {"0", 3, "0", 1}},
        // 4 bytes per word: one word is not more than 4, but is more than 3.
        {4, {"6", 1, "4", 1}, {"6", 1, "4", 1}},
        {3, {"6", 1, "4", 1}, {"3", 1, "2", 1}},
        {512, {"6", 128, "4", 1}, {"6", 128, "4", 1}},
        {512, {"6", 129, "4", 1}, {"3", 1, "2", 1}},
        {512, {"-6", 129, "4", 2}, {"-3", 1, "2", 1}},
        {516, {"6", 129, "4", 1}, {"6", 129, "4", 1}},
        {515, {"6", 129, "4", 1}, {"3", 1, "2", 1}},
        {0xFFFFFFFFu, {"6", 129, "4", 1}, {"6", 129, "4", 1}},
        // The denominator's size never counts.
        {512, {"2", 1, "4", 300}, {"2", 1, "4", 300}},
        // A GCD of 1 divides by the unit shortcut, which keeps the stored sizes.
        {0, {"5", 3, "7", 2}, {"5", 3, "7", 2}},
        // The quotients take the fewest words that hold them.
        {0,
         {"1234567890123456789012", 3, "9876543210", 2},
         {"205761315020576131502", 3, "1646090535", 1}},
    }),
    [](const auto& info) {
      // The threshold has to be in the name: 6 in 129 words over 4 appears under several
      // thresholds, and gtest demands unique names.
      return test::FractionName(info.param.in) + "_Threshold" +
             std::to_string(info.param.threshold);
    });

// Inside a ConfigurationScope its threshold decides, whichever way GcdThreshold points.
class FixedPointSimplifyInScope : public test::ThresholdRestored {};

TEST_F(FixedPointSimplifyInScope, FollowsTheScopesThresholdNotGcdThreshold) {
  const struct {
    std::uint32_t global;
    std::uint32_t scoped;
    Parts want;
  } cases[] = {
      {512, 0, {"3", 1, "2", 1}},
      {0, 512, {"6", 1, "4", 1}},
  };
  for (const auto& c : cases) {
    GcdThreshold = c.global;
    const ConfigurationScope scope({.engine = CurrentEngine(), .gcd_threshold = c.scoped});
    FixedPoint x = test::Frac({"6", 1, "4", 1});
    x.Simplify();
    EXPECT_TRUE(HasParts(x, c.want)) << c.scoped;
    // The sum has to obey the scope too: 6/4 + 0/1 stays 6/4 under the scoped 512 although the
    // global value is 0.
    EXPECT_TRUE(HasParts(x + FixedPoint(0), c.want)) << c.scoped;
  }
}

class FixedPointZeroDenominator : public test::ThresholdRestored {};

TEST_F(FixedPointZeroDenominator, SimplifyOverTheThresholdRaises) {
  GcdThreshold = 512;
  // At 512 bytes Simplify returns without minding the zero denominator; with one word more the GCD
  // meets it, which is why the message names BigInt::NodNok.
  FixedPoint below(Big("5", 128), BigInt(0));
  EXPECT_NO_THROW(below.Simplify());
  FixedPoint over(Big("5", 129), Big("0", 2));
  try {
    over.Simplify();
    FAIL() << "no error";
  } catch (const EDivByZero& e) {
    EXPECT_EQ(e.Message(), "BigInt::NodNok");
  }
  // The failed reduction must leave the fraction as it was, redundant words included.
  EXPECT_TRUE(HasParts(over, {"5", 129, "0", 2}));
}

TEST(FixedPointThreshold, StartsAt512) {
  // Nothing in this test binary writes the threshold outside a restoring fixture.
  EXPECT_EQ(GcdThreshold, 512u);
}

}  // namespace
}  // namespace quilix

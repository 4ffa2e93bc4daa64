// Fractions with a known common factor against the plain operators: the same values and word
// counts for single products and quotients of every kind of operand, along chains where each
// result is the next operand (as in the arctangent), and the same error for a zero divisor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <quilix/errors.h>
#include "rational/factored.h"
#include "tests/rational/fraction_checks.h"
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using detail::FactoredFraction;
using test::Dec;
using test::Describe;

FixedPoint F(const char* n, const char* d) {
  return FixedPoint(test::Big(n), test::Big(d));
}

// Common factors of every kind: none, small, most of the value, on a negative numerator or
// denominator, a zero numerator, an integer, a unit numerator, and long parts.
std::vector<FixedPoint> Operands() {
  const std::string p100 = Dec(BigInt(1) << 100);
  const std::string big = Dec((BigInt(3) << 300) * BigInt(1000003));
  const std::string big_den = Dec((BigInt(9) << 200) * BigInt(999983));
  return {
      F("1244", "10000"),
      F("-6", "4"),
      F("35", "-21"),
      F("0", "7"),
      F("1", "239"),
      F("7", "1"),
      F("-1", "3"),
      F("12345678901234567890", "98765432109876543210"),
      FixedPoint(test::Big(p100) * BigInt(15), test::Big(p100) * BigInt(35)),
      F(big.c_str(), big_den.c_str()),
      F(big_den.c_str(), "-1000003"),
  };
}

class FactoredFractionTest : public test::ThresholdRestoredWithParam<std::uint32_t> {};

TEST_P(FactoredFractionTest, ProductsAndQuotientsMatchTheOperators) {
  GcdThreshold = GetParam();
  const std::vector<FixedPoint> operands = Operands();
  for (const FixedPoint& a : operands) {
    for (const FixedPoint& b : operands) {
      const FactoredFraction known_a = FactoredFraction::Found(a);
      const FactoredFraction known_b = FactoredFraction::Found(b);
      const std::string where = Describe(a) + " and " + Describe(b);
      const std::string product = Describe(a * b);
      EXPECT_EQ(Describe((known_a * known_b).value()), product) << where;
      EXPECT_EQ(Describe((FactoredFraction(a) * known_b).value()), product) << where;
      if (!b.numerator.IsZero()) {
        const std::string quotient = Describe(a / b);
        EXPECT_EQ(Describe((known_a / known_b).value()), quotient) << where;
        EXPECT_EQ(Describe((known_a / FactoredFraction(b)).value()), quotient) << where;
      }
    }
  }
}

// Each reduced result is known to be in lowest terms and each unreduced one is not; a wrong
// guess shows as a different GCD some steps later.
TEST_P(FactoredFractionTest, ChainsOfPowersAndQuotientsMatchTheOperators) {
  GcdThreshold = GetParam();
  for (const FixedPoint& x : {F("1244", "10000"), F("-3", "7"), F("1", "239"), F("6", "-4")}) {
    FixedPoint power = x;
    FactoredFraction known_power = FactoredFraction::Found(x);
    const FixedPoint square = x * x;
    const FactoredFraction known_square = FactoredFraction::Found(square);
    FixedPoint k(1);
    for (int i = 0; i < 40; ++i) {
      const std::string where = Describe(x) + ", step " + std::to_string(i);
      ASSERT_EQ(Describe((known_power / FactoredFraction(k)).value()), Describe(power / k))
          << where;
      power = power * square;
      known_power = known_power * known_square;
      ASSERT_EQ(Describe(known_power.value()), Describe(power)) << where;
      k += FixedPoint(2);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, FactoredFractionTest,
                         ::testing::Values(0u, 4u, 8u, 64u, 512u, 99999u), test::ThresholdName);

TEST(FactoredFractionDivision, ZeroDivisorRaisesAsTheOperatorDoes) {
  const FactoredFraction zero = FactoredFraction::Found(FixedPoint(0));
  for (const FactoredFraction& a :
       {FactoredFraction::Found(F("3", "4")), FactoredFraction(F("6", "8"))}) {
    try {
      static_cast<void>(a / zero);
      ADD_FAILURE() << "no error";
    } catch (const EDivByZero& e) {
      EXPECT_EQ(e.Message(), "FixedPoint::operator /");
    }
  }
}

}  // namespace
}  // namespace quilix

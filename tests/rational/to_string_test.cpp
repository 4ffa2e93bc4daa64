/*
 * Checks the text ToString gives for a fraction: sign, integer part, point, then decimal digits
 * cut off, not rounded, after 5 * (numerator words + denominator words) + 1 of them. The limit
 * depends on the stored widths, so equal values in different widths can print differently. The
 * table cases also check that printing leaves the fraction and its blocks alone, and a zero
 * denominator must raise.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include "tests/rational/fraction_checks.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;
using test::Describe;
using test::Frac;
using test::Parts;

struct TextCase {
  Parts x;
  std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << Describe(c.x);
}

class FixedPointText : public ::testing::TestWithParam<TextCase> {};

TEST_P(FixedPointText, CutsAfterOneDigitMoreThanFiveTimesTheWords) {
  const FixedPoint x = Frac(GetParam().x);
  const auto* num = BlockOf(x.numerator);
  const auto* den = BlockOf(x.denominator);
  const std::string before = Describe(x);
  EXPECT_EQ(ToString(x), GetParam().text);
  // The division may not trim, reduce or replace the operands: value, word counts and block
  // addresses must be the ones taken before the call.
  EXPECT_EQ(Describe(x), before);
  EXPECT_EQ(BlockOf(x.numerator), num);
  EXPECT_EQ(BlockOf(x.denominator), den);
}

// With one word each the limit is 5 * 2 + 1 = 11 digits: 2/3 ends in 6 because the rest is
// dropped. An expansion that ends earlier stops there, and a whole value still gets one 0 after
// the point.
INSTANTIATE_TEST_SUITE_P(
    Texts, FixedPointText,
    ::testing::ValuesIn(std::vector<TextCase>{
        {{"1", 1, "3", 1}, "0.33333333333"},
        // The integer part 0 prints without a sign, so the sign comes from the remainder.
        {{"-1", 1, "3", 1}, "-0.33333333333"},
        {{"-1", 1, "7", 1}, "-0.14285714285"},
        {{"22", 1, "7", 1}, "3.14285714285"},
        {{"-22", 1, "7", 1}, "-3.14285714285"},
        {{"2", 1, "3", 1}, "0.66666666666"},
        {{"1", 1, "4", 1}, "0.25"},
        {{"10", 1, "4", 1}, "2.5"},
        {{"-7", 1, "2", 1}, "-3.5"},
        {{"5", 1, "1", 1}, "5.0"},
        {{"0", 1, "1", 1}, "0.0"},
        {{"0", 1, "4", 1}, "0.0"},
        {{"-6", 1, "2", 1}, "-3.0"},
        // Exact expansions of 10, 11 and 12 digits against the limit of 11.
        {{"1", 1, "1024", 1}, "0.0009765625"},
        {{"1", 1, "2048", 1}, "0.00048828125"},
        {{"1", 1, "4096", 1}, "0.00024414062"},
        // Redundant words raise the limit: 5 * (2 + 1) and 5 * (1 + 3).
        {{"1", 2, "3", 1}, "0." + std::string(16, '3')},
        {{"-1", 2, "3", 1}, "-0." + std::string(16, '3')},
        {{"1", 1, "3", 3}, "0." + std::string(21, '3')},
        {{"1234560000000000031", 2, "10000000000000000", 2}, "123.4560000000000031"},
        // A negative denominator prints the text of the same value with a positive one.
        {{"1", 1, "-3", 1}, "-0.33333333333"},
        {{"-1", 1, "-3", 1}, "0.33333333333"},
        {{"7", 1, "-2", 1}, "-3.5"},
        {{"-22", 1, "-7", 1}, "3.14285714285"},
        {{"1", 1, "-3", 2}, "-0." + std::string(16, '3')},
        // Its magnitude needs one word more than the field holds.
        {{"1", 1, "-2147483648", 1}, "-0.00000000046"},
    }),
    [](const auto& info) { return test::FractionName(info.param.x); });

TEST(FixedPointText, ReadsTheDoubleArgument) {
  // The limit here is 5 * (2 + 2) + 1 = 21 digits, so all 16 digits of the expansion fit.
  EXPECT_EQ(ToString(FixedPoint(123.456L)), "123.4560000000000031");
}

TEST(FixedPointText, ZeroDenominatorRaisesInTheFirstDivision) {
  // Zero is recognised by value, in one word as well as in three.
  for (const BigInt& zero : {BigInt(0), Big("0", 3)}) {
    try {
      (void)ToString(FixedPoint(BigInt(7), zero));
      ADD_FAILURE() << "no error";
    } catch (const EDivByZero& e) {
      EXPECT_EQ(e.Message(), "BigInt::Div");
    }
  }
}

}  // namespace
}  // namespace quilix

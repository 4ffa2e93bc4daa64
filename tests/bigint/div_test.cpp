// Division with remainder: truncated quotients, the remainder's sign and word-count rules, the
// unit-divisor shortcut, the zero-divisor error and operands that are never changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;

using test::Holds;

// Checks BigInt::Div and /= for the exact word count of each result as well as its value. Each
// table row gives a dividend a, a divisor b, the quotient q and the remainder r, each with its
// count of 32-bit words, and runs through three tests: plain operands, operands that share their
// blocks with copies, and division in place. Block addresses and reference counts show whether a
// shared value was written to or kept. The tests after the table cover zero divisors and remainder
// destinations that hold an old value or are themselves an operand.
struct DivCase {
  const char* a;
  std::uint32_t a_words;
  const char* b;
  std::uint32_t b_words;
  const char* q;
  std::uint32_t q_words;
  const char* r;
  std::uint32_t r_words;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing row.
void PrintTo(const DivCase& c, std::ostream* os) {
  *os << c.a << "@" << c.a_words << " / " << c.b << "@" << c.b_words;
}

// The word counts are part of the name because rows may differ in nothing else, such as 5 / 1 with
// the divisor in 1 or in 129 words, and GoogleTest requires unique names.
std::string CaseName(const DivCase& c) {
  return test::DecimalName(c.a, c.a_words) + "_By_" + test::DecimalName(c.b, c.b_words);
}

class Division : public ::testing::TestWithParam<DivCase> {};

TEST_P(Division, QuotientAndRemainderWithTheirCounts) {
  const DivCase& c = GetParam();
  const BigInt a = Big(c.a, c.a_words);
  const BigInt b = Big(c.b, c.b_words);
  BigInt r;
  const BigInt q = BigInt::Div(a, b, r);
  EXPECT_TRUE(Holds(q, c.q, c.q_words)) << c.a << " / " << c.b;
  EXPECT_TRUE(Holds(r, c.r, c.r_words)) << c.a << " % " << c.b;
  // The two results must not share a block even when they are equal, as in 0 / -5, where both are
  // a one-word 0.
  EXPECT_NE(BlockOf(q), BlockOf(r));
}

TEST_P(Division, OperandsKeepValuesBlocksAndCountsWhenShared) {
  const DivCase& c = GetParam();
  const BigInt a = Big(c.a, c.a_words);
  const BigInt b = Big(c.b, c.b_words);
  // The copies share the operands' blocks and bring each count to 2. If the count is still 2 after
  // the division, Div has neither detached an operand nor kept a reference to it.
  const BigInt a_holder = a;
  const BigInt b_holder = b;
  const BigIntContainer* a_block = BlockOf(a);
  const BigIntContainer* b_block = BlockOf(b);
  BigInt r;
  const BigInt q = BigInt::Div(a, b, r);
  EXPECT_TRUE(Holds(a, c.a, c.a_words));
  EXPECT_TRUE(Holds(b, c.b, c.b_words));
  EXPECT_EQ(BlockOf(a), a_block);
  EXPECT_EQ(BlockOf(b), b_block);
  EXPECT_EQ(a.RefCount(), 2u);
  EXPECT_EQ(b.RefCount(), 2u);
  // This holds even where a result equals the dividend, as the quotient of 5 / 1 or the remainder
  // of 3 / 7 does.
  EXPECT_NE(BlockOf(q), a_block);
  EXPECT_NE(BlockOf(r), a_block);
}

TEST_P(Division, InPlaceQuotient) {
  const DivCase& c = GetParam();
  BigInt x = Big(c.a, c.a_words);
  // Shares x's block, so the division has to give x a block of its own instead of writing over
  // this value.
  const BigInt old = x;
  const BigInt b = Big(c.b, c.b_words);
  x /= b;
  EXPECT_TRUE(Holds(x, c.q, c.q_words));
  EXPECT_TRUE(Holds(old, c.a, c.a_words));
  EXPECT_TRUE(Holds(b, c.b, c.b_words));
}

// Quotients are cut toward zero, and a nonzero remainder takes the quotient's sign, not the
// dividend's as with the C++ % operator: 7 / -2 gives -3 and -1, where % gives 1. So with a
// negative divisor q * b + r need not give a back; only the magnitudes add up, 3 * 2 + 1 = 7. Word
// counts depend on the operands' counts too: 0 in three words divided by 5 leaves a three-word 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Division,
    ::testing::Values(
        DivCase{"100", 1, "7", 1, "14", 1, "2", 1}, DivCase{"-7", 1, "2", 1, "-3", 1, "-1", 1},
        DivCase{"7", 1, "-2", 1, "-3", 1, "-1", 1}, DivCase{"-7", 1, "-2", 1, "3", 1, "1", 1},
        DivCase{"3", 1, "7", 1, "0", 1, "3", 1}, DivCase{"-3", 1, "7", 1, "0", 1, "-3", 1},
        DivCase{"0", 1, "-5", 1, "0", 1, "0", 1}, DivCase{"0", 3, "5", 1, "0", 1, "0", 3},
        DivCase{"7", 1, "7", 1, "1", 1, "0", 1},
        // Unit divisors return the dividend's magnitude with Abs's word count.
        DivCase{"5", 1, "1", 1, "5", 1, "0", 1}, DivCase{"-5", 1, "1", 1, "-5", 1, "0", 1},
        DivCase{"5", 1, "-1", 1, "-5", 1, "0", 1}, DivCase{"-5", 1, "-1", 1, "5", 1, "0", 1},
        DivCase{"5", 1, "1", 129, "5", 1, "0", 1}, DivCase{"-5", 1, "1", 129, "-5", 1, "0", 1},
        DivCase{"5", 1, "-1", 129, "-5", 1, "0", 1}, DivCase{"-5", 1, "-1", 129, "5", 1, "0", 1},
        DivCase{"5", 3, "1", 1, "5", 3, "0", 3},
        DivCase{"-2147483648", 1, "1", 1, "-2147483648", 2, "0", 2},
        DivCase{"-2147483648", 1, "-1", 2, "2147483648", 2, "0", 2},
        // Quotients in the fewest words.
        DivCase{"1099511627781", 2, "3", 1, "366503875927", 2, "0", 2},
        DivCase{"4294967296", 2, "2", 1, "2147483648", 2, "0", 2},
        DivCase{"-2147483648", 1, "2", 1, "-1073741824", 1, "0", 2},
        DivCase{"-2147483648", 1, "-2147483648", 1, "1", 1, "0", 2},
        DivCase{"100000000000000000000", 4, "3", 2, "33333333333333333333", 3, "1", 4},
        // The remainder takes the divisor's count, and the largest trial value's.
        DivCase{"5", 1, "7", 3, "0", 1, "5", 3}, DivCase{"3", 3, "7", 1, "0", 1, "3", 3},
        DivCase{"2147483647", 1, "3", 1, "715827882", 1, "1", 2},
        DivCase{"-2147483647", 1, "3", 1, "-715827882", 1, "-1", 2},
        DivCase{"340282366920938463463374607431768211456", 5, "18446744073709551617", 3,
                "18446744073709551615", 3, "1", 5}),
    [](const auto& info) { return CaseName(info.param); });

::testing::AssertionResult RaisesDivByZero(const BigInt& a, const BigInt& b, BigInt& r) {
  // Succeeds only for EDivByZero with exactly this message. An exception of another type is not
  // caught here and fails the test through GoogleTest.
  try {
    BigInt::Div(a, b, r);
  } catch (const EDivByZero& e) {
    if (e.Message() == "BigInt::Div") {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "message " << e.Message();
  }
  return ::testing::AssertionFailure() << "no error";
}

TEST(DivisionByZero, RaisesBeforeWritingTheRemainder) {
  // A zero dividend is included because 0 / 0 must raise too, not return 0.
  for (const char* dividend : {"17", "0", "-98765432109876543210"}) {
    const BigInt a = Big(dividend);
    // Zero in three words: the divisor must be recognised by its value, not by its word count.
    const BigInt zero = Big("0", 3);
    BigInt r = Big("-4", 2);
    // With a second owner, any write to r would have to move it to a new block, which the block
    // and count checks below would show.
    const BigInt r_holder = r;
    const BigIntContainer* r_block = BlockOf(r);
    EXPECT_TRUE(RaisesDivByZero(a, zero, r)) << dividend;
    EXPECT_TRUE(Holds(r, "-4", 2));
    EXPECT_EQ(BlockOf(r), r_block);
    EXPECT_EQ(r.RefCount(), 2u);
    EXPECT_TRUE(Holds(a, dividend, Big(dividend).Size()));
    EXPECT_TRUE(Holds(zero, "0", 3));
  }
}

TEST(DivisionByZero, InPlaceFormLeavesTheTarget) {
  BigInt x = Big("123456789012", 3);
  // Nothing else shares this block, so it could be overwritten in place; the error must come
  // before that happens.
  const BigIntContainer* block = BlockOf(x);
  try {
    x /= BigInt(0);
    ADD_FAILURE() << "no error";
  } catch (const EDivByZero& e) {
    // The in-place form reports the same name as Div, not one of its own.
    EXPECT_EQ(e.Message(), "BigInt::Div");
  }
  EXPECT_TRUE(Holds(x, "123456789012", 3));
  EXPECT_EQ(BlockOf(x), block);
}

TEST(InPlaceDivision, EdgeCases) {
  BigInt x(-6);
  x /= BigInt(3);
  EXPECT_TRUE(Holds(x, "-2", 1));
  BigInt y(-5);
  // The quotient takes its word count from the dividend, so the divisor's 129 words do not show in
  // the result.
  y /= Big("1", 129);
  EXPECT_TRUE(Holds(y, "-5", 1));
  BigInt z = Big("1000");
  // Makes the divisor the target itself: 1000 / 1000 must be worked out before z is overwritten.
  const BigInt& same = z;
  z /= same;
  EXPECT_TRUE(Holds(z, "1", 1));
}

// Whatever the remainder destination held, its old value and count play no part.
TEST(DivisionRemainder, RemainderDestinationIsOverwritten) {
  const BigInt a(100);
  const BigInt b(7);
  BigInt r = Big("-123456789012345678901234567890", 5);
  // Keeps the old five-word value shared, so the new remainder must not be written into that
  // block.
  const BigInt r_holder = r;
  const BigInt q = BigInt::Div(a, b, r);
  EXPECT_TRUE(Holds(q, "14", 1));
  EXPECT_TRUE(Holds(r, "2", 1));
  EXPECT_TRUE(Holds(r_holder, "-123456789012345678901234567890", 5));
}

TEST(DivisionRemainder, RemainderDestinationMayBeAnOperand) {
  BigInt a = Big("-1000000000007");
  const BigInt b(10);
  // The destination is the dividend: the remainder replaces a only after a has been read. The -7
  // takes two words, as many as the dividend had.
  const BigInt q = BigInt::Div(a, b, a);
  EXPECT_TRUE(Holds(q, "-100000000000", 2));
  EXPECT_TRUE(Holds(a, "-7", 2));

  BigInt d(7);
  // Here the destination is the divisor: 100 / 7 must use the 7 throughout before d becomes 2.
  const BigInt q2 = BigInt::Div(BigInt(100), d, d);
  EXPECT_TRUE(Holds(q2, "14", 1));
  EXPECT_TRUE(Holds(d, "2", 1));
}

}  // namespace
}  // namespace quilix

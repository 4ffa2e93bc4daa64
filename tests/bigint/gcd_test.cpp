// Greatest common divisor and least common multiple by the subtractive Euclid: values, word
// counts, the zero cases and the error for a zero second operand.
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

// Each value comes with its word count: for a and b the count they are built with, for the results
// the count they must have. The counts are part of the contract under test, not just the values.
struct GcdCase {
  const char* a;
  std::uint32_t a_words;
  const char* b;
  std::uint32_t b_words;
  const char* gcd;
  std::uint32_t gcd_words;
  const char* lcm;
  std::uint32_t lcm_words;
};

void PrintTo(const GcdCase& c, std::ostream* os) {
  *os << "gcd(" << c.a << "@" << c.a_words << ", " << c.b << "@" << c.b_words << ")";
}

// The word counts go into the name because rows may repeat a value at another width, and test
// names within a suite must differ.
std::string CaseName(const GcdCase& c) {
  return test::DecimalName(c.a, c.a_words) + "_And_" + test::DecimalName(c.b, c.b_words);
}

class GcdLcm : public ::testing::TestWithParam<GcdCase> {};

// Passing a null pointer asks for the divisor alone. Both calls must give the same divisor in the
// same words, so asking for the multiple may not disturb it.
TEST_P(GcdLcm, GcdAloneAndWithTheLcmAgree) {
  const GcdCase& c = GetParam();
  const BigInt a = Big(c.a, c.a_words);
  const BigInt b = Big(c.b, c.b_words);
  const BigInt gcd = BigInt::NodNok(a, b, nullptr);
  EXPECT_TRUE(Holds(gcd, c.gcd, c.gcd_words)) << "gcd(" << c.a << ", " << c.b << ")";
  BigInt lcm;
  const BigInt gcd_with_lcm = BigInt::NodNok(a, b, &lcm);
  EXPECT_TRUE(Holds(gcd_with_lcm, c.gcd, c.gcd_words));
  EXPECT_TRUE(Holds(lcm, c.lcm, c.lcm_words)) << "lcm(" << c.a << ", " << c.b << ")";
}

TEST_P(GcdLcm, OperandsKeepValuesBlocksAndCounts) {
  const GcdCase& c = GetParam();
  const BigInt a = Big(c.a, c.a_words);
  const BigInt b = Big(c.b, c.b_words);
  // A second owner of a's block, while b has just one: the call must work with shared and unshared
  // operands alike.
  const BigInt a_holder = a;
  const BigIntContainer* a_block = BlockOf(a);
  const BigIntContainer* b_block = BlockOf(b);
  BigInt lcm;
  const BigInt gcd = BigInt::NodNok(a, b, &lcm);
  EXPECT_TRUE(Holds(a, c.a, c.a_words));
  EXPECT_TRUE(Holds(b, c.b, c.b_words));
  EXPECT_EQ(BlockOf(a), a_block);
  EXPECT_EQ(BlockOf(b), b_block);
  // The holder and a itself make two. A higher count would mean that the call kept a reference, a
  // lower one that a had been detached.
  EXPECT_EQ(a.RefCount(), 2u);
  EXPECT_EQ(b.RefCount(), 1u);
  // The result needs a block of its own even when it equals an operand, as for 7 and 7.
  EXPECT_NE(BlockOf(gcd), a_block);
  EXPECT_NE(BlockOf(gcd), b_block);
}

// Results are positive whatever the signs. The divisor has the wider operand's word count, so 17
// in three words and 5 in two give 1 in three. For -2147483648 and 6 it has two, because the
// magnitude 2147483648 no longer fits a signed word. For 1073741824 with itself, twice the
// multiple is 2147483648, hence two words for the multiple.
INSTANTIATE_TEST_SUITE_P(
    Table, GcdLcm,
    ::testing::Values(
        GcdCase{"12", 1, "18", 1, "6", 1, "36", 1}, GcdCase{"-12", 1, "18", 1, "6", 1, "36", 1},
        GcdCase{"12", 1, "-18", 1, "6", 1, "36", 1}, GcdCase{"-12", 1, "-18", 1, "6", 1, "36", 1},
        GcdCase{"4", 1, "6", 1, "2", 1, "12", 1}, GcdCase{"1", 1, "10", 1, "1", 1, "10", 1},
        GcdCase{"17", 1, "5", 1, "1", 1, "85", 1}, GcdCase{"7", 1, "7", 1, "7", 1, "7", 1},
        GcdCase{"-7", 1, "-7", 1, "7", 1, "7", 1}, GcdCase{"17", 3, "5", 2, "1", 3, "85", 3},
        GcdCase{"5", 1, "17", 3, "1", 3, "85", 3},
        GcdCase{"-2147483648", 1, "6", 1, "2", 2, "6442450944", 2},
        GcdCase{"18446744073709551616", 3, "4294967296", 2, "4294967296", 3, "18446744073709551616",
                3},
        GcdCase{"1000000000000", 2, "-999999999999", 2, "1", 2, "999999999999000000000000", 3},
        GcdCase{"614889782588491410", 2, "3749562977351496827", 2, "1", 2,
                "2305567963945518424753102147331756070", 4},
        // The accumulators sum to twice the LCM, so an LCM from 2^(32k-2) up takes a word more
        // than it needs, with or without a pass.
        GcdCase{"1073741824", 1, "1073741824", 1, "1073741824", 1, "1073741824", 2},
        GcdCase{"-1073741824", 1, "1073741824", 1, "1073741824", 1, "1073741824", 2},
        GcdCase{"1073741823", 1, "1073741823", 1, "1073741823", 1, "1073741823", 1},
        GcdCase{"32768", 1, "32769", 1, "1", 1, "1073774592", 2},
        GcdCase{"-32768", 1, "-32769", 1, "1", 1, "1073774592", 2},
        GcdCase{"32767", 1, "32766", 1, "1", 1, "1073643522", 1},
        GcdCase{"2305843009213693955", 2, "3", 1, "1", 2, "6917529027641081865", 3}),
    [](const auto& info) { return CaseName(info.param); });

TEST(GcdLcm, ZeroFirstOperandGivesZeroAndAZeroLcmInItsOwnWords) {
  const BigInt zero = Big("0", 2);
  const BigInt b = Big("5");
  BigInt lcm = Big("99", 3);
  // Shares the block of lcm, so writing the zero must detach lcm first and leave 99 here.
  const BigInt lcm_holder = lcm;
  const BigInt gcd = BigInt::NodNok(zero, b, &lcm);
  EXPECT_TRUE(Holds(gcd, "0", 2));
  EXPECT_TRUE(Holds(lcm, "0", 3));
  EXPECT_TRUE(Holds(lcm_holder, "99", 3));
  // The zero has the first operand's single word, not the three of the second.
  EXPECT_TRUE(Holds(BigInt::NodNok(BigInt(0), Big("-5", 3), nullptr), "0", 1));
}

::testing::AssertionResult RaisesNodNok(const BigInt& a, const BigInt& b, BigInt* lcm) {
  try {
    // The returned divisor is dropped, as only the exception matters; one of another type would
    // pass through to the test framework.
    BigInt::NodNok(a, b, lcm);
  } catch (const EDivByZero& e) {
    if (e.Message() == "BigInt::NodNok") {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "message " << e.Message();
  }
  return ::testing::AssertionFailure() << "no error";
}

TEST(GcdLcm, ZeroSecondOperandRaisesBeforeWritingTheLcm) {
  // The "0" makes both operands zero: this must raise too, so the check of the second operand has
  // to come before the shortcut for a zero first one.
  for (const char* a : {"5", "0", "-340282366920938463463374607431768211456"}) {
    // A zero in three words must be recognised by its value, not by its length.
    for (std::uint32_t zero_words : {1u, 3u}) {
      const BigInt x = Big(a);
      const BigInt zero = Big("0", zero_words);
      BigInt lcm = Big("-42", 2);
      const BigIntContainer* lcm_block = BlockOf(lcm);
      EXPECT_TRUE(RaisesNodNok(x, zero, &lcm)) << a;
      EXPECT_TRUE(Holds(lcm, "-42", 2));
      // The same block as well as the same value shows that lcm was neither cleared nor
      // reallocated before the error.
      EXPECT_EQ(BlockOf(lcm), lcm_block);
      EXPECT_TRUE(RaisesNodNok(x, zero, nullptr)) << a;
      EXPECT_TRUE(Holds(x, a, Big(a).Size()));
      EXPECT_TRUE(Holds(zero, "0", zero_words));
    }
  }
}

}  // namespace
}  // namespace quilix

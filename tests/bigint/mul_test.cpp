// Products of BigInt by BigInt, by 64-bit and by 32-bit integers, and their compound forms:
// values, signs and word counts, with operands left exactly as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include <quilix/bigint.h>
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;

using test::Holds;

// The extremes matter because their magnitudes, 2^63 and 2^31, have no positive counterpart in the
// same type: negating one inside a 64-bit or 32-bit product would overflow.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// The word counts are part of the expectation, not just the value. Words are 32 bits in two's
// complement, so a count includes room for the sign: 4294967296 needs two words, while
// 9223372036854775808 needs three because bit 63 must stay clear.
struct ProductCase {
  const char* a;
  std::uint32_t a_words;
  const char* b;
  std::uint32_t b_words;
  const char* product;
  std::uint32_t product_words;
};

// GoogleTest finds this overload through the namespace of the case type and uses it to print the
// parameter when a test fails.
void PrintTo(const ProductCase& c, std::ostream* os) {
  *os << c.a << "@" << c.a_words << " * " << c.b << "@" << c.b_words;
}

// Test names must be unique within a suite, so the word counts are part of them: 5 times 0 occurs
// three times in the table and differs only in operand widths.
std::string CaseName(const ProductCase& c) {
  return test::DecimalName(c.a, c.a_words) + "_Times_" + test::DecimalName(c.b, c.b_words);
}

class BigProduct : public ::testing::TestWithParam<ProductCase> {};

TEST_P(BigProduct, ValueAndCountWithOperandsUntouched) {
  const ProductCase& c = GetParam();
  const BigInt a = Big(c.a, c.a_words);
  const BigInt b = Big(c.b, c.b_words);
  // Taken before the product, so that an operand moved to another block is noticed even if its
  // value is the same.
  const BigIntContainer* a_block = BlockOf(a);
  const BigIntContainer* b_block = BlockOf(b);
  const BigInt product = a * b;
  EXPECT_TRUE(Holds(product, c.product, c.product_words));
  EXPECT_EQ(product.RefCount(), 1u);
  EXPECT_TRUE(Holds(a, c.a, c.a_words));
  EXPECT_TRUE(Holds(b, c.b, c.b_words));
  EXPECT_EQ(BlockOf(a), a_block);
  EXPECT_EQ(BlockOf(b), b_block);
  EXPECT_EQ(a.RefCount(), 1u);
  EXPECT_EQ(b.RefCount(), 1u);
}

TEST_P(BigProduct, CompoundFormReplacesOnlyTheTarget) {
  const ProductCase& c = GetParam();
  BigInt x = Big(c.a, c.a_words);
  // A second holder of the starting value: a product written into a block shared with x would show
  // up here. The count of 1 checked below means x has let go of that block.
  const BigInt old = x;
  const BigInt y = Big(c.b, c.b_words);
  x *= y;
  EXPECT_TRUE(Holds(x, c.product, c.product_words));
  EXPECT_NE(BlockOf(x), BlockOf(old));
  EXPECT_TRUE(Holds(old, c.a, c.a_words));
  EXPECT_EQ(old.RefCount(), 1u);
  EXPECT_TRUE(Holds(y, c.b, c.b_words));
}

// In these rows the product has at least as many words as the left operand, unless the right one
// is zero. So 7 in three words times 6 gives 42 in three words, but 7 times a three-word 6 gives
// one; likewise a wide 0 times 5 stays at three words, while a wide 5 times 0 drops to one.
INSTANTIATE_TEST_SUITE_P(
    Table, BigProduct,
    ::testing::Values(
        ProductCase{"0", 1, "5", 1, "0", 1}, ProductCase{"5", 1, "0", 1, "0", 1},
        ProductCase{"5", 3, "0", 1, "0", 1}, ProductCase{"5", 1, "0", 3, "0", 1},
        ProductCase{"0", 3, "5", 1, "0", 3}, ProductCase{"-3", 1, "5", 1, "-15", 1},
        ProductCase{"3", 1, "-5", 1, "-15", 1}, ProductCase{"-3", 1, "-5", 1, "15", 1},
        ProductCase{"-1", 1, "-1", 1, "1", 1},
        ProductCase{"2147483647", 1, "2147483647", 1, "4611686014132420609", 2},
        ProductCase{"12345678901234567890", 3, "98765432109876543210", 3,
                    "1219326311370217952237463801111263526900", 5},
        ProductCase{"7", 3, "6", 1, "42", 3}, ProductCase{"7", 1, "6", 3, "42", 1},
        ProductCase{"-2147483648", 1, "3", 1, "-6442450944", 2},
        ProductCase{"6", 1, "-2147483648", 1, "-12884901888", 2},
        ProductCase{"-2147483648", 1, "-2147483648", 1, "4611686018427387904", 2},
        ProductCase{"-9223372036854775808", 2, "-1", 1, "9223372036854775808", 3},
        ProductCase{"65536", 1, "65536", 1, "4294967296", 2},
        ProductCase{"255", 1, "255", 4, "65025", 1},
        ProductCase{
            "-340282366920938463463374607431768211455", 5,
            "340282366920938463463374607431768211455", 5,
            "-115792089237316195423570985008687907852589419931798687112530834793049593217025", 9}),
    [](const auto& info) { return CaseName(info.param); });

struct Product64Case {
  const char* a;
  std::uint32_t a_words;
  std::int64_t s;
  const char* product;
  std::uint32_t product_words;
};

void PrintTo(const Product64Case& c, std::ostream* os) {
  *os << c.a << "@" << c.a_words << " * " << c.s;
}

// The 64-bit factor has a fixed width, so only the left operand contributes a word count to the
// name.
std::string CaseName(const Product64Case& c) {
  return test::DecimalName(c.a, c.a_words) + "_Times_" + test::DecimalName(std::to_string(c.s));
}

class Product64 : public ::testing::TestWithParam<Product64Case> {};

TEST_P(Product64, ValueAndCountWithOperandUntouched) {
  const Product64Case& c = GetParam();
  const BigInt a = Big(c.a, c.a_words);
  const BigIntContainer* a_block = BlockOf(a);
  EXPECT_TRUE(Holds(a * c.s, c.product, c.product_words)) << c.a << " * " << c.s;
  EXPECT_TRUE(Holds(a, c.a, c.a_words));
  EXPECT_EQ(BlockOf(a), a_block);

  BigInt x = a;
  x *= c.s;
  EXPECT_TRUE(Holds(x, c.product, c.product_words));
  EXPECT_TRUE(Holds(a, c.a, c.a_words));
  // Checked while x is still alive, so x may not share a's block even when the factor is 1 and the
  // product equals a.
  EXPECT_EQ(a.RefCount(), 1u);
}

// -2147483648 times the 64-bit minimum is 2^94, which with its sign bit still fits in three words.
// Times 1 keeps the three words of 9, and times 0 gives one word whatever the width of 7.
INSTANTIATE_TEST_SUITE_P(
    Table, Product64,
    ::testing::Values(Product64Case{"5", 1, kMin64, "-46116860184273879040", 3},
                      Product64Case{"1", 1, -1, "-1", 1}, Product64Case{"9", 3, 1, "9", 3},
                      Product64Case{"7", 1, 0, "0", 1}, Product64Case{"7", 3, 0, "0", 1},
                      Product64Case{"-3", 1, kMax64, "-27670116110564327421", 3},
                      Product64Case{"-2147483648", 1, kMin64, "19807040628566084398385987584", 3},
                      Product64Case{"4294967296", 2, 4294967296, "18446744073709551616", 3},
                      Product64Case{"-1", 1, kMin64, "9223372036854775808", 3}),
    [](const auto& info) { return CaseName(info.param); });

// Widening without the sign would turn -7 into 4294967289, and -5 times it would give -21474836445
// instead of 35.
TEST(Product32, WidenedWithItsSign) {
  const struct {
    const char* a;
    std::uint32_t a_words;
    std::int32_t k;
    const char* product;
    std::uint32_t product_words;
  } cases[] = {
      {"5", 1, kMin32, "-10737418240", 2},
      {"-5", 1, -7, "35", 1},
      {"123456789", 2, 0, "0", 1},
      {"-1", 3, kMin32, "2147483648", 3},
  };
  for (const auto& c : cases) {
    const BigInt a = Big(c.a, c.a_words);
    EXPECT_TRUE(Holds(a * c.k, c.product, c.product_words)) << c.a << " * " << c.k;
    BigInt x = a;
    x *= c.k;
    EXPECT_TRUE(Holds(x, c.product, c.product_words)) << c.a << " *= " << c.k;
    EXPECT_TRUE(Holds(a, c.a, c.a_words));
  }
}

// Target and both factors are one object, so its words must not be overwritten while still being
// read. The square of -(2^32 + 1) is 2^64 + 2^33 + 1, which grows from two words to three.
TEST(CompoundProduct, SquaringInPlace) {
  BigInt x = Big("-4294967297");
  x *= x;
  EXPECT_TRUE(Holds(x, "18446744082299486209", 3));
}

}  // namespace
}  // namespace quilix

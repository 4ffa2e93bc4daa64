// Multiplication by powers of ten, powers of ten and factorials, with their word counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <quilix/bigint.h>
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;

using test::Holds;

// Decimal text times a small factor, digit by digit.
std::string TimesSmall(const std::string& decimal, int k) {
  std::string out;
  int carry = 0;
  for (auto it = decimal.rbegin(); it != decimal.rend(); ++it) {
    // The factors here go up to 60, so t is at most 9 * 60 + 59 = 599 and the carry stays below
    // 60.
    const int t = (*it - '0') * k + carry;
    out.insert(out.begin(), static_cast<char>('0' + t % 10));
    carry = t / 10;
  }
  // The last carry can hold several digits: "9" times 13 gives t = 117, which writes 7 and leaves
  // 11 for two more passes.
  for (; carry != 0; carry /= 10) {
    out.insert(out.begin(), static_cast<char>('0' + carry % 10));
  }
  return out;
}

TEST(Pow10, OneForCountsUpToZero) {
  for (std::int32_t n : {0, -1, -3, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_TRUE(Holds(Pow10(n), "1", 1)) << n;
  }
}

TEST(Pow10, HeldInTheFewestWords) {
  EXPECT_TRUE(Holds(Pow10(9), "1000000000", 1));
  EXPECT_TRUE(Holds(Pow10(10), "10000000000", 2));
  // 10^19 fits 64 unsigned bits but is above 2^63 - 1, so the sign needs a third word.
  EXPECT_TRUE(Holds(Pow10(19), "10000000000000000000", 3));
  std::string expected = "1";
  for (std::int32_t n = 1; n <= 80; ++n) {
    expected += '0';
    EXPECT_TRUE(Holds(Pow10(n), expected, Big(expected).Size())) << n;
  }
}

TEST(MulPow10, ScalesWithTheCountRules) {
  // A source wider than its value keeps its width, as 5 in three words does. 4294967290 would fit
  // 32 unsigned bits but exceeds 2^31 - 1, so it takes two words.
  const struct {
    const char* x;
    std::uint32_t words;
    std::int32_t n;
    const char* expected;
    std::uint32_t expected_words;
  } cases[] = {
      {"-7", 1, 2, "-700", 1},
      {"2147483647", 1, 1, "21474836470", 2},
      {"5", 3, 2, "500", 3},
      {"-2147483648", 1, 1, "-21474836480", 2},
      {"0", 2, 5, "0", 2},
      {"-1", 1, 10, "-10000000000", 2},
      {"429496729", 1, 1, "4294967290", 2},
  };
  for (const auto& c : cases) {
    const BigInt x = Big(c.x, c.words);
    const BigIntContainer* block = BlockOf(x);
    EXPECT_TRUE(Holds(MulPow10(x, c.n), c.expected, c.expected_words)) << c.x << " * 10^" << c.n;
    EXPECT_TRUE(Holds(x, c.x, c.words));
    // The source must keep its block with a count of one, so the product has to live in a block of
    // its own.
    EXPECT_EQ(BlockOf(x), block);
    EXPECT_EQ(x.RefCount(), 1u);
  }
}

TEST(MulPow10, ZeroCountSharesTheBlock) {
  const BigInt x = Big("-123", 4);
  const BigInt same = MulPow10(x, 0);
  // Nothing is trimmed on this path: -123 keeps its four words because the result is the same
  // block.
  EXPECT_EQ(BlockOf(same), BlockOf(x));
  EXPECT_EQ(x.RefCount(), 2u);
  EXPECT_TRUE(Holds(same, "-123", 4));
}

TEST(Factorial, OneBelowTwo) {
  for (std::int32_t n : {1, 0, -1, -5, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_TRUE(Holds(Factorial(n), "1", 1)) << n;
  }
}

TEST(Factorial, HeldInTheFewestWords) {
  EXPECT_TRUE(Holds(Factorial(12), "479001600", 1));
  EXPECT_TRUE(Holds(Factorial(13), "6227020800", 2));
  EXPECT_TRUE(Holds(Factorial(20), "2432902008176640000", 2));
  EXPECT_TRUE(Holds(Factorial(21), "51090942171709440000", 3));
  EXPECT_TRUE(Holds(Factorial(25), "15511210043330985984000000", 3));
  std::string expected = "1";
  for (std::int32_t n = 2; n <= 60; ++n) {
    // The text starts at 1! and becomes n! here, independently of BigInt arithmetic.
    expected = TimesSmall(expected, n);
    EXPECT_TRUE(Holds(Factorial(n), expected, Big(expected).Size())) << n;
  }
}

}  // namespace
}  // namespace quilix

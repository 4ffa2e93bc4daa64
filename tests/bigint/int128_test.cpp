// The 128-bit built-in integers of GCC and Clang: exact in every construction, assignment and
// product. Compiled twice, as the project builds (strict C++20, where the standard library does
// not count them as integral) and with GNU extensions on (where it does), each under its own
// suite name.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include <quilix/bigint.h>
#include <quilix/fixed_point.h>
#include "tests/support/values.h"

#ifdef __STRICT_ANSI__
#define INT128_SUITE Int128Strict
#else
#define INT128_SUITE Int128Gnu
#endif

#ifdef __SIZEOF_INT128__

namespace quilix {
namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Uint128;

using test::Big;
using test::Holds;

constexpr Int128 kTwoTo100 = Int128{1} << 100;

template <class T>
struct Case {
  T value;
  const char* decimal;
  std::uint32_t words;
};

const Case<Int128> kSigned[] = {
    {5, "5", 1},
    {-1, "-1", 1},
    {Int128{1} << 63, "9223372036854775808", 3},
    {-(Int128{1} << 63), "-9223372036854775808", 2},
    {kTwoTo100, "1267650600228229401496703205376", 4},
    {-kTwoTo100, "-1267650600228229401496703205376", 4},
    {static_cast<Int128>(Uint128{1} << 127), "-170141183460469231731687303715884105728", 4},
};

const Case<Uint128> kUnsigned[] = {
    {7, "7", 1},
    {Uint128{1} << 64, "18446744073709551616", 3},
    {Uint128{1} << 127, "170141183460469231731687303715884105728", 5},
    {~Uint128{0}, "340282366920938463463374607431768211455", 5},
};

// Construction, implicit conversion and the fraction's numerator hold the exact value in its
// fewest words; a product by the value is the product by it as a BigInt, words included.
template <class T>
void ExpectExact(const Case<T>& c) {
  const BigInt direct(c.value);
  EXPECT_TRUE(Holds(direct, c.decimal, c.words)) << c.decimal;
  const BigInt implicit = c.value;
  EXPECT_TRUE(Holds(implicit, c.decimal, c.words)) << c.decimal;
  const FixedPoint x = c.value;
  EXPECT_TRUE(Holds(x.numerator, c.decimal, c.words)) << c.decimal;
  const BigInt three = Big("-3", 2);
  EXPECT_EQ(test::WordsOf(three * c.value), test::WordsOf(three * Big(c.decimal))) << c.decimal;
  BigInt target = three;
  target *= c.value;
  EXPECT_EQ(test::WordsOf(target), test::WordsOf(three * Big(c.decimal))) << c.decimal;
}

TEST(INT128_SUITE, ConversionsAndProductsTakeTheExactValue) {
  for (const auto& c : kSigned) {
    ExpectExact(c);
  }
  for (const auto& c : kUnsigned) {
    ExpectExact(c);
  }
}

// An assignment keeps the target's words and grows it only to the value's fewest.
TEST(INT128_SUITE, AssignmentKeepsTheTargetsWords) {
  BigInt wide = Big("7", 6);
  const BigInt other = wide;
  wide = -kTwoTo100;
  EXPECT_TRUE(Holds(wide, "-1267650600228229401496703205376", 6));
  EXPECT_TRUE(Holds(other, "7", 6));
  BigInt narrow(1);
  narrow = ~Uint128{0};
  EXPECT_TRUE(Holds(narrow, "340282366920938463463374607431768211455", 5));
  narrow = Int128{-3};
  EXPECT_TRUE(Holds(narrow, "-3", 5));
  // A value moved from has no words to keep: it takes the value's fewest.
  BigInt moved = Big("7", 6);
  const BigInt taker = std::move(moved);
  moved = kTwoTo100;
  EXPECT_TRUE(Holds(moved, "1267650600228229401496703205376", 4));
  EXPECT_TRUE(Holds(taker, "7", 6));
}

}  // namespace
}  // namespace quilix

#endif

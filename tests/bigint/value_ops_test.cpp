// BigInt value operations: construction, assignment of machine integers, size matching, sums,
// differences, negation, absolute value, shifts and the ordering tests, with their word counts
// and their sharing behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/bigint.h>
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;
using Words = std::vector<std::uint32_t>;

using test::Holds;

TEST(ValueConstruction, FromMachineIntegersInOneWord) {
  // Words are listed from the lowest up, in two's complement, so -1 is a single word with all bits
  // set.
  EXPECT_EQ(test::WordsOf(BigInt(0)), (Words{0}));
  EXPECT_EQ(test::WordsOf(BigInt(-1)), (Words{0xFFFFFFFF}));
  EXPECT_EQ(test::WordsOf(BigInt(std::numeric_limits<std::int32_t>::min())), (Words{0x80000000}));
  EXPECT_EQ(test::WordsOf(BigInt(std::numeric_limits<std::int32_t>::max())), (Words{0x7FFFFFFF}));
  EXPECT_EQ(BigInt().Size(), 1u);
}

TEST(ValueAssignment, MachineIntegerKeepsTheWordCount) {
  BigInt x = Big("123456789012345678901234567", 3);
  x = -1;
  // The old three-word count stays and the upper words repeat the sign of the new value. The next
  // assignment turns them back to zero, so they must be rewritten each time and not left as they
  // were.
  EXPECT_EQ(test::WordsOf(x), (Words{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
  x = 5;
  EXPECT_EQ(test::WordsOf(x), (Words{5, 0, 0}));
  x = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(test::WordsOf(x), (Words{0x80000000, 0xFFFFFFFF, 0xFFFFFFFF}));
}

TEST(ValueAssignment, MachineIntegerDetachesASharedTarget) {
  BigInt x = Big("-9", 2);
  const BigInt other = x;
  // The address is taken while x and other both hold the block. Afterwards other must still be
  // there, as its only holder, and x must have moved.
  const BigIntContainer* shared = BlockOf(x);
  x = 4;
  EXPECT_TRUE(Holds(x, "4", 2));
  EXPECT_NE(BlockOf(x), shared);
  EXPECT_EQ(BlockOf(other), shared);
  EXPECT_EQ(other.RefCount(), 1u);
  EXPECT_TRUE(Holds(other, "-9", 2));
}

TEST(MatchSizes, ExtendsTheShorterOperandOnly) {
  const BigInt a = Big("-3");
  const BigInt a_copy = a;
  const BigInt b = Big("7", 3);
  const BigIntContainer* b_block = BlockOf(b);
  // MatchSizes changes how a value is held even through a const operand: a is declared const and
  // still goes from one word to three. The value stays -3, because the added words are copies of
  // its sign.
  BigInt::MatchSizes(a, b);
  EXPECT_EQ(test::WordsOf(a), (Words{0xFFFFFFFD, 0xFFFFFFFF, 0xFFFFFFFF}));
  EXPECT_EQ(BlockOf(b), b_block);
  EXPECT_TRUE(Holds(b, "7", 3));
  EXPECT_TRUE(Holds(a_copy, "-3", 1)) << "the other holder keeps the short block";
  EXPECT_EQ(a_copy.RefCount(), 1u);

  BigInt::MatchSizes(b, Big("1", 5));
  EXPECT_TRUE(Holds(b, "7", 5)) << "the right-hand operand may be the one that grows";
}

TEST(MatchSizes, EqualCountsLeaveBothBlocks) {
  const BigInt a = Big("1", 2);
  const BigInt b = Big("-1", 2);
  const BigIntContainer* a_block = BlockOf(a);
  const BigIntContainer* b_block = BlockOf(b);
  // With equal counts there is nothing to extend, so neither operand may be given a new block,
  // even one with the same contents.
  BigInt::MatchSizes(a, b);
  EXPECT_EQ(BlockOf(a), a_block);
  EXPECT_EQ(BlockOf(b), b_block);
}

// ---- Sums and differences ----------------------------------------------------------------

struct SumCase {
  const char* a;
  std::uint32_t a_words;
  const char* b;
  std::uint32_t b_words;
  // The result has the larger operand's word count, plus one word only when the true value does
  // not fit. 2147483647 + 1 needs a second word, while 2147483647 - 1 stays in one. Results are
  // not shortened: -5 in four words plus 5 is a zero of four words.
  const char* sum;
  std::uint32_t sum_words;
  const char* difference;
  std::uint32_t difference_words;
};

void PrintTo(const SumCase& c, std::ostream* os) {
  *os << c.a << "@" << c.a_words << " and " << c.b << "@" << c.b_words;
}

class SumsAndDifferences : public ::testing::TestWithParam<SumCase> {};

TEST_P(SumsAndDifferences, NewValueFormsExtendTheShorterOperand) {
  const SumCase& c = GetParam();
  // The count both operands have after the operation, not only the least count of the result.
  const std::uint32_t n = std::max(c.a_words, c.b_words);
  const BigInt a = Big(c.a, c.a_words);
  const BigInt b = Big(c.b, c.b_words);
  const BigInt sum = a + b;
  EXPECT_TRUE(Holds(sum, c.sum, c.sum_words));
  EXPECT_NE(BlockOf(sum), BlockOf(a));
  EXPECT_NE(BlockOf(sum), BlockOf(b));
  const BigInt difference = a - b;
  EXPECT_TRUE(Holds(difference, c.difference, c.difference_words));
  // The operands keep their values, but the shorter one comes out longer. With 5 in one word and 7
  // in three, a ends with three words although it is const.
  EXPECT_TRUE(Holds(a, test::Dec(Big(c.a)), n));
  EXPECT_TRUE(Holds(b, test::Dec(Big(c.b)), n));
}

TEST_P(SumsAndDifferences, CompoundFormsWriteTheTarget) {
  const SumCase& c = GetParam();
  const BigInt b = Big(c.b, c.b_words);
  BigInt x = Big(c.a, c.a_words);
  x += b;
  EXPECT_TRUE(Holds(x, c.sum, c.sum_words));
  // A second target is built from the table because the first one already holds the sum.
  BigInt y = Big(c.a, c.a_words);
  y -= b;
  EXPECT_TRUE(Holds(y, c.difference, c.difference_words));
  // Only the value of b is compared here; its word count is left open.
  EXPECT_EQ(test::Dec(b), test::Dec(Big(c.b)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SumsAndDifferences,
    ::testing::Values(SumCase{"2147483647", 1, "1", 1, "2147483648", 2, "2147483646", 1},
                      SumCase{"-1", 1, "-1", 1, "-2", 1, "0", 1},
                      SumCase{"-2147483648", 1, "-1", 1, "-2147483649", 2, "-2147483647", 1},
                      SumCase{"0", 1, "-2147483648", 1, "-2147483648", 1, "2147483648", 2},
                      SumCase{"5", 1, "7", 3, "12", 3, "-2", 3},
                      SumCase{"1", 1, "39614081257132168796771975167", 3,
                              "39614081257132168796771975168", 4, "-39614081257132168796771975166",
                              3},
                      SumCase{"-39614081257132168796771975168", 3, "1", 1,
                              "-39614081257132168796771975167", 3, "-39614081257132168796771975169",
                              4},
                      SumCase{"18446744073709551615", 3, "1", 1, "18446744073709551616", 3,
                              "18446744073709551614", 3},
                      SumCase{"-5", 4, "5", 2, "0", 4, "-10", 4}),
    [](const auto& info) {
      return test::DecimalName(info.param.a, info.param.a_words) + "_And_" +
             test::DecimalName(info.param.b, info.param.b_words);
    });

TEST(InPlaceSum, AddingAValueToItselfDoublesItInPlace) {
  BigInt a(21);
  const BigIntContainer* block = BlockOf(a);
  // Taken after the value exists, so the later comparison measures the addition alone.
  const std::size_t before = platform::MemoryInUse();
  // Target and operand are the same object, so each word must be read before it is overwritten.
  // The same block and an unchanged memory figure show that the result was written in place.
  a += a;
  EXPECT_TRUE(Holds(a, "42", 1));
  EXPECT_EQ(BlockOf(a), block);
  EXPECT_EQ(platform::MemoryInUse(), before);

  BigInt big = Big("1073741824");
  // 2^30 + 2^30 is 2^31, which sets the sign bit of a single word. The value must grow to two
  // words even while it is its own operand.
  big += big;
  EXPECT_TRUE(Holds(big, "2147483648", 2));
}

TEST(InPlaceSum, SharedTargetIsDetachedFirst) {
  BigInt a = Big("1000000000000");
  const BigInt b = a;
  const BigIntContainer* shared = BlockOf(a);
  // Here b is both the operand and the other holder of the target's block. Writing without
  // detaching would change b.
  a += b;
  EXPECT_TRUE(Holds(a, "2000000000000", 2));
  EXPECT_NE(BlockOf(a), shared);
  EXPECT_EQ(BlockOf(b), shared);
  EXPECT_EQ(b.RefCount(), 1u);
  EXPECT_TRUE(Holds(b, "1000000000000", 2));

  BigInt c = b;
  // The same sharing with a result of zero: the target still gets its own block and keeps two
  // words.
  c -= b;
  EXPECT_TRUE(Holds(c, "0", 2));
  EXPECT_TRUE(Holds(b, "1000000000000", 2));
  EXPECT_EQ(BlockOf(b), shared);
}

TEST(InPlaceSum, UnsharedTargetThatFitsAllocatesNothing) {
  BigInt a = Big("100", 3);
  const BigInt b = Big("-250", 3);
  // Both values exist before the measurement, and both have three words so that neither needs
  // extending.
  const std::size_t before = platform::MemoryInUse();
  a += b;
  // The running values are -150, then 100, then 350. The sign changes on the way, so the upper
  // words are rewritten in the same block.
  a -= b;
  a -= b;
  EXPECT_TRUE(Holds(a, "350", 3));
  EXPECT_EQ(platform::MemoryInUse(), before);
}

// ---- Negation and absolute value ---------------------------------------------------------

TEST(Negation, AFreshBlockOfTheSameCount) {
  // No row holds the most negative value of its word count, so the expected count equals the
  // operand's throughout.
  const struct {
    const char* x;
    std::uint32_t words;
    const char* expected;
  } cases[] = {{"5", 3, "-5"}, {"-5", 1, "5"}, {"0", 2, "0"}, {"2147483647", 1, "-2147483647"}};
  for (const auto& c : cases) {
    const BigInt x = Big(c.x, c.words);
    const BigInt negated = -x;
    EXPECT_TRUE(Holds(negated, c.expected, c.words));
    EXPECT_NE(BlockOf(negated), BlockOf(x));
    EXPECT_TRUE(Holds(x, c.x, c.words));
  }
}

TEST(AbsoluteValue, AlwaysAFreshBlockAndOneMoreWordOnlyForTheMostNegative) {
  // The extra word depends on value and count together. -2147483648 grows from one word to two,
  // but stays at two when it starts there, and -9223372036854775807 fits because it is one away
  // from the limit.
  const struct {
    const char* x;
    std::uint32_t words;
    const char* expected;
    std::uint32_t expected_words;
  } cases[] = {
      {"-5", 2, "5", 2},
      {"7", 1, "7", 1},
      {"0", 3, "0", 3},
      {"-2147483648", 1, "2147483648", 2},
      {"-2147483648", 2, "2147483648", 2},
      {"-9223372036854775808", 2, "9223372036854775808", 3},
      {"-9223372036854775807", 2, "9223372036854775807", 2},
      {"-39614081257132168796771975168", 3, "39614081257132168796771975168", 4},
  };
  for (const auto& c : cases) {
    const BigInt x = Big(c.x, c.words);
    const BigInt magnitude = Abs(x);
    EXPECT_TRUE(Holds(magnitude, c.expected, c.expected_words)) << c.x;
    // A non-negative operand is its own absolute value, yet the result may not share its block.
    EXPECT_NE(BlockOf(magnitude), BlockOf(x));
    EXPECT_EQ(magnitude.RefCount(), 1u);
    EXPECT_TRUE(Holds(x, c.x, c.words));
  }
}

TEST(AbsoluteValue, OfAMostNegativeSum) {
  // The most negative one-word value is reached by addition here: -2^30 twice gives -2^31, which
  // still fits one word.
  const BigInt half = BigInt(-(1 << 30));
  const BigInt sum = half + half;
  ASSERT_EQ(test::WordsOf(sum), (Words{0x80000000}));
  // The low word is the same as in the sum. Only the zero word above it turns -2^31 into +2^31.
  EXPECT_EQ(test::WordsOf(Abs(sum)), (Words{0x80000000, 0}));
}

// ---- Shifts ------------------------------------------------------------------------------

TEST(Shifts, LeftGrowsToTheNeededWords) {
  // A shift into the sign bit needs another word: 1 << 31 takes two, 1 << 30 takes one. The count
  // is not always the fewest possible, as -1 << 31 would fit one word and is expected in two. Zero
  // stays at one word even for a shift by 1000, and existing spare words are kept.
  const struct {
    const char* x;
    std::uint32_t words;
    std::uint32_t k;
    const char* expected;
    std::uint32_t expected_words;
  } cases[] = {
      {"1", 1, 31, "2147483648", 2},
      {"1", 1, 30, "1073741824", 1},
      {"-1", 1, 31, "-2147483648", 2},
      {"-3", 1, 31, "-6442450944", 2},
      {"0", 1, 1000, "0", 1},
      {"5", 4, 3, "40", 4},
      {"-7", 1, 64, "-129127208515966861312", 3},
      {"12345", 2, 0, "12345", 2},
  };
  for (const auto& c : cases) {
    const BigInt x = Big(c.x, c.words);
    const BigIntContainer* block = BlockOf(x);
    const BigInt shifted = x << c.k;
    EXPECT_TRUE(Holds(shifted, c.expected, c.expected_words)) << c.x << " << " << c.k;
    // A new block is required even for a shift by 0, where the value does not change.
    EXPECT_NE(BlockOf(shifted), block);
    EXPECT_TRUE(Holds(x, c.x, c.words));
    EXPECT_EQ(BlockOf(x), block);

    BigInt y = Big(c.x, c.words);
    // The copy shares y's block, so the in-place shift must detach before it writes.
    const BigInt y_copy = y;
    y <<= c.k;
    EXPECT_TRUE(Holds(y, c.expected, c.expected_words)) << c.x << " <<= " << c.k;
    EXPECT_TRUE(Holds(y_copy, c.x, c.words));
  }
}

TEST(Shifts, RightIsArithmeticAndKeepsTheCount) {
  // The shift rounds toward negative infinity: -5 >> 1 is -3, whereas / truncates and would give
  // -2. Once the shift passes all the words, only the sign is left, which is -1 for a negative
  // value and 0 otherwise. The word count does not shrink.
  const struct {
    const char* x;
    std::uint32_t words;
    std::uint32_t k;
    const char* expected;
  } cases[] = {
      {"-5", 1, 1, "-3"},           {"5", 3, 1, "2"},    {"4294967296", 2, 1, "2147483648"},
      {"-1", 2, 5, "-1"},           {"-5", 2, 64, "-1"}, {"123456789", 1, 1000, "0"},
      {"-4294967297", 2, 32, "-2"}, {"7", 1, 0, "7"},
  };
  for (const auto& c : cases) {
    const BigInt x = Big(c.x, c.words);
    const BigInt shifted = x >> c.k;
    EXPECT_TRUE(Holds(shifted, c.expected, c.words)) << c.x << " >> " << c.k;
    EXPECT_NE(BlockOf(shifted), BlockOf(x));
    EXPECT_TRUE(Holds(x, c.x, c.words));
  }
}

// ---- Ordering ----------------------------------------------------------------------------

TEST(Ordering, ComparesValuesAcrossWordCounts) {
  // Several rows give the smaller value more words, such as 4294967296 in two against 4294967295
  // in three, so an answer taken from the sizes would be wrong.
  const struct {
    const char* a;
    std::uint32_t a_words;
    const char* b;
    std::uint32_t b_words;
    bool ge;
    bool le;
  } cases[] = {
      {"5", 1, "3", 1, true, false},
      {"3", 1, "5", 3, false, true},
      {"5", 3, "5", 1, true, true},
      {"4294967296", 2, "4294967295", 3, true, false},
      {"0", 1, "18446744073709551616", 3, false, true},
      {"-1", 1, "1", 2, false, true},
  };
  for (const auto& c : cases) {
    const BigInt a = Big(c.a, c.a_words);
    const BigInt b = Big(c.b, c.b_words);
    EXPECT_EQ(a >= b, c.ge) << c.a << " >= " << c.b;
    EXPECT_EQ(a <= b, c.le) << c.a << " <= " << c.b;
    const std::uint32_t n = std::max(c.a_words, c.b_words);
    // These two operators extend the shorter operand to the longer count, so both have n words
    // afterwards with their values unchanged.
    EXPECT_TRUE(Holds(a, test::Dec(Big(c.a)), n));
    EXPECT_TRUE(Holds(b, test::Dec(Big(c.b)), n));
  }
}

TEST(Ordering, ExtendingTheShorterOperandLeavesItsOtherHoldersAlone) {
  const BigInt a = Big("-8", 3);
  const BigInt b(2);
  const BigInt b_copy = b;
  // The comparison widens b from one word to three although b is const. It gets a new block for
  // this, so a block address noted before such a comparison may no longer be b's.
  EXPECT_FALSE(a >= b);
  EXPECT_TRUE(Holds(b, "2", 3));
  // The copy made beforehand keeps the old one-word block.
  EXPECT_TRUE(Holds(b_copy, "2", 1));
  EXPECT_NE(BlockOf(b), BlockOf(b_copy));
}

}  // namespace
}  // namespace quilix

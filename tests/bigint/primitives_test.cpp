// The word-array primitives on raw blocks: sums, differences and shifts with their growth
// rules, negation, comparison, the zero and one tests and the bit scans.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "bigint/bit_scan.h"
#include "bigint/blocks.h"
#include "bigint/kernel/wide.h"
#include "tests/support/names.h"

namespace quilix {
namespace {

using Words = std::vector<std::uint32_t>;
// Exact two's-complement references modulo 2^128, on any target.
using kernel::Wide;

// Sole owner of one raw block; a primitive that moves the block hands the new address back.
class Blk {
 public:
  // The block gets exactly as many words as the list, lowest word first, so the list also fixes
  // the size that the growth rules start from.
  explicit Blk(const Words& w) : p_(blocks::CreateNew(static_cast<std::uint32_t>(w.size()))) {
    for (std::size_t i = 0; i < w.size(); ++i) {
      p_->words()[i] = w[i];
    }
    // A new block starts with a count of zero, so its single owner is recorded by hand.
    p_->refCount = 1;
  }
  // Words that the primitive must overwrite; filled with a pattern no result relies on.
  static Blk Unset(std::uint32_t n) { return Blk(Words(n, 0xDEADBEEF)); }
  // The source is emptied so that its destructor does not free the block a second time.
  Blk(Blk&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  Blk(const Blk&) = delete;
  Blk& operator=(const Blk&) = delete;
  ~Blk() {
    if (p_ != nullptr) {
      // The block is freed directly whatever its count says, so nothing else may still hold it.
      BigIntContainer::Free(p_);
    }
  }

  BigIntContainer* get() const { return p_; }
  // The old address is dropped without being freed, since a primitive that moved the block has
  // already given it up. Skipping this call after a move would leave the destructor with a stale
  // address.
  void Store(BigIntContainer* moved) { p_ = moved; }
  // The length comes from the block itself, so comparing with an expected list checks the word
  // count as well as the words.
  Words words() const { return Words(p_->words(), p_->words() + p_->size); }

 private:
  BigIntContainer* p_;
};

Words TwoWords(std::int64_t v) {
  // The unsigned cast keeps the two's-complement pattern: -5 becomes {0xFFFFFFFB, 0xFFFFFFFF}, low
  // word first.
  const auto u = static_cast<std::uint64_t>(v);
  return {static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(u >> 32)};
}

// The low n words of v in two's complement.
Words LowWords(Wide v, std::uint32_t n) {
  Words w;
  for (std::uint32_t i = 0; i < n; ++i) {
    // Callers ask for at most four words, so the largest shift is 96 and stays within the 128
    // bits.
    w.push_back(static_cast<std::uint32_t>(v >> static_cast<int>(32 * i)));
  }
  return w;
}

// A spread of two-word values: the boundaries of one and two words and random ones.
std::vector<std::int64_t> SampleValues() {
  std::vector<std::int64_t> v = {0,
                                 1,
                                 -1,
                                 2,
                                 -2,
                                 5,
                                 -5,
                                 0x7FFFFFFF,
                                 -0x7FFFFFFF,
                                 0x80000000,
                                 -0x80000000LL,
                                 0xFFFFFFFF,
                                 -0xFFFFFFFFLL,
                                 0x100000000,
                                 -0x100000000LL,
                                 std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max() - 1,
                                 std::numeric_limits<std::int64_t>::min() + 1};
  // The fixed seed gives the same values on each run, so a failing pair can be reproduced.
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 24; ++i) {
    const auto r = static_cast<std::int64_t>(rng());
    v.push_back(r);
    // The arithmetic shift by 0 to 62 bits keeps the sign and shortens the magnitude, which adds
    // values of many lengths next to the full-width ones.
    v.push_back(r >> (rng() % 63));
  }
  return v;
}

// ---- Sums and differences ----------------------------------------------------------------

struct SumCase {
  // In the tables both operands have the same number of words; expected has that many, or one more
  // when the result outgrows them.
  Words a;
  Words b;
  Words expected;
};

// GoogleTest finds this overload through the argument's type and uses it to print the parameter of
// a failing case.
void PrintTo(const SumCase& c, std::ostream* os) {
  *os << test::WordsName(c.a) << " and " << test::WordsName(c.b);
}

// The result becomes part of the test's name, so two entries of one table must not have the same
// operands.
std::string CaseName(const SumCase& c) {
  return test::WordsName(c.a) + "_And_" + test::WordsName(c.b);
}

class AddPrimitive : public ::testing::TestWithParam<SumCase> {};

TEST_P(AddPrimitive, IntoAFreshBlock) {
  const SumCase& c = GetParam();
  const Blk a(c.a);
  const Blk b(c.b);
  // The destination starts at the operand size, so each case with a longer expected list makes the
  // primitive grow it.
  Blk d = Blk::Unset(static_cast<std::uint32_t>(c.a.size()));
  d.Store(blocks::Add(d.get(), a.get(), b.get()));
  EXPECT_EQ(d.words(), c.expected);
  EXPECT_EQ(a.words(), c.a);
  EXPECT_EQ(b.words(), c.b);
}

TEST_P(AddPrimitive, InPlace) {
  const SumCase& c = GetParam();
  Blk a(c.a);
  const Blk b(c.b);
  // Destination and first operand are one block here, so growth may move the very words being
  // read; only the returned address is valid afterwards.
  a.Store(blocks::Add(a.get(), a.get(), b.get()));
  EXPECT_EQ(a.words(), c.expected);
  EXPECT_EQ(b.words(), c.b);
}

// Growth depends on the signed value and not on the carry. 0x7FFFFFFF + 1 is +2^31 and needs a
// zero word above it, while 0xFFFFFFFF + 0xFFFFFFFF is -1 + -1 = -2 and stays in one word despite
// the carry out.
INSTANTIATE_TEST_SUITE_P(
    Table, AddPrimitive,
    ::testing::Values(SumCase{{0x7FFFFFFF}, {1}, {0x80000000, 0}},
                      SumCase{{0xFFFFFFFF}, {0xFFFFFFFF}, {0xFFFFFFFE}},
                      SumCase{{0x80000000}, {0xFFFFFFFF}, {0x7FFFFFFF, 0xFFFFFFFF}},
                      SumCase{{0x80000000}, {0x80000000}, {0, 0xFFFFFFFF}},
                      SumCase{{0xFFFFFFFF}, {1}, {0}}, SumCase{{0xFFFFFFFF, 0}, {1, 0}, {0, 1}},
                      SumCase{{0xFFFFFFFF, 0x7FFFFFFF}, {1, 0}, {0, 0x80000000, 0}},
                      SumCase{{0, 0, 0x80000000}, {0, 0, 0x80000000}, {0, 0, 0, 0xFFFFFFFF}},
                      SumCase{{5, 0, 0},
                              {0xFFFFFFF9, 0xFFFFFFFF, 0xFFFFFFFF},
                              {0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF}}),
    [](const auto& info) { return CaseName(info.param); });

class SubPrimitive : public ::testing::TestWithParam<SumCase> {};

TEST_P(SubPrimitive, IntoAFreshBlock) {
  const SumCase& c = GetParam();
  const Blk a(c.a);
  const Blk b(c.b);
  Blk d = Blk::Unset(static_cast<std::uint32_t>(c.a.size()));
  d.Store(blocks::Sub(d.get(), a.get(), b.get()));
  EXPECT_EQ(d.words(), c.expected);
  EXPECT_EQ(a.words(), c.a);
  EXPECT_EQ(b.words(), c.b);
}

TEST_P(SubPrimitive, InPlace) {
  const SumCase& c = GetParam();
  Blk a(c.a);
  const Blk b(c.b);
  // The minuend is overwritten while the borrow is still travelling upwards, so each word has to
  // be read before it is stored.
  a.Store(blocks::Sub(a.get(), a.get(), b.get()));
  EXPECT_EQ(a.words(), c.expected);
}

// A borrow alone does not cause growth: 5 - 7 = -2 fits one word. 0 - (-2^31) = +2^31 does not fit
// and takes a zero word on top.
INSTANTIATE_TEST_SUITE_P(
    Table, SubPrimitive,
    ::testing::Values(SumCase{{0}, {0x80000000}, {0x80000000, 0}},
                      SumCase{{0x80000000}, {1}, {0x7FFFFFFF, 0xFFFFFFFF}},
                      SumCase{{5}, {7}, {0xFFFFFFFE}},
                      SumCase{{0x7FFFFFFF}, {0xFFFFFFFF}, {0x80000000, 0}},
                      SumCase{{0xFFFFFFFF}, {0x7FFFFFFF}, {0x80000000}},
                      SumCase{{0, 1}, {1, 0}, {0xFFFFFFFF, 0}},
                      SumCase{{0, 0x80000000}, {1, 0}, {0xFFFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF}}),
    [](const auto& info) { return CaseName(info.param); });

TEST(AddPrimitive, AllThreeOperandsOneBlock) {
  Blk a(Words{0x40000000});
  // 2^30 + 2^30 = 2^31 needs a second word, so the block grows while it is the destination and
  // both operands at once.
  a.Store(blocks::Add(a.get(), a.get(), a.get()));
  EXPECT_EQ(a.words(), (Words{0x80000000, 0}));
}

TEST(SubPrimitive, ABlockMinusItselfIsZero) {
  Blk a(Words{0x80000000, 0x12345678});
  // The result keeps both words; a zero difference is not shortened to one.
  a.Store(blocks::Sub(a.get(), a.get(), a.get()));
  EXPECT_EQ(a.words(), (Words{0, 0}));
}

// Every two-word pair: the sum is exact and takes a third word exactly when it leaves 64 bits.
TEST(SumPrimitives, MatchWideArithmeticOnTwoWords) {
  const auto values = SampleValues();
  for (std::int64_t x : values) {
    for (std::int64_t y : values) {
      for (bool subtract : {false, true}) {
        // One operand is widened before the operation, since the 64-bit sum or difference could
        // overflow. For the largest value plus 1, exact is 2^63, the test below sees 2^64 and its
        // high limb of 1, and three words are expected.
        const Wide exact = subtract ? static_cast<Wide>(x) - y : static_cast<Wide>(x) + y;
        // A signed 64-bit value: adding 2^63 leaves the high limb zero.
        const bool fits = (exact + (Wide{1} << 63)) >> 64 == 0;
        const Blk a(TwoWords(x));
        const Blk b(TwoWords(y));
        Blk d = Blk::Unset(2);
        d.Store(subtract ? blocks::Sub(d.get(), a.get(), b.get())
                         : blocks::Add(d.get(), a.get(), b.get()));
        // The 67 samples give 8978 combinations, so the test stops at the first mismatch instead
        // of reporting each one.
        ASSERT_EQ(d.words(), LowWords(exact, fits ? 2 : 3)) << x << (subtract ? " - " : " + ") << y;
      }
    }
  }
}

// ---- Negation ----------------------------------------------------------------------------

TEST(NegatePrimitive, ComplementsAndKeepsTheSize) {
  // Because the size is kept, the most negative value maps to itself: 0x80000000 inverts to
  // 0x7FFFFFFF, and adding one gives 0x80000000 again. In {0, 1} the added one has to carry out of
  // the low word, which yields {0, 0xFFFFFFFF}.
  const struct {
    Words x;
    Words expected;
  } cases[] = {
      {{0x80000000}, {0x80000000}},
      {{5}, {0xFFFFFFFB}},
      {{0}, {0}},
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 1}, {0, 0xFFFFFFFF}},
      {{1, 0, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
      {{0, 0, 0x80000000}, {0, 0, 0x80000000}},
      {{0xFFFFFFFF, 0x7FFFFFFF}, {1, 0x80000000}},
  };
  for (const auto& c : cases) {
    Blk x(c.x);
    // The same address must come back, which is why the result is not passed to Store.
    EXPECT_EQ(blocks::Negate(x.get()), x.get());
    EXPECT_EQ(x.words(), c.expected);
  }
}

// ---- Shifts ------------------------------------------------------------------------------

struct ShiftCase {
  Words s;
  std::uint32_t k;
  Words expected;
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
  *os << test::WordsName(c.s) << " by " << c.k;
}

// The shift count is part of the name because one source appears with several counts.
std::string CaseName(const ShiftCase& c) {
  return test::WordsName(c.s) + "_By" + std::to_string(c.k);
}

class ShiftLeftPrimitive : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftLeftPrimitive, FromASeparateSource) {
  const ShiftCase& c = GetParam();
  Blk s(c.s);
  Blk d = Blk::Unset(static_cast<std::uint32_t>(c.s.size()));
  d.Store(blocks::ShiftLeft(d.get(), s.get(), c.k));
  EXPECT_EQ(d.words(), c.expected);
  // The source must be unchanged even when the destination had to grow.
  EXPECT_EQ(s.words(), c.s);
}

TEST_P(ShiftLeftPrimitive, InPlace) {
  const ShiftCase& c = GetParam();
  Blk s(c.s);
  s.Store(blocks::ShiftLeft(s.get(), s.get(), c.k));
  EXPECT_EQ(s.words(), c.expected);
}

// The size must leave room for a sign bit: 1 << 30 fits one word, but 1 << 31 would read as
// negative and gets a zero word. A shift by 36 is one whole word plus four bits, so the lowest
// word becomes 0 and 0x89ABCDEF contributes 0x9ABCDEF0 to the next.
INSTANTIATE_TEST_SUITE_P(
    Table, ShiftLeftPrimitive,
    ::testing::Values(ShiftCase{{1}, 31, {0x80000000, 0}}, ShiftCase{{1}, 30, {0x40000000}},
                      ShiftCase{{3}, 31, {0x80000000, 1}},
                      // -(2^20 + 1) << 10 = -(2^30 + 2^10), still one word.
                      ShiftCase{{0xFFEFFFFF}, 10, {0xBFFFFC00}},
                      // -3 << 31 = -3 * 2^31.
                      ShiftCase{{0xFFFFFFFD}, 31, {0x80000000, 0xFFFFFFFE}},
                      // -1 is shifted as if it had one significant bit.
                      ShiftCase{{0xFFFFFFFF}, 31, {0x80000000, 0xFFFFFFFF}},
                      ShiftCase{{0xFFFFFFFF}, 30, {0xC0000000}}, ShiftCase{{0}, 100, {0}},
                      ShiftCase{{0, 0, 0}, 70, {0, 0, 0}},
                      ShiftCase{{0xFFFFFFFB, 0xFFFFFFFF}, 0, {0xFFFFFFFB, 0xFFFFFFFF}},
                      ShiftCase{{1}, 64, {0, 0, 1}}, ShiftCase{{5, 0, 0}, 3, {40, 0, 0}},
                      ShiftCase{{0x89ABCDEF, 0x01234567}, 36, {0, 0x9ABCDEF0, 0x12345678}},
                      ShiftCase{{0x80000000}, 1, {0, 0xFFFFFFFF}},
                      ShiftCase{{0x80000000}, 32, {0, 0x80000000}}),
    [](const auto& info) { return CaseName(info.param); });

// b = the index of the highest bit that differs from the sign bit, by its definition.
int SignificantBitOf(std::int64_t v) {
  // Inverting a negative value turns its copies of the sign into leading zeros: -5 becomes 4,
  // whose highest bit is 2. Both 0 and -1 become 0 and have no such bit, reported as -1.
  const auto m = static_cast<std::uint64_t>(v < 0 ? ~v : v);
  return m == 0 ? -1 : 63 - std::countl_zero(m);
}

TEST(ShiftLeftPrimitive, ExactProductAndNeededWordsForTwoWordSources) {
  for (std::int64_t v : SampleValues()) {
    // By definition -1 would give -1 here, but the primitive sizes it as if b were 0. It shows at
    // k = 63, where (0 + 63 + 2 + 31) / 32 asks for three words although -2^63 would fit in two.
    const int b = v == -1 ? 0 : SignificantBitOf(v);
    for (std::uint32_t k = 0; k <= 63; ++k) {
      std::uint32_t size = 2;
      // Zero and a shift by nothing keep the source size. The guard also keeps the b = -1 of zero
      // out of the unsigned cast below.
      if (v != 0 && k != 0) {
        // The top bit lands at b + k, so b + k + 1 bits and a sign bit are needed, and 31 rounds
        // up to whole words. For 5 << 61 that is (2 + 61 + 2 + 31) / 32 = 3.
        size = std::max<std::uint32_t>(size, (static_cast<std::uint32_t>(b) + k + 2 + 31) / 32);
      }
      const Words expected =
          LowWords(static_cast<Wide>(v) * (Wide{1} << static_cast<int>(k)), size);
      Blk s(TwoWords(v));
      Blk d = Blk::Unset(2);
      d.Store(blocks::ShiftLeft(d.get(), s.get(), k));
      ASSERT_EQ(d.words(), expected) << v << " << " << k;
      // The in-place shift comes second because it overwrites s; it also fails if the first shift
      // changed its source.
      s.Store(blocks::ShiftLeft(s.get(), s.get(), k));
      ASSERT_EQ(s.words(), expected) << v << " <<= " << k;
    }
  }
}

class ShiftRightPrimitive : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftRightPrimitive, IntoABlockOfTheSourceSize) {
  const ShiftCase& c = GetParam();
  const Blk s(c.s);
  Blk d = Blk::Unset(static_cast<std::uint32_t>(c.s.size()));
  // A right shift has no need to grow, so the destination itself must come back and no Store
  // follows.
  EXPECT_EQ(blocks::ShiftRight(d.get(), s.get(), c.k), d.get());
  EXPECT_EQ(d.words(), c.expected);
  EXPECT_EQ(s.words(), c.s);
}

// Bits shifted out round towards minus infinity, so -5 >> 1 is -3. Counts at or beyond the width
// leave only the sign: 5 >> 32 is 0 and -5 >> 32 is -1. For -2^95, a shift by 94 still gives -2
// and one by 95 gives -1.
INSTANTIATE_TEST_SUITE_P(
    Table, ShiftRightPrimitive,
    ::testing::Values(ShiftCase{{0xFFFFFFFB}, 1, {0xFFFFFFFD}}, ShiftCase{{5}, 32, {0}},
                      ShiftCase{{0xFFFFFFFB}, 32, {0xFFFFFFFF}},
                      ShiftCase{{0xFFFFFFFB}, 0xFFFFFFFF, {0xFFFFFFFF}},
                      ShiftCase{{1, 2, 3}, 96, {0, 0, 0}},
                      ShiftCase{{1, 2, 0x80000000}, 1000, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
                      ShiftCase{{0, 1}, 1, {0x80000000, 0}},
                      ShiftCase{{0, 0x9ABCDEF0, 0x12345678}, 36, {0x89ABCDEF, 0x01234567, 0}},
                      ShiftCase{{0, 0, 0x80000000}, 95, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
                      ShiftCase{{0, 0, 0x80000000}, 94, {0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF}},
                      ShiftCase{{7, 0}, 0, {7, 0}}),
    [](const auto& info) { return CaseName(info.param); });

TEST(ShiftRightPrimitive, FloorOfTheQuotientForTwoWordSources) {
  for (std::int64_t v : SampleValues()) {
    for (std::uint32_t k = 0; k <= 70; ++k) {
      // Shifting a 64-bit value by 64 or more is undefined in C++, so the reference stops at 63.
      // That already leaves 0 or -1, the expected result for the counts 64 to 70 too.
      const std::int64_t expected = v >> std::min<std::uint32_t>(k, 63);
      const Blk s(TwoWords(v));
      Blk d = Blk::Unset(2);
      blocks::ShiftRight(d.get(), s.get(), k);
      ASSERT_EQ(d.words(), TwoWords(expected)) << v << " >> " << k;
    }
  }
}

// ---- Comparison and tests ----------------------------------------------------------------

int Sign(std::int32_t x) {
  // Only the sign of the comparison result is relied on, so it is reduced to -1, 0 or 1 before it
  // is checked.
  return (x > 0) - (x < 0);
}

TEST(ComparePrimitive, SignOfTheDifference) {
  // The highest differing word decides: {0xFFFFFFFF, 0} is below {0, 1} despite its larger low
  // word, and {0, 5} against {1, 5} falls through to the low words.
  const struct {
    Words a;
    Words b;
    int sign;
  } cases[] = {
      {{5}, {3}, 1},
      {{3}, {5}, -1},
      {{5}, {5}, 0},
      {{0, 1}, {1, 0}, 1},
      {{1, 0}, {0, 1}, -1},
      {{0xFFFFFFFF, 0}, {0, 1}, -1},
      {{0, 5}, {1, 5}, -1},
      {{7, 0, 0}, {7, 0, 0}, 0},
      {{0xFFFFFFFF}, {0}, -1},
      {{0x80000000}, {0xFFFFFFFF}, -1},
      // Opposite signs whose difference leaves the word: ordered exactly.
      {{0x7FFFFFFF}, {0xFFFFFFFF}, 1},
      {{0xFFFFFFFF}, {0x7FFFFFFF}, -1},
      {{0x80000000}, {0x7FFFFFFF}, -1},
      {{0x7FFFFFFF}, {0x80000000}, 1},
  };
  for (const auto& c : cases) {
    const Blk a(c.a);
    const Blk b(c.b);
    EXPECT_EQ(Sign(blocks::Compare(a.get(), b.get())), c.sign)
        << a.words()[0] << " vs " << b.words()[0];
  }
}

TEST(ComparePrimitive, OrdersEveryTwoWordPair) {
  const auto values = SampleValues();
  for (std::int64_t x : values) {
    for (std::int64_t y : values) {
      const Blk a(TwoWords(x));
      const Blk b(TwoWords(y));
      // The expected sign comes from two comparisons, because x - y would overflow for pairs such
      // as the largest and the smallest value.
      ASSERT_EQ(Sign(blocks::Compare(a.get(), b.get())), (x > y) - (x < y)) << x << " vs " << y;
    }
  }
}

TEST(ZeroAndOneTests, LookAtEveryWord) {
  // A low word of 0 or 1 is not enough: {0, 0, 1} is not zero and {1, 1} is not one, while {1, 0,
  // 0} is still one.
  const struct {
    Words x;
    bool zero;
    bool one;
  } cases[] = {
      {{0}, true, false},           {{0, 0, 0}, true, false},
      {{0, 0, 1}, false, false},    {{0x80000000}, false, false},
      {{1}, false, true},           {{1, 0, 0}, false, true},
      {{1, 1}, false, false},       {{1, 0xFFFFFFFF}, false, false},
      {{0xFFFFFFFF}, false, false},
  };
  for (const auto& c : cases) {
    const Blk x(c.x);
    EXPECT_EQ(blocks::IsZero(x.get()), c.zero) << x.words().size();
    EXPECT_EQ(blocks::IsOne(x.get()), c.one) << x.words().size();
  }
}

TEST(SignificantBitPrimitive, HighestBitThatDiffersFromTheSign) {
  // The top word decides the sign, so equal low words can give different answers: {0x80000000} is
  // -2^31 and yields 30, while {0x80000000, 0} is +2^31 and yields 31.
  const struct {
    Words x;
    std::int64_t expected;
  } cases[] = {
      {{0}, -1},
      {{0xFFFFFFFF}, -1},
      {{0, 0, 0}, -1},
      {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, -1},
      {{1}, 0},
      {{0x7FFFFFFF}, 30},
      {{0x80000000}, 30},
      {{0, 1}, 32},
      {{5, 0, 0}, 2},
      {{0xFFFFFFFB, 0xFFFFFFFF}, 2},
      {{0x80000000, 0}, 31},
      {{0x80000000, 0xFFFFFFFF}, 30},
      {{0, 0x80000000}, 62},
      {{0, 0, 0x40000000}, 94},
  };
  for (const auto& c : cases) {
    const Blk x(c.x);
    EXPECT_EQ(blocks::SignificantBit(x.get()), c.expected)
        << x.words().size() << " words, top " << x.words().back();
  }
}

// ---- Bit scans ---------------------------------------------------------------------------

TEST(BitScans, WordArrays) {
  // These scans treat the words as plain bits without a sign, so 0x80000001 has its highest bit at
  // 31. Positions count across words: the 8 in {0, 0, 8} is bit 64 + 3 = 67. With no bit set, the
  // lowest is 0x7FFFFFFF and the highest -1.
  const struct {
    Words w;
    std::int64_t lowest;
    std::int64_t highest;
  } cases[] = {
      {{0, 0, 8}, 67, 67},
      {{0, 0, 0}, 0x7FFFFFFF, -1},
      {{0}, 0x7FFFFFFF, -1},
      {{0, 0x80000000}, 63, 63},
      {{1}, 0, 0},
      {{0x80000001}, 0, 31},
      {{0x10, 0x10, 0}, 4, 36},
      {{0, 0xFFFFFFFF, 0, 0}, 32, 63},
  };
  for (const auto& c : cases) {
    const auto n = static_cast<std::uint32_t>(c.w.size());
    EXPECT_EQ(LowestBit(c.w.data(), n), c.lowest);
    EXPECT_EQ(HighestBit(c.w.data(), n), c.highest);
  }
}

TEST(BitScans, SixtyFourBitValues) {
  // A bit found in the high half counts from 32. With low 0x80000000 and high 1 the two scans end
  // in different halves, at 31 and 32.
  const struct {
    std::uint32_t low;
    std::uint32_t high;
    std::int32_t lowest;
    std::int32_t highest;
  } cases[] = {
      {0, 0, 0x7FFFFFFF, -1},  {1, 0, 0, 0},
      {0, 1, 32, 32},          {0, 0x80000000, 63, 63},
      {0x80000000, 1, 31, 32}, {0xFFFFFFFF, 0xFFFFFFFF, 0, 63},
      {0x00010000, 0, 16, 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LowestBit64(c.low, c.high), c.lowest) << c.low << ":" << c.high;
    EXPECT_EQ(HighestBit64(c.low, c.high), c.highest) << c.low << ":" << c.high;
  }
}

}  // namespace
}  // namespace quilix

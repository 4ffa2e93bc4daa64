// Blocks and their holders: layout, sizes, sign fill on growth and reference counting.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/bigint.h>
#include "bigint/blocks.h"
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::BlockOf;

using Words = std::vector<std::uint32_t>;

// The count is widened before the multiplication, so the byte size is not computed in 32 bits.
// Three words take 4 * 3 + 8 = 20 bytes.
constexpr std::size_t BlockBytes(std::uint32_t n) {
  return 4 * std::size_t{n} + 8;
}

// The words are copied out, so the list does not depend on the block's lifetime.
Words WordsOfBlock(const BigIntContainer* b) {
  return Words(b->words(), b->words() + b->size);
}

// This overload builds a raw block whose count is still zero. No holder owns it, so the caller has
// to free it.
BigIntContainer* BlockOf(const Words& w) {
  BigIntContainer* b = blocks::CreateNew(static_cast<std::uint32_t>(w.size()));
  for (std::size_t i = 0; i < w.size(); ++i) {
    b->words()[i] = w[i];
  }
  return b;
}

TEST(BlockStorage, CreateNewTakesExactlyFourBytesPerWordPlusHeader) {
  for (std::uint32_t n : {1u, 2u, 3u, 17u, 1000u}) {
    // Only differences from this reading are compared, so memory already held elsewhere does not
    // matter.
    const std::size_t before = platform::MemoryInUse();
    BigIntContainer* b = blocks::CreateNew(n);
    EXPECT_EQ(platform::MemoryInUse() - before, BlockBytes(n)) << n;
    EXPECT_EQ(b->refCount, 0u);
    EXPECT_EQ(b->size, n);
    BigIntContainer::Free(b);
    EXPECT_EQ(platform::MemoryInUse(), before) << n;
  }
}

TEST(BlockStorage, CloneCopiesEveryWordIntoAFreshBlock) {
  BigIntContainer* original = BlockOf({1, 0xFFFFFFFF, 0x80000000});
  // The unusual count shows that a clone does not inherit it: the copy must start at zero and the
  // original stay at 7.
  original->refCount = 7;
  const std::size_t before = platform::MemoryInUse();
  BigIntContainer* copy = blocks::Clone(original);
  EXPECT_EQ(platform::MemoryInUse() - before, BlockBytes(3));
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->refCount, 0u);
  EXPECT_EQ(copy->size, 3u);
  EXPECT_EQ(WordsOfBlock(copy), (Words{1, 0xFFFFFFFF, 0x80000000}));
  EXPECT_EQ(original->refCount, 7u);
  BigIntContainer::Free(copy);
  BigIntContainer::Free(original);
}

struct ResizeCase {
  Words before;
  std::uint32_t n;
  Words after;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
  *os << test::WordsName(c.before) << " to " << c.n << " words";
}

class BlockResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(BlockResize, KeepsLowWordsAndFillsNewOnesWithTheSignWord) {
  const ResizeCase& c = GetParam();
  BigIntContainer* b = BlockOf(c.before);
  b->refCount = 1;
  const std::size_t before = platform::MemoryInUse();
  // Resizing may move the block, so b is replaced at once and the old address is not used again.
  b = blocks::Resize(b, c.n);
  // Both sides are sums because the sizes are unsigned and a shrink would make a plain difference
  // wrap. From three words to two, 20 is added on the left and 16 on the right.
  EXPECT_EQ(platform::MemoryInUse() + BlockBytes(static_cast<std::uint32_t>(c.before.size())),
            before + BlockBytes(c.n));
  EXPECT_EQ(b->size, c.n);
  EXPECT_EQ(b->refCount, 1u);
  EXPECT_EQ(WordsOfBlock(b), c.after);
  BigIntContainer::Free(b);
}

// The fill depends on the top bit of the old highest word: 0x80000000 is followed by 0xFFFFFFFF
// and 0x7FFFFFFF by 0. Shrinking just cuts off the high words, so {1, 2, 3} becomes {1, 2}.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BlockResize,
    ::testing::Values(ResizeCase{{0xFFFFFFFB}, 3, {0xFFFFFFFB, 0xFFFFFFFF, 0xFFFFFFFF}},
                      ResizeCase{{5}, 3, {5, 0, 0}},
                      ResizeCase{{0x80000000}, 2, {0x80000000, 0xFFFFFFFF}},
                      ResizeCase{{0x7FFFFFFF}, 2, {0x7FFFFFFF, 0}},
                      ResizeCase{{0, 0x80000000}, 4, {0, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFF}},
                      ResizeCase{{1, 2, 3}, 2, {1, 2}}),
    [](const auto& info) {
      // Both sizes and words go into the name, since GoogleTest needs distinct names within the
      // suite.
      return test::WordsName(info.param.before) + "_To" + std::to_string(info.param.n) + "Words";
    });

TEST(BlockStorage, ResizeToTheSameSizeReturnsTheSameBlock) {
  BigIntContainer* b = BlockOf({9, 8});
  const std::size_t before = platform::MemoryInUse();
  EXPECT_EQ(blocks::Resize(b, 2), b);
  EXPECT_EQ(platform::MemoryInUse(), before);
  EXPECT_EQ(WordsOfBlock(b), (Words{9, 8}));
  BigIntContainer::Free(b);
}

TEST(ValueHolders, EveryValueOwnsOneBlockOfExactSize) {
  const std::size_t before = platform::MemoryInUse();
  {
    BigInt small(5);
    EXPECT_EQ(platform::MemoryInUse() - before, BlockBytes(1));
    EXPECT_EQ(small.RefCount(), 1u);
    const BigInt wide = test::Big("-5", 5);
    EXPECT_EQ(platform::MemoryInUse() - before, BlockBytes(1) + BlockBytes(5));
    EXPECT_EQ(wide.Size(), 5u);
    // A default value already owns a one-word block, so the total rises from 12 + 28 to 52 bytes.
    BigInt fresh;
    EXPECT_EQ(fresh.Size(), 1u);
    EXPECT_EQ(platform::MemoryInUse() - before, 2 * BlockBytes(1) + BlockBytes(5));
  }
  EXPECT_EQ(platform::MemoryInUse(), before);
}

TEST(ValueHolders, CopiesShareTheBlockAndCountTheirHolders) {
  const std::size_t before = platform::MemoryInUse();
  {
    BigInt a = test::Big("123456789012345678901234567890");
    const BigIntContainer* block = BlockOf(a);
    const std::size_t with_a = platform::MemoryInUse();
    {
      BigInt b(a);
      EXPECT_EQ(BlockOf(b), block);
      EXPECT_EQ(a.RefCount(), 2u);
      BigInt c;
      // The assignment must also release the block c was created with, or the memory check below
      // would exceed with_a.
      c = a;
      EXPECT_EQ(BlockOf(c), block);
      EXPECT_EQ(a.RefCount(), 3u);
      EXPECT_EQ(platform::MemoryInUse(), with_a) << "sharing copies nothing";
      BigInt& alias = a;
      // Assigning a value to itself must neither free the shared block nor change its count.
      a = alias;
      EXPECT_EQ(BlockOf(a), block);
      EXPECT_EQ(a.RefCount(), 3u);
      // Giving c a new value takes one holder off the old block, so a drops from 3 to 2 and c is
      // alone on its own.
      c = BigInt(7);
      EXPECT_EQ(a.RefCount(), 2u);
      EXPECT_EQ(c.RefCount(), 1u);
    }
    EXPECT_EQ(a.RefCount(), 1u);
    EXPECT_EQ(BlockOf(a), block);
    EXPECT_EQ(test::Dec(a), "123456789012345678901234567890");
    EXPECT_EQ(platform::MemoryInUse(), with_a);
  }
  EXPECT_EQ(platform::MemoryInUse(), before);
}

// A move hands the block over without counting, releases the target's own block at once, and
// leaves a source that every kind of assignment revives.
TEST(ValueHolders, MovesHandTheBlockOverWithoutCounting) {
  const std::size_t before = platform::MemoryInUse();
  {
    BigInt a = test::Big("123456789012345678901234567890");
    // This second holder puts the count at 2, so a move that counted, or failed to empty its
    // source, would show as a different number.
    const BigInt kept = a;
    const BigIntContainer* block = BlockOf(a);
    BigInt b(std::move(a));
    EXPECT_EQ(BlockOf(b), block);
    EXPECT_EQ(b.RefCount(), 2u);
    BigInt c(5);
    const std::size_t with_c = platform::MemoryInUse();
    c = std::move(b);
    EXPECT_EQ(BlockOf(c), block);
    EXPECT_EQ(c.RefCount(), 2u);
    EXPECT_EQ(with_c - platform::MemoryInUse(), BlockBytes(1)) << "c's own block is freed";
    BigInt& alias = c;
    // Moving a value onto itself must not release or empty it; the block and its count of 2 stay.
    c = std::move(alias);
    EXPECT_EQ(BlockOf(c), block);
    EXPECT_EQ(c.RefCount(), 2u);

    // The variable a was emptied by the move into b, so this assignment only adds a holder: c,
    // kept and a make 3.
    a = kept;
    EXPECT_EQ(BlockOf(a), block);
    EXPECT_EQ(a.RefCount(), 3u);
    b = -7;
    EXPECT_TRUE(test::Holds(b, "-7", 1));
    BigInt d(std::move(b));
    // 2^63 is one above the largest signed 64-bit value, so it takes three words.
    b = std::uint64_t{1} << 63;
    EXPECT_TRUE(test::Holds(b, "9223372036854775808", 3));
    BigInt e(std::move(b));
    // Assigning a double drops the fraction, so 2.5 is stored as 2.
    b = 2.5;
    EXPECT_TRUE(test::Holds(b, "2", 1));
    BigInt f(std::move(b));
    // The block with -7 went from b to d earlier and now comes back, still with a single holder.
    b = std::move(d);
    EXPECT_TRUE(test::Holds(b, "-7", 1));
    EXPECT_EQ(b.RefCount(), 1u);
  }
  EXPECT_EQ(platform::MemoryInUse(), before);
}

TEST(ValueHolders, MakeUniqueOnTheSoleHolderChangesNothing) {
  const BigInt a = test::Big("-42", 3);
  const BigIntContainer* block = BlockOf(a);
  const std::size_t before = platform::MemoryInUse();
  a.MakeUnique();
  EXPECT_EQ(BlockOf(a), block);
  EXPECT_EQ(a.RefCount(), 1u);
  EXPECT_EQ(platform::MemoryInUse(), before);
}

TEST(ValueHolders, MakeUniqueOnASharedValueDetachesOnlyThatHolder) {
  const BigInt a = test::Big("-42", 3);
  const BigInt b = a;
  const BigInt c = a;
  const BigIntContainer* shared = BlockOf(a);
  const std::size_t before = platform::MemoryInUse();
  // Detaching clones all three words, so 20 bytes are added and the old block's count falls from 3
  // to 2. The value and its redundant words stay the same for each holder.
  a.MakeUnique();
  EXPECT_NE(BlockOf(a), shared);
  EXPECT_EQ(a.RefCount(), 1u);
  EXPECT_EQ(test::WordsOf(a), test::WordsOf(b));
  EXPECT_EQ(platform::MemoryInUse() - before, BlockBytes(3));
  EXPECT_EQ(BlockOf(b), shared);
  EXPECT_EQ(b.RefCount(), 2u);
  EXPECT_EQ(test::Dec(b), "-42");
  EXPECT_EQ(b.Size(), 3u);
}

}  // namespace
}  // namespace quilix

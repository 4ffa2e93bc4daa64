// Bit indices past 2^31, where a value has 2^26 words or more. The scans run over sparse
// zero-filled arrays that are never written, so only the pages they read near a set word cost
// memory; one value past 2^31 bits (256 MiB) checks shifts and sums end to end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include <quilix/bigint.h>
#include "bigint/bit_scan.h"
#include "bigint/blocks.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::BlockOf;

constexpr std::uint32_t kWords = (std::uint32_t{1} << 26) + 2;  // 2^31 + 64 bits
constexpr std::int64_t kTwo31 = std::int64_t{1} << 31;

// Zero-filled memory from calloc: the kernel maps it on first touch, and reading untouched pages
// maps the shared zero page.
struct Freer {
  void operator()(void* p) const noexcept { std::free(p); }
};
using Sparse = std::unique_ptr<std::uint32_t[], Freer>;

Sparse SparseWords(std::size_t n) {
  auto* p = static_cast<std::uint32_t*>(std::calloc(n, sizeof(std::uint32_t)));
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return Sparse(p);
}

TEST(LargeIndices, BitScansOfWordArraysPast2To31) {
  const struct {
    std::uint32_t word;
    std::uint32_t bits;
    std::int64_t lowest;
    std::int64_t highest;
  } cases[] = {
      {1u << 26, 1u, kTwo31, kTwo31},
      {(1u << 26) + 1, 0x80000001u, kTwo31 + 32, kTwo31 + 63},
      {(1u << 26) - 1, 0x80000000u, kTwo31 - 1, kTwo31 - 1},
  };
  for (const auto& c : cases) {
    Sparse w = SparseWords(kWords);
    w[c.word] = c.bits;
    EXPECT_EQ(LowestBit(w.get(), kWords), c.lowest) << c.word;
    EXPECT_EQ(HighestBit(w.get(), kWords), c.highest) << c.word;
  }
}

// A block header over sparse words: SignificantBit reads from the top down, so only the top
// pages are touched.
TEST(LargeIndices, SignificantBitOfBlocksPast2To31) {
  const struct {
    std::uint32_t top;
    std::uint32_t below;
    std::int64_t expected;
  } cases[] = {
      {0u, 1u, kTwo31},
      {0u, 0x80000000u, kTwo31 + 31},
      {0xFFFFFFFFu, 0xFFFFFFFEu, kTwo31},  // a negative value: its highest 0 bit
      {1u, 0u, kTwo31 + 32},
      {0x40000000u, 0u, kTwo31 + 62},
  };
  for (const auto& c : cases) {
    Sparse raw = SparseWords(2 + std::size_t{kWords});
    auto* block = new (raw.get()) BigIntContainer{1, kWords};
    block->words()[kWords - 1] = c.top;
    block->words()[kWords - 2] = c.below;
    EXPECT_EQ(blocks::SignificantBit(block), c.expected) << c.top << ":" << c.below;
  }
}

// 2^(2^31 + 32): before indices were 64-bit its significant bit wrapped negative and a shift
// made it zero.
TEST(LargeIndices, ShiftsAndSumsOfAValueOf2To31Bits) {
  BigInt x = BigInt(1) << static_cast<std::uint32_t>(kTwo31 + 32);
  ASSERT_EQ(x.Size(), kWords);
  EXPECT_EQ(x.Words()[kWords - 1], 1u);
  EXPECT_EQ(x.Words()[kWords - 2], 0u);
  EXPECT_EQ(blocks::SignificantBit(BlockOf(x)), kTwo31 + 32);

  x <<= 1;
  ASSERT_EQ(x.Size(), kWords);
  EXPECT_EQ(x.Words()[kWords - 1], 2u);
  EXPECT_EQ(x.Words()[0], 0u);

  x += x;
  ASSERT_EQ(x.Size(), kWords);
  EXPECT_EQ(x.Words()[kWords - 1], 4u);
  EXPECT_EQ(blocks::SignificantBit(BlockOf(x)), kTwo31 + 34);

  // Thirty more doublings pass the top word's sign bit, so the value takes one more word.
  x <<= 30;
  ASSERT_EQ(x.Size(), kWords + 1);
  EXPECT_EQ(x.Words()[kWords], 1u);
  EXPECT_EQ(x.Words()[kWords - 1], 0u);
  EXPECT_EQ(blocks::SignificantBit(BlockOf(x)), kTwo31 + 64);
}

}  // namespace
}  // namespace quilix

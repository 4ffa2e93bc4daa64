// The cache of the transforms' tables: a length's tables are built once while they stay among
// the newest, dropped past the count and the bytes it keeps, and a hold outlives the drop.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "bigint/kernel/ntt_cache.h"

namespace quilix::test {
namespace {

using kernel::CachedTables;
using kernel::kCachedBytes;
using kernel::kCachedLengths;
using kernel::TablesHold;

// Tables that count how many of them were built and how many are alive; a length from
// kLargeFrom on claims more than half of the cache's bytes.
struct Counted {
  static inline int built = 0;
  static inline int alive = 0;
  static constexpr std::size_t kLargeFrom = 1000000;

  explicit Counted(std::size_t n) : n_(n) {
    ++built;
    ++alive;
  }
  ~Counted() { --alive; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

  std::size_t n() const { return n_; }
  std::size_t bytes() const { return n_ >= kLargeFrom ? kCachedBytes / 2 + 1 : 64; }

  std::atomic<std::size_t> holders{1};

 private:
  std::size_t n_;
};

// The tables of length n, and whether they had to be built.
bool Built(std::size_t n) {
  const int before = Counted::built;
  const TablesHold<Counted> t = CachedTables<Counted>(n, n);
  EXPECT_EQ(t->n(), n);
  return Counted::built != before;
}

TEST(NttTablesCache, KeepsTheNewestLengthsWithinItsCountAndBytes) {
  // Every length of a full cache is found again, in any order; one more drops the oldest.
  for (std::size_t n = 1; n <= kCachedLengths; ++n) {
    EXPECT_TRUE(Built(n)) << n;
  }
  for (std::size_t n = kCachedLengths; n >= 1; --n) {
    EXPECT_FALSE(Built(n)) << n;
  }
  EXPECT_TRUE(Built(kCachedLengths + 1));
  EXPECT_TRUE(Built(kCachedLengths)) << "the least recently used goes first";
  EXPECT_FALSE(Built(1));
  // Two large ones do not fit together: the newer stays, the older goes, the small ones stay
  // while they fit beside the newest.
  EXPECT_TRUE(Built(Counted::kLargeFrom));
  EXPECT_TRUE(Built(Counted::kLargeFrom + 1));
  EXPECT_TRUE(Built(Counted::kLargeFrom));
  EXPECT_FALSE(Built(1));
  EXPECT_LE(Counted::alive, static_cast<int>(kCachedLengths));
}

TEST(NttTablesCache, AHoldOutlivesTheDrop) {
  const TablesHold<Counted> held = CachedTables<Counted>(5000, std::size_t{5000});
  for (std::size_t n = 6000; n < 6000 + kCachedLengths; ++n) {
    Built(n);
  }
  EXPECT_EQ(held->n(), 5000u);
  EXPECT_EQ(Counted::alive, static_cast<int>(kCachedLengths) + 1)
      << "dropped from the cache, kept by the hold";
  EXPECT_TRUE(Built(5000));
}

}  // namespace
}  // namespace quilix::test

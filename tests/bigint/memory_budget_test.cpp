// Running out of memory: the error class and message of each failing step, values that stay
// intact and usable, and no block left behind, under a small byte budget and with every single
// allocation of an operation made to fail in turn.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "bigint/blocks.h"
#include "platform/allocator_testing.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;

constexpr std::size_t BlockBytes(std::uint32_t n) {
  return 4 * std::size_t{n} + 8;
}

// What an operand must still be after a failed operation: its words, its block and its holders.
class Snapshot {
 public:
  explicit Snapshot(const BigInt& v)
      : v_(v), words_(test::WordsOf(v)), block_(BlockOf(v)), count_(v.RefCount()) {}
  ::testing::AssertionResult Unchanged() const {
    if (test::WordsOf(v_) != words_) {
      return ::testing::AssertionFailure() << "now " << test::Dec(v_) << " in " << v_.Size();
    }
    if (BlockOf(v_) != block_ || v_.RefCount() != count_) {
      return ::testing::AssertionFailure() << "block or count changed";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  const BigInt& v_;
  std::vector<std::uint32_t> words_;
  const BigIntContainer* block_;
  std::uint32_t count_;
};

template <class F>
::testing::AssertionResult RaisesOutOfMemory(F f, const std::string& message) {
  try {
    f();
  } catch (const EOutOfMemory& e) {
    if (e.Message() == message) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "message " << e.Message();
  }
  return ::testing::AssertionFailure() << "no error";
}

class MemoryBudget : public ::testing::Test {
 protected:
  void SetUp() override { saved_limit_ = platform::MemoryLimit(); }
  void TearDown() override {
    platform::ClearAllocationFailure();
    platform::SetMemoryLimit(saved_limit_);
  }
  // Room for `bytes` more than the blocks alive now.
  static void Allow(std::size_t bytes) {
    platform::SetMemoryLimit(platform::MemoryInUse() + bytes);
  }

 private:
  std::size_t saved_limit_ = 0;
};

TEST_F(MemoryBudget, NewBlockPastTheBudgetRaisesFromCreateNew) {
  const BigInt x = Big("-1", 100);
  const Snapshot sx(x);
  Allow(300);
  const std::size_t before = platform::MemoryInUse();
  EXPECT_TRUE(RaisesOutOfMemory([] { blocks::CreateNew(1000); }, "BigIntContainer::CreateNew"));
  EXPECT_TRUE(RaisesOutOfMemory([&] { (void)-x; }, "BigIntContainer::CreateNew"));
  EXPECT_TRUE(RaisesOutOfMemory([&] { (void)Abs(x); }, "BigIntContainer::CreateNew"));
  EXPECT_TRUE(RaisesOutOfMemory([&] { (void)(x >> 1); }, "BigIntContainer::CreateNew"));
  EXPECT_TRUE(RaisesOutOfMemory(
      [&] {
        const BigInt copy = x;
        copy.MakeUnique();
      },
      "BigIntContainer::CreateNew"));
  EXPECT_TRUE(sx.Unchanged());
  EXPECT_EQ(platform::MemoryInUse(), before);
}

TEST_F(MemoryBudget, LongComputationsStopWithoutLeaking) {
  const std::size_t before = platform::MemoryInUse();
  Allow(400);
  for (const auto& run : std::vector<std::function<void()>>{
           [] { (void)Pow10(100000); },
           [] { (void)Factorial(100000); },
           [] { (void)(BigInt(3) << 100000); },
           [] { (void)BigInt(1e300); },
       }) {
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const EOutOfMemory& e) {
      EXPECT_TRUE(e.Message() == "BigIntContainer::CreateNew" ||
                  e.Message() == "BigIntContainer::Resize")
          << e.Message();
    }
    EXPECT_EQ(platform::MemoryInUse(), before);
  }
}

TEST_F(MemoryBudget, GrowthPastTheBudgetRaisesFromResizeAndKeepsTheValue) {
  BigInt x(-3);
  const BigIntContainer* block = BlockOf(x);
  Allow(300);
  const std::size_t before = platform::MemoryInUse();
  EXPECT_TRUE(RaisesOutOfMemory([&] { x <<= 100000; }, "BigIntContainer::Resize"));
  EXPECT_EQ(test::WordsOf(x), std::vector<std::uint32_t>{0xFFFFFFFD});
  EXPECT_EQ(BlockOf(x), block);
  EXPECT_EQ(platform::MemoryInUse(), before);
  EXPECT_TRUE(RaisesOutOfMemory([&] { (void)(x << 100000); }, "BigIntContainer::Resize"));
  EXPECT_EQ(platform::MemoryInUse(), before);

  x += BigInt(10);
  x <<= 4;
  EXPECT_EQ(test::Dec(x), "112");
  EXPECT_EQ(ToString(x * x), "12544");
}

TEST_F(MemoryBudget, FailedSizeMatchingLeavesTheShorterOperand) {
  const BigInt wide = Big("5", 200);
  BigInt narrow(9);
  const Snapshot sw(wide);
  const Snapshot sn(narrow);
  Allow(300);
  const std::size_t before = platform::MemoryInUse();
  EXPECT_TRUE(RaisesOutOfMemory([&] { (void)(narrow >= wide); }, "BigIntContainer::Resize"));
  EXPECT_TRUE(RaisesOutOfMemory([&] { narrow += wide; }, "BigIntContainer::Resize"));
  EXPECT_TRUE(sw.Unchanged());
  EXPECT_TRUE(sn.Unchanged());
  EXPECT_EQ(platform::MemoryInUse(), before);
}

TEST_F(MemoryBudget, FailedResizeOfARawBlockLeavesItValid) {
  BigIntContainer* b = blocks::CreateNew(2);
  b->words()[0] = 7;
  b->words()[1] = 0x80000000;
  Allow(16);
  const std::size_t before = platform::MemoryInUse();
  EXPECT_TRUE(RaisesOutOfMemory([&] { blocks::Resize(b, 10); }, "BigIntContainer::Resize"));
  EXPECT_EQ(b->size, 2u);
  EXPECT_EQ(b->words()[0], 7u);
  EXPECT_EQ(b->words()[1], 0x80000000u);
  EXPECT_EQ(platform::MemoryInUse(), before);
  b = blocks::Resize(b, 4);
  EXPECT_EQ(b->words()[3], 0xFFFFFFFFu);
  BigIntContainer::Free(b);
}

// ---- Every allocation of an operation failing in turn -------------------------------------

// Runs `op` with the allocator failing after n successful allocations, for n = 0, 1, ... until
// it completes; `after_failure` checks the state after each failure. Returns the number of
// failures.
std::size_t SweepAllocationFailures(const std::function<void()>& op,
                                    const std::function<void()>& after_failure) {
  for (std::size_t n = 0;; ++n) {
    platform::FailAllocationsAfter(n);
    try {
      op();
      platform::ClearAllocationFailure();
      return n;
    } catch (const EOutOfMemory& e) {
      platform::ClearAllocationFailure();
      EXPECT_TRUE(e.Message() == "BigIntContainer::CreateNew" ||
                  e.Message() == "BigIntContainer::Resize")
          << e.Message();
      after_failure();
    }
  }
}

class AllocationFailures : public MemoryBudget {
 protected:
  // `op` reads a and b and writes nothing the caller keeps: after a failure both are unchanged
  // and every block made on the way is gone.
  void ExpectCleanFailures(const std::function<void()>& op, const BigInt& a, const BigInt& b) {
    const Snapshot sa(a);
    const Snapshot sb(b);
    const std::size_t before = platform::MemoryInUse();
    const std::size_t failures = SweepAllocationFailures(op, [&] {
      EXPECT_TRUE(sa.Unchanged());
      EXPECT_TRUE(sb.Unchanged());
      EXPECT_EQ(platform::MemoryInUse(), before);
    });
    EXPECT_GT(failures, 0u);
    EXPECT_EQ(platform::MemoryInUse(), before);
  }
};

TEST_F(AllocationFailures, ValueOperations) {
  const BigInt a = Big("-123456789012345678901234567890123", 4);
  const BigInt b = Big("555555555555555555555555555555555", 4);
  ExpectCleanFailures([&] { (void)(a + b); }, a, b);
  ExpectCleanFailures([&] { (void)(a - b); }, a, b);
  ExpectCleanFailures([&] { (void)-a; }, a, b);
  ExpectCleanFailures([&] { (void)Abs(a); }, a, b);
  ExpectCleanFailures([&] { (void)(a << 100); }, a, b);
  ExpectCleanFailures([&] { (void)(a >> 5); }, a, b);
  ExpectCleanFailures([&] { (void)(Big("-2147483648") + Big("-1")); }, a, b);
}

TEST_F(AllocationFailures, ProductsPowersAndFactorials) {
  const BigInt a = Big("-123456789012345678901", 3);
  const BigInt b = Big("98765432109876543", 2);
  ExpectCleanFailures([&] { (void)(a * b); }, a, b);
  ExpectCleanFailures([&] { (void)(b * a); }, a, b);
  ExpectCleanFailures([&] { (void)(a * std::int64_t{-9876543210987}); }, a, b);
  ExpectCleanFailures([&] { (void)(a * -77); }, a, b);
  ExpectCleanFailures([&] { (void)MulPow10(a, 3); }, a, b);
  ExpectCleanFailures([] { (void)Pow10(30); }, a, b);
  ExpectCleanFailures([] { (void)Factorial(30); }, a, b);
}

TEST_F(AllocationFailures, DivisionGcdAndText) {
  const BigInt a = Big("-123456789012345678901", 3);
  const BigInt b = Big("98765432", 2);
  ExpectCleanFailures(
      [&] {
        BigInt r;
        (void)BigInt::Div(a, b, r);
      },
      a, b);
  ExpectCleanFailures(
      [&] {
        BigInt lcm;
        (void)BigInt::NodNok(a, b, &lcm);
      },
      a, b);
  ExpectCleanFailures([&] { (void)BigInt::NodNok(b, a, nullptr); }, a, b);
  const BigInt small = Big("-98765", 2);
  ExpectCleanFailures([&] { (void)ToString(small); }, small, b);
}

TEST_F(AllocationFailures, ConversionFromDouble) {
  const BigInt unused(0);
  ExpectCleanFailures([] { (void)BigInt(-1.2345678901234567e30); }, unused, unused);
}

// Compound forms that compute first and assign last leave their target as it was.
TEST_F(AllocationFailures, CompoundProductsAndQuotientsLeaveTheTarget) {
  const BigInt y = Big("-98765432109876543", 2);
  for (const auto& apply : std::vector<std::function<void(BigInt&)>>{
           [&](BigInt& x) { x *= y; },
           [](BigInt& x) { x *= std::int64_t{1} << 40; },
           [](BigInt& x) { x *= 1000; },
           [&](BigInt& x) { x /= y; },
           [](BigInt& x) { x <<= 200; },
       }) {
    BigInt x = Big("123456789012345678901234567890", 4);
    const Snapshot sx(x);
    const Snapshot sy(y);
    const std::size_t before = platform::MemoryInUse();
    const std::size_t failures =
        SweepAllocationFailures([&] { apply(x); },
                                [&] {
                                  EXPECT_TRUE(sx.Unchanged());
                                  EXPECT_TRUE(sy.Unchanged());
                                  EXPECT_EQ(platform::MemoryInUse(), before);
                                });
    EXPECT_GT(failures, 0u);
  }
}

// The remainder destination and a converted target may be left holding something else after a
// failure, but in one block of their own and with nothing else leaked.
void ExpectOnlyTheTargetChanged(
    const std::function<void()>& op, const BigInt& target,
    const std::function<void()>& also = [] {}) {
  ASSERT_EQ(target.RefCount(), 1u);
  const std::size_t others = platform::MemoryInUse() - BlockBytes(target.Size());
  SweepAllocationFailures(op, [&] {
    EXPECT_EQ(target.RefCount(), 1u);
    EXPECT_EQ(platform::MemoryInUse(), others + BlockBytes(target.Size()));
    also();
  });
}

TEST_F(AllocationFailures, DestinationsHoldOneBlockAfterAFailure) {
  const BigInt a = Big("-123456789012345678901", 3);
  const BigInt b = Big("98765432", 2);
  const Snapshot sa(a);
  const Snapshot sb(b);
  const auto operands_unchanged = [&] {
    EXPECT_TRUE(sa.Unchanged());
    EXPECT_TRUE(sb.Unchanged());
  };
  BigInt remainder = Big("5", 2);
  ExpectOnlyTheTargetChanged([&] { (void)BigInt::Div(a, b, remainder); }, remainder,
                             operands_unchanged);
  EXPECT_EQ(test::Dec(remainder), "-98764333");

  // The LCM is assigned once, at the end, so it is either the old value or the new one.
  BigInt lcm = Big("-42", 2);
  const BigIntContainer* lcm_block = BlockOf(lcm);
  ExpectOnlyTheTargetChanged([&] { (void)BigInt::NodNok(a, b, &lcm); }, lcm,
                             [&] {
                               EXPECT_EQ(BlockOf(lcm), lcm_block);
                               EXPECT_EQ(test::Dec(lcm), "-42");
                               operands_unchanged();
                             });

  BigInt converted = Big("7", 3);
  ExpectOnlyTheTargetChanged([&] { converted = 9.87654321e25; }, converted);
  // The digits the conversion's floating-point steps give for this double.
  EXPECT_EQ(test::Dec(converted), "98765432100000026844402486");

  // An in-place sum writes its words before it grows: a failed growth leaves the sum modulo
  // 2^(32n), in the target's own block.
  BigInt sum = Big("2147483647");
  const BigInt one(1);
  const std::size_t before = platform::MemoryInUse();
  platform::FailAllocationsAfter(0);
  EXPECT_TRUE(RaisesOutOfMemory([&] { sum += one; }, "BigIntContainer::Resize"));
  platform::ClearAllocationFailure();
  EXPECT_EQ(test::WordsOf(sum), std::vector<std::uint32_t>{0x80000000});
  EXPECT_EQ(platform::MemoryInUse(), before);
}

}  // namespace
}  // namespace quilix

// Every allocation of a small evaluation made to fail in turn: each failure surfaces as the
// out-of-memory error of the operation that allocates, releases everything it had built, leaves
// the argument as it was, and the next evaluation with memory to spare gives the normal result.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include <quilix/series.h>
#include "platform/allocator_testing.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

struct Case {
  const char* name;
  std::function<std::string(const FixedPoint& x)> evaluate;
  long double argument;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class AllocationFailureSweep : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { platform::ClearAllocationFailure(); }
};

// Allocations a successful evaluation makes; the sweep fails each of them once, or every
// stride-th one when there are very many (the reference engine allocates per set bit).
std::size_t CountAllocations(const Case& c, const FixedPoint& x) {
  const std::size_t before = platform::AllocationCount();
  c.evaluate(x);
  return platform::AllocationCount() - before;
}

TEST_P(AllocationFailureSweep, EveryFailureUnwindsCleanly) {
  const Case& c = GetParam();
  const FixedPoint x(c.argument);
  const auto numerator = test::WordsOf(x.numerator);
  const auto denominator = test::WordsOf(x.denominator);
  const std::string expected = c.evaluate(x);
  const std::size_t allocations = CountAllocations(c, x);
  ASSERT_GT(allocations, 0u);
  const std::size_t stride = allocations / 2000 + 1;
  std::size_t failures = 0;
  for (std::size_t n = 0; n < allocations; n += stride) {
    const std::size_t in_use = platform::MemoryInUse();
    platform::FailAllocationsAfter(n);
    try {
      c.evaluate(x);
      ADD_FAILURE() << c.name << ": allocation " << n << " of " << allocations << " did not fail";
    } catch (const EOutOfMemory& e) {
      EXPECT_TRUE(e.Message() == "BigIntContainer::CreateNew" ||
                  e.Message() == "BigIntContainer::Resize")
          << e.Message();
      ++failures;
    }
    platform::ClearAllocationFailure();
    ASSERT_EQ(platform::MemoryInUse(), in_use) << c.name << ": allocation " << n << " leaked";
    ASSERT_EQ(test::WordsOf(x.numerator), numerator);
    ASSERT_EQ(test::WordsOf(x.denominator), denominator);
  }
  EXPECT_EQ(failures, (allocations + stride - 1) / stride);
  RecordProperty("failure_points", static_cast<int>(failures));
  EXPECT_EQ(c.evaluate(x), expected);
}

std::string PiText(const FixedPoint&) {
  return ToString(Pi(5));
}

INSTANTIATE_TEST_SUITE_P(
    SmallEvaluations, AllocationFailureSweep,
    ::testing::Values(Case{"Pi5", PiText, 0.0L},
                      Case{"Sin4", [](const FixedPoint& x) { return ToString(Sin(x, 4)); }, 0.5L},
                      Case{"Cos4", [](const FixedPoint& x) { return ToString(Cos(x, 4)); }, 0.5L},
                      Case{"ArcTan5", [](const FixedPoint& x) { return ToString(ArcTan(x, 5)); },
                           0.1244L},
                      Case{"ReducedSum",
                           [](const FixedPoint& x) {
                             const std::uint32_t saved = GcdThreshold;
                             GcdThreshold = 0;
                             const FixedPoint sum = x + FixedPoint(BigInt(1), BigInt(6));
                             GcdThreshold = saved;
                             return ToString(sum);
                           },
                           0.5L},
                      // One seventh stored in many words prints hundreds of digits.
                      Case{"LongFractionText",
                           [](const FixedPoint&) {
                             return ToString(FixedPoint(test::Big("1", 40), test::Big("7", 40)));
                           },
                           0.0L},
                      Case{"ArgumentFromExtended",
                           [](const FixedPoint&) { return ToString(FixedPoint(123.456L)); }, 0.0L}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quilix

// QUILIX_CHECK evaluates its condition in builds with the checks on, exactly once, and not at all
// in the others. What a false check does is shown by tests/contracts, built with the checks on.
#include "platform/check.h"

#include <gtest/gtest.h>

namespace quilix::test {
namespace {

TEST(Check, EvaluatesItsConditionOnlyWhenTheChecksAreOn) {
  int evaluations = 0;
  QUILIX_CHECK(++evaluations == 1);
#if defined(QUILIX_CHECKS)
  EXPECT_EQ(evaluations, 1);
#else
  EXPECT_EQ(evaluations, 0);
#endif
}

}  // namespace
}  // namespace quilix::test

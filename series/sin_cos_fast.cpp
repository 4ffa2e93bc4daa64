#include <quilix/configuration.h>
#include "engine/progress.h"
#include "series/algorithms.h"

namespace quilix::detail::fast {

// The reference builds each term's factorial, power and sign by single steps from 1, each step
// with its own reduction. Each step's result depends only on the step before it (value and word
// counts; a product never extends its operands), so the k-th step is the same whether the loop
// started afresh or carried on from the previous term. Carrying the running factorial, power and
// sign from term to term therefore gives identical fractions and word counts with a constant
// number of operations per term.
FixedPoint TaylorTerms(FixedPoint sum, const FixedPoint& x, std::uint32_t passes,
                       std::int64_t offset, std::int64_t sign_shift) {
  const FixedPoint minusOne(-1);
  BigInt factorial(1);
  std::int64_t factorial_of = 1;
  FixedPoint power(1);
  std::int64_t power_of = 0;
  FixedPoint sign(1);
  std::int64_t sign_of = 0;
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    const std::int64_t i = std::int64_t{pass} + 1;
    const std::int64_t m = 2 * i + offset;
    const std::int64_t k = i + sign_shift;
    while (factorial_of < m) {
      ++factorial_of;
      factorial *= static_cast<std::int32_t>(factorial_of);
    }
    for (; power_of < m; ++power_of) {
      power *= x;
    }
    for (; sign_of < k; ++sign_of) {
      sign *= minusOne;
    }
    const FixedPoint t = (sign * power) / FixedPoint(factorial);
    sum += t;
    ReportProgress(pass + 1, passes);
  }
  return sum;
}

}  // namespace quilix::detail::fast

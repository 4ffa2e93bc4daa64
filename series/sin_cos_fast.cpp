#include <quilix/configuration.h>
#include "engine/progress.h"
#include "series/algorithms.h"
#include "series/rising_progress.h"
#include "series/taylor_walk.h"

namespace quilix::detail::fast {

// The reference builds each term's factorial, power and sign by single steps from 1, each step
// with its own reduction. Each step's result depends only on the step before it (value and word
// counts; a product never extends its operands), so the k-th step is the same whether the loop
// started afresh or carried on from the previous term. Carrying the running factorial, power and
// sign from term to term therefore gives identical fractions and word counts with a constant
// number of operations per term.
void WalkTaylor(Taylor f, TaylorWalkState& state, const FixedPoint& x, std::uint32_t done,
                std::uint32_t passes) {
  const FixedPoint minusOne(-1);
  for (std::uint32_t pass = done; pass < passes; ++pass) {
    const std::int64_t i = std::int64_t{pass} + 1;
    const std::int64_t m = 2 * i + Offset(f);
    const std::int64_t k = i + SignShift(f);
    while (state.factorial_of < m) {
      ++state.factorial_of;
      state.factorial *= static_cast<std::int32_t>(state.factorial_of);
    }
    for (; state.power_of < m; ++state.power_of) {
      state.power *= x;
    }
    for (; state.sign_of < k; ++state.sign_of) {
      state.sign *= minusOne;
    }
    const FixedPoint t = (state.sign * state.power) / FixedPoint(state.factorial);
    state.sum += t;
    SeriesProgress(pass + 1, passes);
  }
}

FixedPoint Sin(const FixedPoint& x, std::uint32_t passes) {
  TaylorWalkState state{.sum = FixedPoint(0)};
  WalkTaylor(Taylor::kSine, state, x, 0, passes);
  return state.sum;
}

FixedPoint Cos(const FixedPoint& x, std::uint32_t passes) {
  TaylorWalkState state{.sum = FixedPoint(1)};
  WalkTaylor(Taylor::kCosine, state, x, 0, passes);
  return state.sum;
}

}  // namespace quilix::detail::fast

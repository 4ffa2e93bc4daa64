// The fast engine's walk of the sine's and the cosine's series, from any pass. Internal.
#pragma once

#include <cstdint>

#include <quilix/fixed_point.h>
#include "series/algorithms.h"

namespace quilix::detail::fast {

// What the walk carries from one pass to the next.
struct TaylorWalkState {
  FixedPoint sum;
  BigInt factorial = BigInt(1);
  std::int64_t factorial_of = 1;
  FixedPoint power = FixedPoint(1);
  std::int64_t power_of = 0;
  FixedPoint sign = FixedPoint(1);
  std::int64_t sign_of = 0;
};

// Takes `state` from the one after `done` passes of f's series to the one after `passes`.
void WalkTaylor(Taylor f, TaylorWalkState& state, const FixedPoint& x, std::uint32_t done,
                std::uint32_t passes);

}  // namespace quilix::detail::fast

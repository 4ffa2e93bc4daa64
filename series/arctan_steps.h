// The Gregory series' steps, shared by both engines. Internal.
#pragma once

#include <cstdint>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include "engine/progress.h"
#include "rational/factored.h"
#include "series/rising_progress.h"

namespace quilix::detail {

inline const FixedPoint& ValueOf(const FixedPoint& v) {
  return v;
}
inline const FixedPoint& ValueOf(const FactoredFraction& v) {
  return v.value();
}

// What the walk carries from one pass to the next, after `done` passes: the power
// x^(2 done + 1) and the odd divisor 2 done + 1.
template <class Power>
struct ArcTanWalkState {
  FixedPoint sum;
  Power power;
  FixedPoint divisor;
};

// Takes `state` from the one after `done` passes to the one after `passes`: each term reuses the
// power and the odd divisor of the term before it. Power is FixedPoint or FactoredFraction,
// whose products and quotients have the operators' values and word counts.
template <class Power>
void WalkArcTan(ArcTanWalkState<Power>& state, const Power& square, std::uint32_t done,
                std::uint32_t passes) {
  const FixedPoint two(2);
  for (std::uint32_t i = done; i < passes; ++i) {
    const FixedPoint t = ValueOf(state.power / Power(state.divisor));
    if ((i & 1u) == 0) {
      state.sum += t;
    } else {
      state.sum -= t;
    }
    state.power = state.power * square;
    state.divisor += two;
    SeriesProgress(std::uint64_t{i} + 1, passes);
  }
}

template <class Power>
FixedPoint ArcTanSteps(const Power& x, const Power& square, std::uint32_t passes) {
  ArcTanWalkState<Power> state{FixedPoint(0), x, FixedPoint(1)};
  WalkArcTan(state, square, 0, passes);
  return state.sum;
}

}  // namespace quilix::detail

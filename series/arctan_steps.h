// The Gregory series' steps, shared by both engines. Internal.
#pragma once

#include <cstdint>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include "engine/progress.h"
#include "rational/factored.h"

namespace quilix::detail {

inline const FixedPoint& ValueOf(const FixedPoint& v) {
  return v;
}
inline const FixedPoint& ValueOf(const FactoredFraction& v) {
  return v.value();
}

// Each term reuses the power and the odd divisor of the term before it. Power is FixedPoint or
// FactoredFraction, whose products and quotients have the operators' values and word counts.
template <class Power>
FixedPoint ArcTanSteps(Power power, const Power& square, std::uint32_t passes) {
  FixedPoint sum(0);
  const FixedPoint two(2);
  FixedPoint k(1);
  for (std::uint32_t i = 0; i < passes; ++i) {
    const FixedPoint t = ValueOf(power / Power(k));
    if ((i & 1u) == 0) {
      sum += t;
    } else {
      sum -= t;
    }
    power = power * square;
    k += two;
    ReportProgress(std::uint64_t{i} + 1, passes);
  }
  return sum;
}

}  // namespace quilix::detail

#include "series/algorithms.h"

namespace quilix::detail::plain {

// Each term reuses the power and the odd divisor of the term before it.
FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes) {
  FixedPoint sum(0);
  const FixedPoint two(2);
  FixedPoint power = x;
  FixedPoint k(1);
  const FixedPoint square = x * x;
  for (std::uint32_t i = 0; i < passes; ++i) {
    const FixedPoint t = power / k;
    if ((i & 1u) == 0) {
      sum += t;
    } else {
      sum -= t;
    }
    power = power * square;
    k += two;
  }
  return sum;
}

}  // namespace quilix::detail::plain

/*
 * Sin and Cos ask for the current series algorithms at each call and forward to them, so neither
 * engine is fixed here.
 */
#include <quilix/series.h>
#include "series/algorithms.h"

namespace quilix {

FixedPoint FixedFactorial(std::int32_t m) {
  return FixedPoint(Factorial(m));
}

FixedPoint Sin(const FixedPoint& x, std::uint32_t passes) {
  return detail::CurrentSeriesAlgorithms().sin(x, passes);
}

FixedPoint Cos(const FixedPoint& x, std::uint32_t passes) {
  return detail::CurrentSeriesAlgorithms().cos(x, passes);
}

}  // namespace quilix

/*
 * Sums sine and cosine by Taylor series in the current engine's shared term loop.
 */
#include <quilix/series.h>
#include "series/algorithms.h"

namespace quilix {

FixedPoint FixedFactorial(std::int32_t m) {
  return FixedPoint(Factorial(m));
}

FixedPoint Sin(const FixedPoint& x, std::uint32_t passes) {
  return detail::CurrentSeriesAlgorithms().taylor_terms(FixedPoint(0), x, passes, -1, -1);
}

FixedPoint Cos(const FixedPoint& x, std::uint32_t passes) {
  // The leading 1 is the starting sum; the first pass adds -x^2/2.
  return detail::CurrentSeriesAlgorithms().taylor_terms(FixedPoint(1), x, passes, 0, 0);
}

}  // namespace quilix

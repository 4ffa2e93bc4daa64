#include <quilix/configuration.h>
#include <quilix/series.h>
#include "engine/progress.h"
#include "series/algorithms.h"

namespace quilix {

FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes) {
  return detail::CurrentSeriesAlgorithms().arctan(x, passes);
}

namespace detail {

FixedPoint Machin(const FixedPoint& a5, const FixedPoint& a239) {
  const FixedPoint c = MulPow2(a5, 2);
  const FixedPoint d = c - a239;
  return MulPow2(d, 2);
}

FixedPoint PiBySteps(std::uint32_t passes) {
  // Both series report in Pi's own passes: the person asked for `passes`, not twice as many.
  ProgressSpan progress(0, passes, 2);
  const FixedPoint a239 = ArcTan(FixedPoint(BigInt(1), BigInt(239)), passes);
  progress.Advance(passes);
  const FixedPoint a5 = ArcTan(FixedPoint(BigInt(1), BigInt(5)), passes);
  return Machin(a5, a239);
}

}  // namespace detail

// pi = 4 * (4 * arctan(1/5) - arctan(1/239)), the arctangent of 1/239 first.
FixedPoint Pi(std::int32_t passes) {
  // Read as unsigned, a negative count would run billions of passes.
  if (passes < 0) {
    detail::RaisePassCount("Pi", BigInt(passes), 0x7FFFFFFFu);
  }
  return detail::CurrentSeriesAlgorithms().pi(static_cast<std::uint32_t>(passes));
}

}  // namespace quilix

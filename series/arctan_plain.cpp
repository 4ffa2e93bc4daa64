/*
 * Runs the shared steps on bare FixedPoint values, squaring the argument once.
 */
#include "series/algorithms.h"
#include "series/arctan_steps.h"

namespace quilix::detail::plain {

FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes) {
  return ArcTanSteps(x, x * x, passes);
}

}  // namespace quilix::detail::plain

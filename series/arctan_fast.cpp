#include "rational/factored.h"
#include "series/algorithms.h"
#include "series/arctan_steps.h"

namespace quilix::detail::fast {

// The power and the quotient go through FactoredFraction, which knows the common factor of the
// argument, of its square and of every reduced power, and finds the GCD of their products and
// quotients from short cross GCDs instead of the long one of the operators.
FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes) {
  // A zero denominator has no common factor to find; the operators' steps take it as they come.
  if (x.denominator.IsZero()) {
    return ArcTanSteps(x, x * x, passes);
  }
  return ArcTanSteps(FactoredFraction::Found(x), FactoredFraction::Found(x * x), passes);
}

}  // namespace quilix::detail::fast

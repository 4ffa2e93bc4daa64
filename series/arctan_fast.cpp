#include "rational/factored.h"
#include "series/algorithms.h"

namespace quilix::detail::fast {

// The reference's steps, with the power and the quotient through FactoredFraction, which knows
// the common factor of the argument, of its square and of every reduced power, and finds the GCD
// of their products and quotients from short cross GCDs; the results are those of the operators.
FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes) {
  FixedPoint sum(0);
  const FixedPoint two(2);
  FactoredFraction power = FactoredFraction::Found(x);
  FixedPoint k(1);
  const FactoredFraction square = FactoredFraction::Found(x * x);
  for (std::uint32_t i = 0; i < passes; ++i) {
    const FixedPoint t = (power / FactoredFraction(k)).value();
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

}  // namespace quilix::detail::fast

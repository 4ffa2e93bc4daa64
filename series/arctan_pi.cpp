#include "series/series.h"

#include "rational/factored.h"

namespace quilix {

// Each term reuses the power and the odd divisor of the term before it. The power and the
// quotient go through FactoredFraction, which knows the common factor of the argument, of its
// square and of every reduced power, and finds the GCD of their products and quotients from
// short cross GCDs; the results are those of the operators.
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

// Machin: pi = 4 * (4 * arctan(1/5) - arctan(1/239)).
FixedPoint Pi(std::int32_t passes) {
  const auto terms = static_cast<std::uint32_t>(passes);
  const FixedPoint a239 = ArcTan(FixedPoint(BigInt(1), BigInt(239)), terms);
  const FixedPoint a5 = ArcTan(FixedPoint(BigInt(1), BigInt(5)), terms);
  const FixedPoint c = MulPow2(a5, 2);
  const FixedPoint d = c - a239;
  return MulPow2(d, 2);
}

}  // namespace quilix

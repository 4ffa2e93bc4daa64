#include "series/series.h"

namespace quilix {

FixedPoint FixedFactorial(std::int32_t m) {
  return FixedPoint(Factorial(m));
}

// Every term is built from scratch (factorial, power and sign by repeated single steps), never
// from the term before it.
FixedPoint Sin(const FixedPoint& x, std::uint32_t passes) {
  FixedPoint sum(0);
  const FixedPoint minusOne(-1);
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    const auto i = static_cast<std::int32_t>(pass + 1);
    const FixedPoint f = FixedFactorial(2 * i - 1);
    const FixedPoint p = Pow(x, 2 * i - 1);
    const FixedPoint s = Pow(minusOne, i - 1);
    const FixedPoint t = (s * p) / f;
    sum += t;
  }
  return sum;
}

FixedPoint Cos(const FixedPoint& x, std::uint32_t passes) {
  FixedPoint sum(1);
  const FixedPoint minusOne(-1);
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    const auto i = static_cast<std::int32_t>(pass + 1);
    const FixedPoint f = FixedFactorial(2 * i);
    const FixedPoint p = Pow(x, 2 * i);
    const FixedPoint s = Pow(minusOne, i);
    const FixedPoint t = (s * p) / f;
    sum += t;
  }
  return sum;
}

}  // namespace quilix

#include "engine/configuration.h"
#include "series/series.h"

namespace quilix {
namespace {

// The sum of `passes` terms (-1)^(i + sign_shift) x^(2i + offset) / (2i + offset)!, i from 1,
// added to `sum`.
//
// The reference builds every term from scratch: the factorial by single multiplications from 1,
// the power and the sign by Pow, that is single multiplications from 1/1, each with its own
// reduction. Each step's result depends only on the step before it (value and word counts; a
// product never extends its operands), so the k-th step is the same whether the loop started
// afresh or carried on from the previous term. The fast engine therefore carries the running
// factorial, power and sign from term to term, which gives identical fractions and word counts
// with a constant number of operations per term.
FixedPoint SumTerms(FixedPoint sum, const FixedPoint& x, std::uint32_t passes, std::int64_t offset,
                    std::int64_t sign_shift) {
  const FixedPoint minusOne(-1);
  const bool carry = CurrentEngine() == Engine::kFast;
  BigInt factorial(1);
  std::int64_t factorial_of = 1;
  FixedPoint power(1);
  std::int64_t power_of = 0;
  FixedPoint sign(1);
  std::int64_t sign_of = 0;
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    const std::int64_t i = std::int64_t{pass} + 1;
    const std::int64_t m = 2 * i + offset;
    const std::int64_t k = i + sign_shift;
    FixedPoint f(0);
    FixedPoint p(0);
    FixedPoint s(0);
    if (carry) {
      while (factorial_of < m) {
        ++factorial_of;
        factorial *= static_cast<std::int32_t>(factorial_of);
      }
      for (; power_of < m; ++power_of) {
        power *= x;
      }
      for (; sign_of < k; ++sign_of) {
        sign *= minusOne;
      }
      f = FixedPoint(factorial);
      p = power;
      s = sign;
    } else {
      f = FixedFactorial(static_cast<std::int32_t>(m));
      p = Pow(x, static_cast<std::int32_t>(m));
      s = Pow(minusOne, static_cast<std::int32_t>(k));
    }
    const FixedPoint t = (s * p) / f;
    sum += t;
  }
  return sum;
}

}  // namespace

FixedPoint FixedFactorial(std::int32_t m) {
  return FixedPoint(Factorial(m));
}

FixedPoint Sin(const FixedPoint& x, std::uint32_t passes) {
  return SumTerms(FixedPoint(0), x, passes, -1, -1);
}

FixedPoint Cos(const FixedPoint& x, std::uint32_t passes) {
  return SumTerms(FixedPoint(1), x, passes, 0, 0);
}

}  // namespace quilix

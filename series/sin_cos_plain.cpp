#include <quilix/configuration.h>
#include <quilix/series.h>
#include "engine/progress.h"
#include "series/algorithms.h"

namespace quilix::detail::plain {

// Every term from scratch: the factorial by single multiplications from 1, the power and the sign
// by Pow, that is single multiplications from 1/1, each with its own reduction.
FixedPoint TaylorTerms(FixedPoint sum, const FixedPoint& x, std::uint32_t passes,
                       std::int64_t offset, std::int64_t sign_shift) {
  const FixedPoint minusOne(-1);
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    const std::int64_t i = std::int64_t{pass} + 1;
    const FixedPoint f = FixedFactorial(static_cast<std::int32_t>(2 * i + offset));
    const FixedPoint p = Pow(x, static_cast<std::int32_t>(2 * i + offset));
    const FixedPoint s = Pow(minusOne, static_cast<std::int32_t>(i + sign_shift));
    const FixedPoint t = (s * p) / f;
    sum += t;
    ReportProgress(pass + 1, passes);
  }
  return sum;
}

}  // namespace quilix::detail::plain

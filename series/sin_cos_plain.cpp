#include <quilix/configuration.h>
#include <quilix/series.h>
#include "engine/progress.h"
#include "series/algorithms.h"
#include "series/rising_progress.h"

namespace quilix::detail::plain {
namespace {

// Every term from scratch: the factorial by single multiplications from 1, the power and the sign
// by Pow, that is single multiplications from 1/1, each with its own reduction.
FixedPoint TaylorTerms(Taylor f, FixedPoint sum, const FixedPoint& x, std::uint32_t passes) {
  const FixedPoint minusOne(-1);
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    const std::int64_t i = std::int64_t{pass} + 1;
    const auto m = static_cast<std::int32_t>(2 * i + Offset(f));
    const FixedPoint factorial = FixedFactorial(m);
    const FixedPoint p = Pow(x, m);
    const FixedPoint s = Pow(minusOne, static_cast<std::int32_t>(i + SignShift(f)));
    const FixedPoint t = (s * p) / factorial;
    sum += t;
    SeriesProgress(pass + 1, passes);
  }
  return sum;
}

}  // namespace

FixedPoint Sin(const FixedPoint& x, std::uint32_t passes) {
  return TaylorTerms(Taylor::kSine, FixedPoint(0), x, passes);
}

FixedPoint Cos(const FixedPoint& x, std::uint32_t passes) {
  return TaylorTerms(Taylor::kCosine, FixedPoint(1), x, passes);
}

}  // namespace quilix::detail::plain

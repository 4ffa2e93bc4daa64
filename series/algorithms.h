// The engine-dependent steps of the series, one table per engine: the reference builds every
// term from scratch, the fast engine carries what one term shares with the next and, unless the
// configuration asks for every pass, starts long series from their exact partial sums. All give
// the same fractions with the same word counts. Internal.
#pragma once

#include <cstdint>

#include <quilix/fixed_point.h>

namespace quilix::detail {

struct SeriesAlgorithms {
  // `sum` plus the `passes` terms (-1)^(i + sign_shift) x^(2i + offset) / (2i + offset)!, i from
  // 1: the Taylor series of sine (offset and sign_shift -1) and cosine (both 0).
  FixedPoint (*taylor_terms)(FixedPoint sum, const FixedPoint& x, std::uint32_t passes,
                             std::int64_t offset, std::int64_t sign_shift);
  // The Gregory series of arctan(x), `passes` terms.
  FixedPoint (*arctan)(const FixedPoint& x, std::uint32_t passes);
};

const SeriesAlgorithms& CurrentSeriesAlgorithms() noexcept;

namespace plain {
FixedPoint TaylorTerms(FixedPoint sum, const FixedPoint& x, std::uint32_t passes,
                       std::int64_t offset, std::int64_t sign_shift);
FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes);
}  // namespace plain

namespace fast {
// Every pass, as the reference walks them.
FixedPoint TaylorTerms(FixedPoint sum, const FixedPoint& x, std::uint32_t passes,
                       std::int64_t offset, std::int64_t sign_shift);
FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes);
// The same results from the exact partial sum and the last pass, where that is safe; otherwise
// the passes above.
FixedPoint TaylorTermsDirect(FixedPoint sum, const FixedPoint& x, std::uint32_t passes,
                             std::int64_t offset, std::int64_t sign_shift);
FixedPoint ArcTanDirect(const FixedPoint& x, std::uint32_t passes);
}  // namespace fast

}  // namespace quilix::detail

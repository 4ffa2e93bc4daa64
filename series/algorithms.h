// The engine-dependent steps of the series, one table per engine, one entry per function: the
// reference builds every term from scratch, the fast engine carries what one term shares with
// the next and, unless the configuration asks for every pass, starts long series from their
// exact partial sums. All give the same fractions with the same word counts. Internal.
#pragma once

#include <cstdint>

#include <quilix/fixed_point.h>

namespace quilix::detail {

struct SeriesAlgorithms {
  FixedPoint (*sin)(const FixedPoint& x, std::uint32_t passes);
  FixedPoint (*cos)(const FixedPoint& x, std::uint32_t passes);
  FixedPoint (*arctan)(const FixedPoint& x, std::uint32_t passes);
  FixedPoint (*pi)(std::uint32_t passes);
};

const SeriesAlgorithms& CurrentSeriesAlgorithms() noexcept;

// The Taylor series of the sine and the cosine: term i, from 1, is
// (-1)^(i + sign_shift) x^m / m! with m = 2i + offset.
enum class Taylor { kSine, kCosine };
constexpr std::int64_t Offset(Taylor f) {
  return f == Taylor::kSine ? -1 : 0;
}
constexpr std::int64_t SignShift(Taylor f) {
  return f == Taylor::kSine ? -1 : 0;
}

// Machin's combination 4 (4 a5 - a239) of the arctangents of 1/5 and 1/239, by the operators.
FixedPoint Machin(const FixedPoint& a5, const FixedPoint& a239);
// Both arctangents by the engine's arctan, 1/239 first, progress counted over both, and
// Machin's combination.
FixedPoint PiBySteps(std::uint32_t passes);

namespace plain {
FixedPoint Sin(const FixedPoint& x, std::uint32_t passes);
FixedPoint Cos(const FixedPoint& x, std::uint32_t passes);
FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes);
}  // namespace plain

namespace fast {
// Every pass, as the reference walks them.
FixedPoint Sin(const FixedPoint& x, std::uint32_t passes);
FixedPoint Cos(const FixedPoint& x, std::uint32_t passes);
FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes);
// The same results from exact partial sums and the passes after the last one that provably
// reduces, where that is safe; otherwise the passes above.
FixedPoint SinDirect(const FixedPoint& x, std::uint32_t passes);
FixedPoint CosDirect(const FixedPoint& x, std::uint32_t passes);
FixedPoint ArcTanDirect(const FixedPoint& x, std::uint32_t passes);
FixedPoint PiDirect(std::uint32_t passes);
}  // namespace fast

}  // namespace quilix::detail

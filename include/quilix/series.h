// The four series evaluators of the demonstrator, in exact fraction arithmetic.
#pragma once

#include <cstdint>

#include <quilix/fixed_point.h>

namespace quilix {

FixedPoint FixedFactorial(std::int32_t m);
// Partial sums of the Taylor series at zero: `passes` terms after the constant.
FixedPoint Sin(const FixedPoint& x, std::uint32_t passes);
FixedPoint Cos(const FixedPoint& x, std::uint32_t passes);
// Gregory series, `passes` terms.
FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes);
// Machin's formula, both arctangents to `passes` terms.
FixedPoint Pi(std::int32_t passes);

}  // namespace quilix

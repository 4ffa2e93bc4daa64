/// \file
/// The four series evaluators of the demonstrator, in exact fraction arithmetic. Each follows
/// the configuration of its thread (<quilix/configuration.h>): the engine, the reduction
/// threshold, the cancellation token (ECancelled) and the progress callback. Both engines give
/// the same fraction, word counts and text.
#pragma once

#include <cstdint>

#include <quilix/export.h>
#include <quilix/fixed_point.h>

namespace quilix {

/// Returns m!/1, not reduced (1/1 for m below 2).
QUILIX_API FixedPoint FixedFactorial(std::int32_t m);
/// Returns the partial sum of the sine's Taylor series at zero: the sum over i = 1 .. `passes`
/// of (-1)^(i-1) x^(2i-1) / (2i-1)!; 0/1 for no passes.
QUILIX_API FixedPoint Sin(const FixedPoint& x, std::uint32_t passes);
/// Returns the partial sum of the cosine's Taylor series at zero: 1 plus the sum over
/// i = 1 .. `passes` of (-1)^i x^(2i) / (2i)!.
QUILIX_API FixedPoint Cos(const FixedPoint& x, std::uint32_t passes);
/// Returns the partial sum of the Gregory series: the sum over i = 1 .. `passes` of
/// (-1)^(i-1) x^(2i-1) / (2i-1).
QUILIX_API FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes);
/// Returns Machin's formula 16 ArcTan(1/5) - 4 ArcTan(1/239), both arctangents to `passes`
/// terms. Progress is reported as one run of twice the passes.
QUILIX_API FixedPoint Pi(std::int32_t passes);

}  // namespace quilix

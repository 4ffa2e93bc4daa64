// Exact partial sums of the series in lowest terms, by binary splitting. Internal.
#pragma once

#include <cstdint>

#include <quilix/fixed_point.h>
#include "series/algorithms.h"

namespace quilix::detail {

// The first `passes` passes of f's series at a / b (b > 0), as a fraction in lowest terms with a
// positive denominator, each part in the fewest words that hold its magnitude with a clear top
// bit. The splitting reports its passes out of `total`, unless that is 0.
FixedPoint LowestTaylorSum(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t passes,
                           std::uint64_t total);
FixedPoint LowestArcTanSum(const BigInt& a, const BigInt& b, std::uint64_t passes,
                           std::uint64_t total);

// v in the fewest words that hold its magnitude with a clear top bit, as a division by a
// divisor above one leaves its quotient.
BigInt InMagnitudeWords(const BigInt& v);
// n / d in lowest terms, as Simplify leaves a fraction it divides by a GCD above one.
FixedPoint InLowestTerms(const BigInt& n, const BigInt& d);

}  // namespace quilix::detail

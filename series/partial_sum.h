// Exact partial sums of the series in lowest terms, by binary splitting. Internal.
#pragma once

#include <cstdint>

#include <quilix/fixed_point.h>
#include "series/algorithms.h"
#include "series/known_gcd.h"

namespace quilix::detail {

// How the splitting's fraction comes to lowest terms: from the known primes of its denominator
// (series/sum_denominators.h), or by the general GCD of its two parts, which the tests hold the
// first to.
enum class Reduction { kKnownPrimes, kGeneralGcd };

// The first `passes` passes of f's series at a / b in lowest terms (b > 0), as a fraction in
// lowest terms with a positive denominator, each part in the fewest words that hold its
// magnitude with a clear top bit. The splitting reports its passes out of `total`, unless that
// is 0.
FixedPoint LowestTaylorSum(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t passes,
                           std::uint64_t total, Reduction how = Reduction::kKnownPrimes);
// The arctangent's also gives its denominator's factors, when `factors` is not null and the
// reduction is kKnownPrimes (and leaves them alone otherwise).
FixedPoint LowestArcTanSum(const BigInt& a, const BigInt& b, std::uint64_t passes,
                           std::uint64_t total, Reduction how = Reduction::kKnownPrimes,
                           Factored* factors = nullptr);

// The walk's result for a zero argument 0 / d of the sine (f kSine) or the arctangent: no term
// adds anything and none reduces, so the sum is a zero numerator over the product of the terms'
// denominators, d^m m! for the sine's term of degree m and d^q q for the arctangent's of
// degree q. Each product of the walk has the fewest words of its value, which only grows; the
// zero numerator keeps the words of the terms' zero numerators: one for the sine, whose power
// is 0 as the product by a zero right operand, and the argument's own count for the
// arctangent, whose power starts as the argument.
FixedPoint ZeroArgumentSum(bool sine, const FixedPoint& x, std::uint64_t passes);

// v in the fewest words that hold its magnitude with a clear top bit, as a division by a
// divisor above one leaves its quotient.
BigInt InMagnitudeWords(const BigInt& v);
// n / d in lowest terms, as Simplify leaves a fraction it divides by a GCD above one.
FixedPoint InLowestTerms(const BigInt& n, const BigInt& d);

}  // namespace quilix::detail

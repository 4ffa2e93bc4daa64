// The denominators that the binary splitting of series/partial_sum.cpp gives the series' sums,
// as products of known primes, with what the series tell of their common factor with the
// numerator (series/known_gcd.h). Internal.
//
// With x = a / b in lowest terms, b > 0, a nonzero, V the exact sum and N / D the splitting's
// fraction of it, v_p(gcd(N, D)) = e(p) - max(0, -v_p(V)) for each prime p of D, e(p) = v_p(D):
// the lowest denominator keeps p^max(0, -v_p(V)). So a lower bound L on the valuations of the
// sum's terms, v_p(V) >= min over the terms >= -L, bounds v_p(gcd) from below by e(p) - L, and
// when a single term has the least valuation, v_p(V) is that valuation and v_p(gcd) is known.
//
// Arctangent, n terms t_i = (-1)^i a^q / (b^q q), q = 2i + 1 <= 2n - 1, and
// D = b^(2n + 1) (2n - 1)!!, whose primes are those of b and the odd primes up to 2n - 1.
// - A prime of a divides no denominator of a term: v_p(t_i) = q v_p(a) - v_p(q) > 0, since
//   p^v_p(q) <= q < p^q. So v_p(V) > 0 and v_p(gcd) = e(p).
// - A prime of b has v_p(t_i) = -(q v + v_p(q)), v = v_p(b); its weight q v + v_p(q) exceeds that
//   of the last term only for q within 64 / v of 2n - 1, which are all looked at.
// - Any other prime has v_p(t_i) = -v_p(q) >= -K, K = floor(log_p(2n - 1)), reached by the odd
//   multiples of p^K only: a single one when 2n - 1 < 3 p^K.
// - The part C of b made of primes above 2n - 1 divides no q: the last term alone has the least
//   valuation at each of its primes, so the lowest denominator keeps C^(2n - 1), and the
//   gcd C^2.
//
// Sine and cosine, terms t_m = +-a^m / (b^m m!) for m = 1, 3, .., 2n - 1 (sine, n terms) or
// m = 0, 2, .., 2n - 2 (cosine, n terms, the constant first), and D = b^(2n + 1) (2n + 1)! or
// b^(2n) (2n)!: F! times b^F, F the degree after the last.
// - A prime of b has v_p(t_m) = -m v_p(b) - v_p(m!), falling with m: the last term's, M, alone
//   has the least.
// - A prime of a has v_p(t_m) = m v_p(a) - v_p(m!) > 0 for m >= 1 (v_p(m!) < m), and the
//   cosine's constant is 1, so v_p(V) >= 0. (A zero argument's cosine is 1 alike.)
// - Any other prime has v_p(t_m) = -v_p(m!) >= -v_p(M!), reached by the last term alone when it
//   is the only term or p divides (M - 1) M.
// - The primes of b above F: the last term alone has their least valuation, so C^M stays and
//   the gcd takes C^(F - M) = C^2.
#pragma once

#include <cstdint>

#include <quilix/bigint.h>
#include "series/algorithms.h"
#include "series/known_gcd.h"

namespace quilix::detail {

// D for n >= 1 terms of the arctangent's splitting at a / b.
KnownDenominator ArcTanSumDenominator(const BigInt& a, const BigInt& b, std::uint64_t n);
// D for n >= 1 terms of the sine's or the cosine's splitting at a / b.
KnownDenominator TaylorSumDenominator(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t n);

}  // namespace quilix::detail

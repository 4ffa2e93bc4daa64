// The size of the denominator of every partial sum in lowest terms, pass by pass, without
// building the sums: from the p-adic valuation of each sum at every prime its terms divide by.
// Internal.
//
// With V in lowest terms A / B, log2 B is the sum over primes p of max(0, -v_p(V)) log2 p. Only
// the primes of the terms' denominators can divide B, and for each of them a few p-adic digits
// of V decide its valuation; they are kept modulo a power of p that fits a machine word.
//
// Arctangent, x = a / b in lowest terms, terms t_i = (-1)^i a^q / (b^q q) with q = 2i + 1.
// - A prime of a never divides B: v_p(t_i) >= q - v_p(q) > 0.
// - A prime p <= 2N of neither a nor b has v_p(t_i) = -v_p(q). With K the largest v_p(q) so far,
//   X = V p^K is a p-adic integer, and only terms with p | q move it modulo p^K, each by
//   p^(K - v_p(q)) times its unit; so X mod p^K, with p^K <= 2N, is exact, and
//   v_p(B) = K - v_p(X) when X is not 0 mod p^K, else 0.
// - A prime p of b has v_p(t_i) = -(q v_p(b) + v_p(q)) = -w_i; with E the largest w so far,
//   X = V p^E is kept modulo p^M, M fixed; v_p(B) = E - v_p(X) when X is not 0 mod p^M (or
//   E < M), and otherwise it is not known.
// - The part of b made of primes above 2N has no valuation from q, so every such prime's power
//   in B is that of the last term: the part to the power q.
//
// Sine and cosine, terms t_i = +-a^m / (b^m m!). With P = V b^m m!, an integer,
// P advances as P' = P b^2 (m - 1) m + s a^m when m grows by two. For a prime p of neither a nor
// b, v_p(B) = max(0, v_p(m!) - v_p(P)); P is kept modulo p^M from the first term with m >= p,
// which is exact modulo p^v_p(m!) since every earlier term enters P times a multiple of
// m! / m'! with v_p(m'!) = 0. A prime p of b has the lowest valuation at the last term alone,
// -m v_p(b) - v_p(m!), which its power in B is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <quilix/bigint.h>
#include "series/algorithms.h"
#include "series/log2_bound.h"

namespace quilix::detail {

class LowestDenominators {
 public:
  virtual ~LowestDenominators() = default;
  // Takes in the next term.
  virtual void Advance() = 0;
  // log2 of the denominator of the sum so far in lowest terms, when every valuation is known.
  virtual std::optional<Log2Bound> Log2() const = 0;
};

// For the first `passes` passes of the series at a / b in lowest terms, a nonzero.
std::unique_ptr<LowestDenominators> ArcTanDenominators(const BigInt& a, const BigInt& b,
                                                       std::uint64_t passes);
std::unique_ptr<LowestDenominators> TaylorDenominators(Taylor f, const BigInt& a, const BigInt& b,
                                                       std::uint64_t passes);

}  // namespace quilix::detail

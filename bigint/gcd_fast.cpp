// GCD by the fast kernels, sized as the subtractive algorithm sizes it.
//
// Size rule. Let N be the larger of AbsSize(a) and AbsSize(b); every pass of the reference
// matches A and B, so the result has at least N words. A pass on (L, S), L > S, doubles
// T = S while L - 2T >= S, so it ends at T = S * 2^j with j the smallest count for which
// S * 2^(j+1) > L - S, and the failing trial S * 2^(j+1) is matched against L (and the
// difference against S). Every successful trial is at most L - S < 2^(32N-1) and fits in N
// words; the failing one is below 2(L - S) < 2^(32N) and fits in N + 1. So the result has N
// words, or N + 1 once some failing trial has 32N bits or more, which needs L >= 2^(32N-2).
// Values only decrease, and over any two passes the larger falls to at most three quarters, so
// only the first few passes can grow anything: they are replayed one step each (j from the bit
// lengths and at most one comparison) while the larger value is at least 2^(32N-2), and the
// kernel GCD finishes from the reduced pair, which has the same GCD. A zero a returns Abs(a)
// before any matching.
#include <algorithm>
#include <compare>
#include <cstring>

#include <quilix/errors.h>
#include "bigint/algorithms.h"
#include "bigint/bits.h"
#include "bigint/kernel/kernel.h"
#include "bigint/long_shift.h"
#include "bigint/magnitude.h"

namespace quilix::detail::fast {

// The comparisons read values, not stored sizes (the count comes from the rule above), so they
// go through <=> and leave the operands' words as they are.
BigInt Gcd(const BigInt& a, const BigInt& b) {
  if (b.IsZero()) {
    throw EDivByZero("BigInt::NodNok");
  }
  if (a.IsZero()) {
    return Abs(a);
  }
  const std::uint32_t n = std::max(AbsSize(a), AbsSize(b));
  BigInt big_a = Abs(a);
  BigInt big_b = Abs(b);
  const std::uint64_t growth_bits = 32 * std::uint64_t{n};
  bool grown = false;
  while (!grown) {
    const std::strong_ordering c = big_a <=> big_b;
    if (std::is_eq(c)) {
      break;
    }
    BigInt& larger = std::is_gt(c) ? big_a : big_b;
    const BigInt& smaller = std::is_gt(c) ? big_b : big_a;
    if (BitLength(larger) + 1 < growth_bits) {
      break;  // below 2^(32N-2): no later trial can need another word
    }
    const BigInt gap = larger - smaller;
    const std::uint64_t gap_bits = BitLength(gap);
    const std::uint64_t small_bits = BitLength(smaller);
    std::uint64_t j = gap_bits > small_bits + 1 ? gap_bits - small_bits - 1 : 0;
    if (small_bits + j + 1 == gap_bits && std::is_lteq(ShiftedLeft(smaller, j + 1) <=> gap)) {
      ++j;
    }
    if (small_bits + j + 1 >= growth_bits) {
      grown = true;
    }
    larger -= ShiftedLeft(smaller, j);
  }
  const std::uint32_t count = grown ? n + 1 : n;
  const Magnitude x(big_a);
  const Magnitude y(big_b);
  if (big_a == big_b) {
    return FromMagnitude(x.data(), x.size(), count, false);
  }
  ScratchWords g(std::min(x.size(), y.size()));
  const std::size_t gn = kernel::Gcd(g.data(), x.data(), x.size(), y.data(), y.size());
  return FromMagnitude(g.data(), gn, count, false);
}

}  // namespace quilix::detail::fast

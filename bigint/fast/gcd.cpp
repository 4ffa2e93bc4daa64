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
#include <cstring>

#include <quilix/errors.h>
#include "bigint/access.h"
#include "bigint/bits.h"
#include "bigint/blocks.h"
#include "bigint/fast/fast.h"
#include "bigint/fast/magnitude.h"
#include "bigint/kernel/kernel.h"
#include "bigint/long_shift.h"

namespace quilix::fast {

using detail::BigIntAccess;
BigInt Gcd(const BigInt& a, const BigInt& b) {
  if (b.IsZero()) {
    throw EDivByZero("BigInt::NodNok");
  }
  if (a.IsZero()) {
    return Abs(a);
  }
  const std::uint32_t n = std::max(detail::AbsSize(a), detail::AbsSize(b));
  BigInt big_a = Abs(a);
  BigInt big_b = Abs(b);
  const std::uint64_t growth_bits = 32 * std::uint64_t{n};
  bool grown = false;
  while (!grown) {
    BigInt::MatchSizes(big_a, big_b);
    const std::int32_t c = blocks::Compare(BigIntAccess::Block(big_a), BigIntAccess::Block(big_b));
    if (c == 0) {
      break;
    }
    BigInt& larger = c > 0 ? big_a : big_b;
    const BigInt& smaller = c > 0 ? big_b : big_a;
    if (detail::BitLength(larger) + 1 < growth_bits) {
      break;  // below 2^(32N-2): no later trial can need another word
    }
    const BigInt gap = larger - smaller;
    const std::uint64_t gap_bits = detail::BitLength(gap);
    const std::uint64_t small_bits = detail::BitLength(smaller);
    std::uint64_t j = gap_bits > small_bits + 1 ? gap_bits - small_bits - 1 : 0;
    if (small_bits + j + 1 == gap_bits && ShiftedLeft(smaller, j + 1) <= gap) {
      ++j;
    }
    if (small_bits + j + 1 >= growth_bits) {
      grown = true;
    }
    larger -= ShiftedLeft(smaller, j);
  }
  const std::uint32_t count = grown ? n + 1 : n;
  const detail::Magnitude x(big_a);
  const detail::Magnitude y(big_b);
  if (blocks::Compare(BigIntAccess::Block(big_a), BigIntAccess::Block(big_b)) == 0) {
    return detail::FromMagnitude(x.data(), x.size(), count, false);
  }
  ScratchWords g(std::min(x.size(), y.size()));
  const std::size_t gn = kernel::Gcd(g.data(), x.data(), x.size(), y.data(), y.size());
  return detail::FromMagnitude(g.data(), gn, count, false);
}

}  // namespace quilix::fast

#include "rational/algorithms.h"
#include "rational/reduction.h"

namespace quilix::detail::fast {

// For every prime with exponents x, y and z in the numerator n, d1 and d2,
// min(x, y + z) = min(x, y) + min(x - min(x, y), z), so gcd(n, d1 d2) = g1 * g2 with
// g1 = gcd(n, d1) and g2 = gcd(n / g1, d2). That is the same divisor from two GCDs on numbers
// about half as long, which is most of the work of a reduction. Dividing exactly by g1 and then
// by g2 leaves each part with the word count of one division by g1 * g2: the fewest words of the
// quotient when the divisor exceeds one, the part's own Abs count when g1 and g2 are both one.
void ReduceOver(FixedPoint& r, const BigInt& d1, const BigInt& d2) {
  if (!NeedsReduction(r)) {
    return;
  }
  const BigInt g1 = BigInt::NodNok(r.numerator, d1, nullptr);
  const BigInt n1 = BigInt::DivExact(r.numerator, g1);
  const BigInt g2 = BigInt::NodNok(n1, d2, nullptr);
  r.numerator = BigInt::DivExact(n1, g2);
  r.denominator = BigInt::DivExact(BigInt::DivExact(r.denominator, g1), g2);
}

}  // namespace quilix::detail::fast

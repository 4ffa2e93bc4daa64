/*
 * Divides both parts by their GCD whatever the reduction threshold, then moves the sign to the
 * numerator: 6/-4 becomes -3/2.
 */
#include <utility>

#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include "bigint/bits.h"

namespace quilix {

FixedPoint LowestTerms(const FixedPoint& x) {
  if (x.denominator.IsZero()) {
    throw EDivByZero("FixedPoint::LowestTerms");
  }
  // Returns before the GCD, so 0/-7 gives 0/1 with no sign to move.
  if (x.numerator.IsZero()) {
    return FixedPoint(0);
  }
  const BigInt g = BigInt::NodNok(x.numerator, x.denominator, nullptr);
  BigInt n = BigInt::DivExact(x.numerator, g);
  BigInt d = BigInt::DivExact(x.denominator, g);
  if (d.IsNegative()) {
    n = -n;
    d = -d;
  }
  n.MakeUnique();
  d.MakeUnique();
  detail::ToFewestWords(n);
  detail::ToFewestWords(d);
  return FixedPoint(std::move(n), std::move(d));
}

}  // namespace quilix

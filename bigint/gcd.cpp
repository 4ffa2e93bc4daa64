/*
 * Forwards to the current algorithm set, using the variant that also yields the LCM when lcm is
 * non-null.
 */
#include <quilix/bigint.h>
#include "bigint/algorithms.h"

namespace quilix {

BigInt BigInt::NodNok(const BigInt& a, const BigInt& b, BigInt* lcm) {
  const detail::IntegerAlgorithms& algorithms = detail::CurrentIntegerAlgorithms();
  return lcm != nullptr ? algorithms.gcd_lcm(a, b, lcm) : algorithms.gcd(a, b);
}

}  // namespace quilix

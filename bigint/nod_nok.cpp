/*
 * Forwards BigInt::NodNok to plain::NodNok, handing over the lcm pointer unchecked, null included.
 */
#include "bigint/bigint.h"
#include "bigint/plain.h"

namespace quilix {

BigInt BigInt::NodNok(const BigInt& a, const BigInt& b, BigInt* lcm) {
  return plain::NodNok(a, b, lcm);
}

}  // namespace quilix

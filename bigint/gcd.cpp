#include <quilix/bigint.h>
#include "bigint/algorithms.h"
#include "bigint/plain/plain.h"

namespace quilix {

// With an LCM destination the reference algorithm runs in either engine: it carries the LCM
// through the same steps, and nothing in the system asks for it.
BigInt BigInt::NodNok(const BigInt& a, const BigInt& b, BigInt* lcm) {
  if (lcm != nullptr) {
    return plain::NodNok(a, b, lcm);
  }
  return detail::CurrentIntegerAlgorithms().gcd(a, b);
}

}  // namespace quilix

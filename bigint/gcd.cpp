#include "bigint/bigint.h"
#include "bigint/fast/fast.h"
#include "bigint/plain/plain.h"
#include "engine/configuration.h"

namespace quilix {

// With an LCM destination the reference algorithm runs in either engine: it carries the LCM
// through the same steps, and nothing in the system asks for it.
BigInt BigInt::NodNok(const BigInt& a, const BigInt& b, BigInt* lcm) {
  if (lcm == nullptr && CurrentEngine() == Engine::kFast) {
    return fast::NodNok(a, b);
  }
  return plain::NodNok(a, b, lcm);
}

}  // namespace quilix

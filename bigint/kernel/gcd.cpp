// Picks the GCD algorithm by the length of the smaller operand: Lehmer's double-digit steps
// below the threshold, the subquadratic half-GCD above it.
#include <algorithm>

#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"

namespace quilix::kernel {

std::size_t Gcd(Word* g, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  if (std::min(Normalized(a, an), Normalized(b, bn)) < kGcdHalfThreshold) {
    return GcdLehmer(g, a, an, b, bn);
  }
  return GcdHalf(g, a, an, b, bn);
}

}  // namespace quilix::kernel

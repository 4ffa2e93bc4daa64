// The reduction of Lehmer's GCD and the half-GCD's base case applied to the whole numbers:
// (alpha, beta) = (u11 a - u01 b, u00 b - u10 a), the larger share of their time.
//
// Two passes of the row kernels for each result, which run at a few cycles a limb. A fused loop
// does no better: in C the compiler spills its three carry chains, and in assembly (both results
// as sums of two products modulo B^n, one carry flag each) the instructions per limb outnumber
// the four passes' and it ran 20% slower.
#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/limb_ops.h"

namespace quilix::kernel {

void ApplyInverseLimbs(Word* alpha, const Word* a, Word* b, std::size_t n,
                       const Cofactors& m) noexcept {
  // The carry out of each product and the borrow of its subtraction cancel, since the result
  // fits.
  Mul1(alpha, a, n, m.u11);
  SubMul1(alpha, b, n, m.u01);
  Mul1(b, b, n, m.u00);
  SubMul1(b, a, n, m.u10);
}

}  // namespace quilix::kernel

// The reduction of Lehmer's GCD and the half-GCD's base case applied to the whole numbers:
// (alpha, beta) = (u11 a - u01 b, u00 b - u10 a), the larger share of their time.
//
// Two passes of the row kernels for each result, which run at a few cycles a limb. A fused loop
// does no better: in C the compiler spills its three carry chains, and in assembly (both results
// as sums of two products modulo B^n, one carry flag each) the instructions per limb outnumber
// the four passes' and it ran 20% slower. Nor do loops that carry a signed limb in a register
// instead of flags, the difference of the two products per limb plus that carry: both results in
// one loop took 4.9 ns a limb, one loop per result 3.4, against 2.85 for the four passes (at 509
// limbs).
#include "bigint/kernel/arch.h"
#include "bigint/kernel/contracts.h"
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/limb_ops.h"
#include "platform/check.h"

namespace quilix::kernel {

void ApplyInverseLimbs(Word* alpha, const Word* a, Word* b, std::size_t n,
                       const Cofactors& m) noexcept {
  QUILIX_CHECK(contracts::Disjoint(alpha, 2 * n, a, 2 * n) &&
               contracts::Disjoint(alpha, 2 * n, b, 2 * n));
  // The rows chosen once rather than by each of the four calls, a few percent at the lengths of
  // a small GCD (GcdManyLongVsGmp 1.39 to 1.41 against 1.45 to 1.47 at 16 words, 0.96 to 0.99
  // against 1.01 to 1.02 at 64).
  auto mul = Mul1Portable;
  auto sub_mul = SubMul1Portable;
#if defined(QUILIX_KERNEL_X86_64)
  if (n >= 4 && UseAdx()) {
    mul = Mul1Adx;
    sub_mul = SubMul1Adx;
  }
#endif
  // The carry out of each product and the borrow of its subtraction cancel, since the result
  // fits; they differ when the cofactors are not a reduction of (a, b).
  const Limb alpha_carry = mul(alpha, a, n, m.u11);
  const Limb alpha_borrow = sub_mul(alpha, b, n, m.u01);
  QUILIX_CHECK(alpha_carry == alpha_borrow);
  const Limb beta_carry = mul(b, b, n, m.u00);
  const Limb beta_borrow = sub_mul(b, a, n, m.u10);
  QUILIX_CHECK(beta_carry == beta_borrow);
}

}  // namespace quilix::kernel

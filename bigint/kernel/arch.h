// The kernels' architecture files. CMake builds x86_64/ and defines QUILIX_KERNEL_X86_64 for
// x86-64 targets with GCC or Clang unless QUILIX_PORTABLE_ONLY is set; every other build runs the
// portable loops of limb_ops.h and the portable 128-bit arithmetic of wide.h alone.
#pragma once

#include <cstddef>

#include "bigint/kernel/limb.h"

namespace quilix::kernel {

#if defined(QUILIX_KERNEL_X86_64)
// The rows of limb_ops.h over n limbs with mulx, adcx and adox; the processor must have them.
Limb Mul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept;
Limb AddMul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept;
Limb SubMul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept;
// Rows 0 .. rows - 1 of a product in one block: z[j .. j + n) += x * y[j], z[j + n] = the carry.
void AddMulRowsAdx(Word* z, const Word* x, std::size_t n, const Word* y, std::size_t rows) noexcept;
// z[0 .. 2n) = x^2 for n >= 1 limbs, the triangle of products and the diagonal in one block.
void SqrAdx(Word* z, const Word* x, std::size_t n) noexcept;
// DivExactSchoolbookLimbs (div_internal.h) in one block, with binv the inverse of b's low limb.
void DivExactRowsAdx(Word* q, Word* a, std::size_t qn, const Word* b, std::size_t bn,
                     Limb binv) noexcept;
// DivExactByFactor (mul_internal.h) over n limbs, with m = (2^64 - 1) / d.
Limb DivExactByFactorAdx(Word* z, const Word* x, std::size_t n, Limb m) noexcept;
// (hi, lo) / d for hi < d, in one divq.
Limb DivideTwoByOne(Limb hi, Limb lo, Limb d) noexcept;
// Whether the processor has BMI2 and ADX.
bool CpuHasAdx() noexcept;
#endif

}  // namespace quilix::kernel

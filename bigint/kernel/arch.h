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

// The cyclic convolution of the number-theoretic transform with AVX-512 IFMA (ntt_ifma.cpp): the
// coefficients c_i of x's and y's limbs' convolution of length n, summed as c_i 2^(64 i) into
// z[0..zn) (zn > 0, the coefficients from limb n on counting as zero); returns the two limbs
// carried above word zn (the second in carry_high). n is a length that IfmaLength admits, x and
// y have at most n limbs, and the shorter at most kIfmaMaxLimbs.
Limb ConvolveIfma(Word* z, std::size_t zn, std::size_t n, const Word* x, std::size_t xn,
                  const Word* y, std::size_t yn, Limb& carry_high);
// Powers of two from kIfmaMinLength and three times those from half of it.
bool IfmaLength(std::size_t n) noexcept;
inline constexpr std::size_t kIfmaMinLength = 64;
inline constexpr std::size_t kIfmaMaxLimbs = std::size_t{1} << 21;
// Whether the processor has AVX-512 F and IFMA and the system saves their registers.
bool CpuHasIfma() noexcept;
#endif

}  // namespace quilix::kernel

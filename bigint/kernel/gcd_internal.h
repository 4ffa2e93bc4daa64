// Pieces shared by Lehmer's GCD and the half-GCD, on limb arrays (limb_ops.h).
//
// A reduction writes (a; b) = M (alpha; beta) with M = [[u00, u01], [u10, u11]] a product of
// Euclid steps [[1, q], [0, 1]] and [[1, 0], [q, 1]]: non-negative entries, determinant 1, so
// gcd(alpha, beta) = gcd(a, b) and alpha = u11 a - u01 b, beta = u00 b - u10 a.
//
// Steps found on the top bits only are valid for the whole numbers under a size condition. With
// a = a_top 2^p + a_low, b = b_top 2^p + b_low (a_low, b_low < 2^p), the whole alpha is
// alpha_top 2^p + (u11 a_low - u01 b_low), and the bracket lies strictly within
// max(u01, u11) 2^p of zero. So alpha_top >= max(u01, u11) + lo makes alpha > lo 2^p, and likewise
// beta_top >= max(u00, u10) + lo for beta. Every step below is taken only when it keeps that
// condition, which is what makes the reduction exact without looking at the low bits.
#pragma once

#include <cstddef>

#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb.h"

namespace quilix::kernel {

struct Cofactors {
  Limb u00;
  Limb u01;
  Limb u10;
  Limb u11;
};

// Euclid steps on two 128-bit tops with entries below 2^64, each kept only when the reduced
// value stays at least lo above the largest entry of its column (see above). False when not even
// one step qualifies.
bool ReduceTopWide(Wide a, Wide b, Wide lo, Cofactors& m) noexcept;
// The same kind of reduction found faster on single limbs (gcd_top.cpp). Its quotients come
// from truncated tops, so it may stop a step or two earlier or take a quotient one short of the
// exact one; the reduction is valid either way. Each of the `passes` passes (two or three) works
// on the top limb of what the one before left.
bool ReduceTop(Wide a, Wide b, Wide lo, Cofactors& m, int passes = 2) noexcept;

// (alpha, beta) = (u11 a - u01 b, u00 b - u10 a) over n limbs: alpha into `alpha`, which must not
// overlap a or b, and beta in place of b. Both must be non-negative, as they are for a reduction
// found by ReduceTop (gcd_apply.cpp).
void ApplyInverseLimbs(Word* alpha, const Word* a, Word* b, std::size_t n,
                       const Cofactors& m) noexcept;

// The 128 bits of x (n >= 2 limbs) that start at bit 64 n - shift - 1 going down, x read as zero
// below its first limb.
Wide TopLimbs(const Word* x, std::size_t n, unsigned shift) noexcept;

// gcd(a, b) by binary steps, zero when both are (gcd_lehmer.cpp).
Wide Gcd2(Wide a, Wide b) noexcept;

// (high B^n + a[0..n)) mod (b1 B + b0) for n >= 1, b1 != 0, any high; a is only read.
Wide Remainder2(const Word* a, std::size_t n, Limb high, Limb b1, Limb b0) noexcept;

// a mod b into a (an >= bn >= 1, b's top limb non-zero); q, when given, receives the an - bn + 1
// quotient limbs. The limbs of a above the remainder become zero. Returns the remainder's
// normalized length.
std::size_t DivideInPlaceLimbs(Word* q, Word* a, std::size_t an, const Word* b, std::size_t bn);

// One reduction of Lehmer's GCD for a >= b, bn >= 2 (normalized lengths): the steps of the tops
// applied to the whole numbers, or a division where they cannot supply one. a >= b again after
// it; the three pointers may change places.
void LehmerStep(Word*& a, std::size_t& an, Word*& b, std::size_t& bn, Word*& spare);

// gcd of a[0..an) and b[0..bn) (normalized lengths, not both zero, buffers of max(an, bn) limbs
// with zeros above the values; both are consumed, and spare, of the same size, is used). Returns
// which of the three holds the result and sets its length.
Word* GcdLehmerLimbs(Word* a, std::size_t an, Word* b, std::size_t bn, Word* spare,
                     std::size_t& gn);

// The powers of two worth taking out of a and b (neither zero) before their GCD (gcd_twos.cpp):
// their bits in each, or none when they add up to less than a limb.
struct PowersOfTwo {
  std::size_t a;
  std::size_t b;
};
PowersOfTwo PowersOfTwoToTakeOut(const Word* a, const Word* b) noexcept;

// x[0..w) = v >> t for v of n words (n - t / 32 <= w), zero-filled; returns the result's
// normalized word length.
std::size_t CopyShiftedDown(Word* x, std::size_t w, const Word* v, std::size_t n,
                            std::size_t t) noexcept;

// g[0..gw) = x << t for x of n limbs, zero-filled; returns its normalized word length. x << t is
// the gcd, which is at most either operand, so it fits.
std::size_t StoreShiftedGcd(Word* g, std::size_t gw, const Word* x, std::size_t n,
                            std::size_t t) noexcept;

}  // namespace quilix::kernel

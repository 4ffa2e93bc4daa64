// Products of the half-GCD's 2 x 2 matrices of non-negative entries (gcd_half_matrix.cpp).
//
// A matrix is four limb arrays, entry (row, col) at index 2 row + col. Each product writes its
// entries over `cap` limbs, zero above the value; cap must hold every entry of the product,
// as it does for products of reductions, whose entries are bounded by the numbers reduced. The
// outputs may not overlap the operands.
#pragma once

#include <cstddef>

#include "bigint/kernel/kernel.h"

namespace quilix::kernel {

// Out = L R by the eight products of the definition.
void MatrixProductPlain(Word* const out[4], std::size_t cap, const Word* const l[4], std::size_t ln,
                        const Word* const r[4], std::size_t rn);

// Out = L R by Winograd's form of Strassen's seven products.
void MatrixProductStrassen(Word* const out[4], std::size_t cap, const Word* const l[4],
                           std::size_t ln, const Word* const r[4], std::size_t rn);

// The one of the two that kGcdHalfStrassenThreshold picks for entries of ln and rn limbs.
void MatrixProduct(Word* const out[4], std::size_t cap, const Word* const l[4], std::size_t ln,
                   const Word* const r[4], std::size_t rn);

}  // namespace quilix::kernel

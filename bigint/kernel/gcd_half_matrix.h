// The half-GCD's products with its 2 x 2 matrices of non-negative entries (gcd_half_matrix.cpp):
// matrix by matrix, and the inverse of a matrix applied to the low parts of two numbers.
//
// A matrix is four limb arrays, entry (row, col) at index 2 row + col. The outputs may not
// overlap the operands.
#pragma once

#include <cstddef>

#include "bigint/kernel/kernel.h"

namespace quilix::kernel {

// Out = L R, each entry written over `cap` limbs, zero above the value; cap must hold every
// entry of the product, as it does for products of reductions, whose entries are bounded by the
// numbers reduced. By Winograd's form of Strassen's seven products.
void MatrixProduct(Word* const out[4], std::size_t cap, const Word* const l[4], std::size_t ln,
                   const Word* const r[4], std::size_t rn);

// (a, b) = (alpha_top B^p + u11 a_low - u01 b_low, beta_top B^p + u00 b_low - u10 a_low) for
// M = [[u00, u01], [u10, u11]] of e limbs per entry, where a[p..n), b[p..n) hold the reduced upper
// parts and a[0..p), b[0..p) the original low limbs; the results must lie in [0, B^n), as they
// do when M is the reduction of the upper parts. Plain takes four products of e by p limbs,
// Strassen the seven of a matrix product with the low parts cut in halves, and ApplyToLow the
// seven whenever the halves are at least about as long as the entries (shorter ones would make
// seven products that each cost nearly what one of the four does).
void ApplyToLowPlain(Word* a, Word* b, std::size_t p, std::size_t n, const Word* const m[4],
                     std::size_t e);
void ApplyToLowStrassen(Word* a, Word* b, std::size_t p, std::size_t n, const Word* const m[4],
                        std::size_t e);
void ApplyToLow(Word* a, Word* b, std::size_t p, std::size_t n, const Word* const m[4],
                std::size_t e);

}  // namespace quilix::kernel

// Kernels of the fast engine on magnitudes: little-endian arrays of 32-bit words given as pointer
// and length. They know nothing of blocks, signs or sharing. Outputs are caller-provided arrays
// that never overlap the inputs unless a function says so; working memory comes from
// ScratchWords. Every algorithm switch point is in bigint/kernel/thresholds.h.
#pragma once

#include <cstddef>
#include <string>

#include "bigint/kernel/limb.h"

namespace quilix::kernel {

// Number of words without the zero words on top (0 for zero).
inline std::size_t Normalized(const Word* x, std::size_t n) noexcept {
  while (n > 0 && x[n - 1] == 0) {
    --n;
  }
  return n;
}

// ---- Products --------------------------------------------------------------------------------
// z[0 .. xn+yn) = x * y. xn, yn >= 1.
void MulSchoolbook(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn);
void MulKaratsuba(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn);
void MulToom3(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn);
void MulToom4(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn);
void MulNtt(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn);
// Picks the algorithm by size.
void Mul(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn);

// ---- Division --------------------------------------------------------------------------------
// a = q * b + r with 0 <= r < b. an >= bn >= 1, b[bn-1] != 0. q has an - bn + 1 words, r has bn.
void DivSchoolbook(Word* q, Word* r, const Word* a, std::size_t an, const Word* b,
                   std::size_t bn);  // Knuth's algorithm D
void DivBurnikel(Word* q, Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn);
void Div(Word* q, Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn);
// q = a / d for one word d != 0; returns the remainder. q may be a.
Word DivWord(Word* q, const Word* a, std::size_t an, Word d) noexcept;

// ---- Exact division --------------------------------------------------------------------------
// q = a / b for a known to be a multiple of b (a may be zero). an >= bn >= 1, b[bn-1] != 0. q has
// an - bn + 1 words. Works from the low end, where it needs no quotient estimates, or from both
// ends for long quotients over long divisors.
void DivExact(Word* q, const Word* a, std::size_t an, const Word* b, std::size_t bn);
// The same from both ends: the quotient's low half from the low end, its high half by a division
// of the top words (div_exact_bidirectional.cpp). an - bn + 1 >= 2.
void DivExactBidirectional(Word* q, const Word* a, std::size_t an, const Word* b, std::size_t bn);

// ---- Greatest common divisor -----------------------------------------------------------------
// g = gcd(a, b) for a, b > 0 (normalized lengths >= 1); g has min(an, bn) words. Returns g's
// normalized length.
std::size_t GcdLehmer(Word* g, const Word* a, std::size_t an, const Word* b, std::size_t bn);
std::size_t GcdHalf(Word* g, const Word* a, std::size_t an, const Word* b, std::size_t bn);
std::size_t Gcd(Word* g, const Word* a, std::size_t an, const Word* b, std::size_t bn);

// ---- Decimal text ----------------------------------------------------------------------------
// Decimal digits of the magnitude x, no sign, no leading zeros ("0" for zero).
std::string ToStringSchoolbook(const Word* x, std::size_t n);
std::string ToStringDivideConquer(const Word* x, std::size_t n);
std::string ToString(const Word* x, std::size_t n);

// ---- Decimal parsing ------------------------------------------------------------------------
// z[0..ParseDecimalWords(len)) = the value of the decimal digits d[0..len) ('0' to '9', most
// significant first, len >= 1), the words above it zero; returns its normalized length. The
// length is even and holds the value with a word to spare.
std::size_t ParseDecimalWords(std::size_t len) noexcept;
std::size_t ParseDecimalSchoolbook(Word* z, const char* d, std::size_t len);
std::size_t ParseDecimalDivideConquer(Word* z, const char* d, std::size_t len);
std::size_t ParseDecimal(Word* z, const char* d, std::size_t len);

}  // namespace quilix::kernel

// Division on normalized limb arrays (limb_ops.h), shared by the division algorithms, the exact
// division, the GCD and the decimal conversion.
//
// Common contract: a[0..an) is divided by d[0..dn), an >= dn, the top bit of d's top limb set.
// q receives the an - dn low limbs of the quotient and the function returns its top limb (0 or
// 1). The remainder replaces a[0..dn); the limbs of a above it are left unspecified.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "platform/check.h"

namespace quilix::kernel {

// The first step of every division under the common contract: checks it, and takes the
// quotient's top limb off the top dn limbs of a, returning it.
inline Limb TopQuotientLimb(Word* a, std::size_t an, const Word* d, std::size_t dn) {
  QUILIX_CHECK(dn >= 2 && an >= dn && d[2 * dn - 1] >> 31 != 0);
  Word* top = a + WordsOf(an - dn);
  const Limb qh = CompareN(top, d, WordsOf(dn)) >= 0 ? 1 : 0;
  if (qh != 0) {
    SubN(top, top, d, WordsOf(dn));
  }
  return qh;
}

// Knuth's algorithm D with a three-by-two quotient estimate; dn >= 2, v = Reciprocal of d's two
// top limbs.
Limb DivSchoolbookLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn, Limb v);
// Burnikel and Ziegler's recursion in blocks of dn limbs; dn >= 2. Sub-divisions below the
// threshold go to algorithm D; `split` makes the top level recurse whatever the size.
Limb DivRecursiveLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn,
                       bool split = false);
// The reciprocal of a divisor's top k limbs (k + 1 limbs), kept by a caller that divides by the
// same divisor again and again, as the decimal text does by each power of ten: DivNewtonLimbs
// makes it on the first division and takes it again for the blocks of the later ones.
struct KeptReciprocal {
  std::size_t k = 0;
  std::unique_ptr<ScratchWords> x;
};
// Blocks of 2 dn / dn limbs, each by two products with the divisor's reciprocal; dn >= 2.
Limb DivNewtonLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn,
                    KeptReciprocal* kept = nullptr);
// Exact division from the low end: q[0..qn) = a * b^-1 mod 2^(64 qn) for odd b, binv the inverse
// of its lowest limb modulo 2^64; a[0..qn) is consumed and only min(bn, qn) limbs of b are read.
void DivExactSchoolbookLimbs(Word* q, Word* a, std::size_t qn, const Word* b, std::size_t bn,
                             Limb binv);
// The same by halves of the quotient, each half's product with b from Mul; tp holds
// qn + min(bn, qn) limbs. `split` makes the top level recurse whatever the size.
void DivExactRecursiveLimbs(Word* q, Word* a, std::size_t qn, const Word* b, std::size_t bn,
                            Limb binv, Word* tp, bool split = false);
// The low qw words of a / b, on words, for a multiple a of b and any qw up to an - bn + 1: the
// Hensel form above, reading only the words of a and b it needs.
void DivExactLowWords(Word* q, std::size_t qw, const Word* a, std::size_t an, const Word* b,
                      std::size_t bn);
// z[0..xn+yn) = x y (limbs) given its low kn <= xn limbs, low[0..kn): from the product modulo
// 2^(64L) - 1 for the power of two L >= max(xn, yn, xn + yn - kn) when that transform is the
// shorter one, else the whole product; `transform` takes the transform whenever it is shorter.
void MulKnownLowLimbs(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                      const Word* low, std::size_t kn, bool transform = false);
// z[0..n) = x y modulo B^n - 1 (limbs; some value below B^n) for even n >= 2 and 1 <= xn, yn <= n,
// from two products of n / 2 limbs; z apart from x and y.
void MulWrapLimbs(Word* z, std::size_t n, const Word* x, std::size_t xn, const Word* y,
                  std::size_t yn);
// inv[0..n) = b^-1 modulo 2^(64n) for odd b of at least n limbs, by Newton's iteration.
void InverseHenselLimbs(Word* inv, const Word* b, std::size_t n);
// The Hensel form of DivExactSchoolbookLimbs by blocks, each from the inverse of b: qn >= 2,
// a[0..qn) consumed, only min(bn, qn) limbs of b read.
void DivExactNewtonLimbs(Word* q, Word* a, std::size_t qn, const Word* b, std::size_t bn);
// DivExactBidirectional with the quotient split at word k, 0 < k < an - bn + 1: the low k words
// (and one more) from the low end, the rest by a division of the top words.
void DivExactSplitWords(Word* q, const Word* a, std::size_t an, const Word* b, std::size_t bn,
                        std::size_t k);
// Picks the algorithm by size; any dn >= 1. `kept`, when given, keeps the divisor's reciprocal
// for the next division by it.
Limb DivLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn,
              KeptReciprocal* kept = nullptr);

// Decimal digits: chunks of 19, the most a limb holds, split off by dividing by 10^19, which is
// normalized as it stands.
constexpr Limb kTen19 = 10000000000000000000u;
constexpr std::size_t kTen19Digits = 19;
static_assert(kTen19 >> 63 == 1);

// Writes x[0..n) (limbs, consumed) as exactly `width` decimal digits, with leading zeros, for
// x < 10^width and width a multiple of 19.
void WriteDecimalSchoolbookLimbs(char* out, std::size_t width, Word* x, std::size_t n);

// Limbs that hold the value of any `digits` decimal digits, and then some: also the product of
// the values of two pieces of them with the zeros it has in common with its power of ten.
inline std::size_t DecimalLimbs(std::size_t digits) noexcept {
  // log2(10) < 3.322.
  return digits / 64000 * 3322 + digits % 64000 * 3322 / 64000 + 4;
}

// x[0..n) = the value of the digits d[0..len) ('0' to '9', most significant first), 19 at a
// time; returns n, the value's normalized limbs. x has DecimalLimbs(len) limbs, of which those
// above n are not written.
std::size_t ParseDecimalSchoolbookLimbs(Word* x, const char* d, std::size_t len);

// Word-level division through normalized limb copies: the divisor is shifted so that its top bit
// is set, the dividend by the same count, `core(q, a, an, d, dn)` divides the limbs (dn >= 2),
// and the quotient and the shifted-back remainder are written out. Same contract as Div;
// bn >= 2.
template <class Core>
void DivideWords(Word* q, Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn,
                 Core core) {
  QUILIX_CHECK(bn >= 2 && an >= bn && b[bn - 1] != 0);
  QUILIX_CHECK(contracts::Disjoint(q, an - bn + 1, a, an) &&
               contracts::Disjoint(q, an - bn + 1, b, bn));
  QUILIX_CHECK(contracts::Disjoint(r, bn, a, an) && contracts::Disjoint(r, bn, b, bn));
  QUILIX_CHECK(contracts::Disjoint(q, an - bn + 1, r, bn));
  const std::size_t al = LimbsOf(an);
  const std::size_t bl = LimbsOf(bn);
  ScratchWords buffer(WordsOf((al + 1) + bl + (al - bl + 2)));
  Word* aa = buffer.data();
  Word* dd = aa + WordsOf(al + 1);
  Word* qq = dd + WordsOf(bl);
  CopyToLimbs(dd, b, bn);
  CopyToLimbs(aa, a, an);
  const auto shift = static_cast<unsigned>(std::countl_zero(LimbAt(dd, bl - 1)));
  std::size_t alen = al;
  if (shift != 0) {
    ShiftLeftLimbs(dd, dd, bl, shift);
    const Limb out = ShiftLeftLimbs(aa, aa, al, shift);
    if (out != 0) {
      SetLimbAt(aa, alen++, out);
    }
  }
  const std::size_t ql = alen - bl;
  if (bl == 1) {
    const Limb d = LimbAt(dd, 0);
    SetLimbAt(aa, 0, DivRem1(qq, aa, alen, d, Reciprocal(d), 0));
  } else {
    SetLimbAt(qq, ql, core(qq, aa, alen, dd, bl));
  }
  std::memcpy(q, qq, (an - bn + 1) * sizeof(Word));
  if (shift != 0) {
    ShiftRightLimbs(aa, aa, bl, shift);
  }
  std::memcpy(r, aa, bn * sizeof(Word));
  QUILIX_CHECK(contracts::Less(r, b, bn));
  QUILIX_CHECK(contracts::ProductHolds(a, an, q, an - bn + 1, b, bn, r, bn));
}

}  // namespace quilix::kernel

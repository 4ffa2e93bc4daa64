// Picks the division algorithm by the divisor's length: Knuth's algorithm D below the
// Burnikel-Ziegler threshold, the recursion above it, and division by the reciprocal for the
// longest divisors when the quotient is at least as long (from shorter ones when they nearly fill
// a power of two limbs or only just pass one), or for long ones when it is at least twice as long,
// or for shorter ones when it is at least eight or 32 times as long, or when the caller keeps the
// reciprocal for further divisions by the same divisor.
#include <bit>

#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"
#include "platform/check.h"

namespace quilix::kernel {

Limb DivLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn,
              KeptReciprocal* kept) {
  // The divisor's top word is the upper half of its top limb: the top bit set.
  QUILIX_CHECK(dn >= 1 && an >= dn && d[2 * dn - 1] >> 31 != 0);
  if (dn == 1) {
    const Limb dd = LimbAt(d, 0);
    Limb r = LimbAt(a, an - 1);
    const Limb qh = r >= dd ? 1 : 0;
    r -= qh * dd;
    SetLimbAt(a, 0, DivRem1(q, a, an - 1, dd, Reciprocal(dd), r));
    return qh;
  }
  if (dn < LimbsOf(kDivBurnikelThreshold)) {
    return DivSchoolbookLimbs(q, a, an, d, dn, Reciprocal(LimbAt(d, dn - 1), LimbAt(d, dn - 2)));
  }
  // The reciprocal costs about one block's division; it pays for long divisors, or for shorter
  // ones when the quotient spans several of them.
  const std::size_t blocks = (an - dn) / dn;
  const bool filled = dn >= LimbsOf(kDivNewtonFilledThreshold) &&
                      (10 * dn >= kDivNewtonFilledTenths * std::bit_ceil(dn) ||
                       kDivNewtonPastEighths * (dn - std::bit_floor(dn)) <= std::bit_floor(dn));
  if (blocks >= 1 && (dn >= LimbsOf(kDivNewtonThreshold) || filled ||
                      (kept != nullptr && dn >= LimbsOf(kDivNewtonKeptThreshold)) ||
                      (blocks >= 2 && dn >= LimbsOf(kDivNewtonBlocksThreshold)) ||
                      (blocks >= 8 && dn >= LimbsOf(kDivNewtonManyBlocksThreshold)) ||
                      (blocks >= 32 && dn >= LimbsOf(kDivNewtonLongQuotientThreshold)))) {
    return DivNewtonLimbs(q, a, an, d, dn, kept);
  }
  return DivRecursiveLimbs(q, a, an, d, dn);
}

void Div(Word* q, Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  if (bn == 1) {
    r[0] = DivWord(q, a, an, b[0]);
    return;
  }
  DivideWords(q, r, a, an, b, bn,
              [](Word* qq, Word* aa, std::size_t aln, const Word* dd, std::size_t dln) {
                return DivLimbs(qq, aa, aln, dd, dln);
              });
}

}  // namespace quilix::kernel

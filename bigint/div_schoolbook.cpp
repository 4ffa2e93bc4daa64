// Knuth's algorithm D on 64-bit limbs. The divisor is normalized (top bit set), so the
// three-by-two estimate from the top three remainder limbs and the top two divisor limbs is
// exact or one too large, and the rare excess is repaired by one addition of the divisor.
#include "bigint/div_internal.h"
#include "bigint/kernels.h"

namespace quilix::kernel {
namespace limbs {

Limb DivSchoolbookLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn, Limb v) {
  const std::size_t qn = an - dn;
  Word* top = a + WordsOf(qn);
  const Limb qh = Compare(top, d, dn) >= 0 ? 1 : 0;
  if (qh != 0) {
    SubN(top, top, d, dn);
  }
  const Limb d1 = Get(d, dn - 1);
  const Limb d0 = Get(d, dn - 2);
  // The running remainder is a[i .. i + dn], whose top limb is dropped once the step is done.
  for (std::size_t i = qn; i-- > 0;) {
    Word* ai = a + WordsOf(i);
    const Limb u2 = Get(ai, dn);
    const Limb u1 = Get(ai, dn - 1);
    Limb qhat;
    if (u2 == d1 && u1 == d0) {
      // The estimate would overflow; the quotient limb is then exactly 2^64 - 1.
      qhat = ~Limb{0};
      SubMul1(ai, d, dn, qhat);
    } else {
      Limb r1;
      Limb r0;
      qhat = Div3By2(r1, r0, u2, u1, Get(ai, dn - 2), d1, d0, v);
      const Limb borrow = SubMul1(ai, d, dn - 2, qhat);
      const Limb b0 = r0 < borrow ? 1 : 0;
      r0 -= borrow;
      const Limb b1 = r1 < b0 ? 1 : 0;
      r1 -= b0;
      Put(ai, dn - 2, r0);
      if (b1 != 0) {
        r1 += d1 + AddN(ai, ai, d, dn - 1);
        --qhat;
      }
      Put(ai, dn - 1, r1);
    }
    Put(q, i, qhat);
  }
  return qh;
}

}  // namespace limbs

void DivSchoolbook(Word* q, Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  if (bn == 1) {
    r[0] = DivWord(q, a, an, b[0]);
    return;
  }
  limbs::DivideWords(
      q, r, a, an, b, bn, [](Word* qq, Word* aa, std::size_t aln, const Word* dd, std::size_t dln) {
        const limbs::Limb v = limbs::Reciprocal(limbs::Get(dd, dln - 1), limbs::Get(dd, dln - 2));
        return limbs::DivSchoolbookLimbs(qq, aa, aln, dd, dln, v);
      });
}

}  // namespace quilix::kernel

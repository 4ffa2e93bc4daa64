// Knuth's algorithm D on 64-bit limbs. The divisor is normalized (top bit set), so the
// three-by-two estimate from the top three remainder limbs and the top two divisor limbs is
// exact or one too large, and the rare excess is repaired by one addition of the divisor.
#include "bigint/kernel/arch.h"
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {}  // namespace

Limb SubMul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
#if defined(QUILIX_KERNEL_X86_64)
  if (n >= 4 && UseAdx()) {
    return SubMul1Adx(r, a, n, m);
  }
#endif
  return SubMul1Portable(r, a, n, m);
}

Limb DivSchoolbookLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn, Limb v) {
  const Limb qh = TopQuotientLimb(a, an, d, dn);
  const std::size_t qn = an - dn;
  const Limb d1 = LimbAt(d, dn - 1);
  const Limb d0 = LimbAt(d, dn - 2);
  // The running remainder is a[i .. i + dn], whose top limb is dropped once the step is done.
  for (std::size_t i = qn; i-- > 0;) {
    Word* ai = a + WordsOf(i);
    const Limb u2 = LimbAt(ai, dn);
    const Limb u1 = LimbAt(ai, dn - 1);
    Limb qhat;
    if (u2 == d1 && u1 == d0) {
      // The estimate would overflow; the quotient limb is then exactly 2^64 - 1.
      qhat = ~Limb{0};
      SubMul1(ai, d, dn, qhat);
    } else {
      Limb r1;
      Limb r0;
      qhat = Div3By2(r1, r0, u2, u1, LimbAt(ai, dn - 2), d1, d0, v);
      const Limb borrow = SubMul1(ai, d, dn - 2, qhat);
      const Limb b0 = r0 < borrow ? 1 : 0;
      r0 -= borrow;
      const Limb b1 = r1 < b0 ? 1 : 0;
      r1 -= b0;
      SetLimbAt(ai, dn - 2, r0);
      if (b1 != 0) {
        r1 += d1 + AddN(ai, ai, d, WordsOf(dn - 1));
        --qhat;
      }
      SetLimbAt(ai, dn - 1, r1);
    }
    SetLimbAt(q, i, qhat);
  }
  return qh;
}

void DivSchoolbook(Word* q, Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  if (bn == 1) {
    r[0] = DivWord(q, a, an, b[0]);
    return;
  }
  DivideWords(q, r, a, an, b, bn,
              [](Word* qq, Word* aa, std::size_t aln, const Word* dd, std::size_t dln) {
                const Limb v = Reciprocal(LimbAt(dd, dln - 1), LimbAt(dd, dln - 2));
                return DivSchoolbookLimbs(qq, aa, aln, dd, dln, v);
              });
}

}  // namespace quilix::kernel

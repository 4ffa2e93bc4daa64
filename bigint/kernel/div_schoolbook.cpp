// Knuth's algorithm D on 64-bit limbs. The divisor is normalized (top bit set), so the
// three-by-two estimate from the top three remainder limbs and the top two divisor limbs is
// exact or one too large, and the rare excess is repaired by one addition of the divisor.
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

#if defined(__x86_64__)
// SubMul1 with the BMI2 and ADX instructions. mulx leaves the flags alone, so the carries of the
// product's high halves (CF, adcx) and the borrows of the subtraction run as two independent
// chains; the subtraction is done as an addition on OF, since z - p = ~(~z + p) with the carry
// of the sum equal to the borrow of the difference. Four limbs a round; lea and jrcxz keep both
// flags intact across the loop.
Limb SubMul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  const std::size_t head = n % 4;
  Limb c = SubMul1Portable(z, x, head, m);
  z += WordsOf(head);
  x += WordsOf(head);
  std::size_t rounds = 0 - n / 4;  // counts up to zero in rcx
  Limb t0;
  Limb t1;
  Limb t2;
  __asm__ volatile(
      "test %%eax, %%eax\n\t"  // CF = OF = 0
      "1:\n\t"
      "mulx (%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov (%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], (%[z])\n\t"
      "mulx 8(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov 8(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 8(%[z])\n\t"
      "mulx 16(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov 16(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 16(%[z])\n\t"
      "mulx 24(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov 24(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 24(%[z])\n\t"
      "lea 32(%[x]), %[x]\n\t"
      "lea 32(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 2f\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "mov $0, %[t0]\n\t"
      "adcx %[t0], %[c]\n\t"
      "adox %[t0], %[c]\n\t"
      : [c] "+&r"(c), [x] "+&r"(x), [z] "+&r"(z), [n] "+&c"(rounds), [t0] "=&r"(t0), [t1] "=&r"(t1),
        [t2] "=&r"(t2)
      : "d"(m)
      : "cc", "memory");
  return c;
}
#endif

}  // namespace

Limb SubMul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
#if defined(__x86_64__)
  if (n >= 4 && UseAdx()) {
    return SubMul1Adx(r, a, n, m);
  }
#endif
  return SubMul1Portable(r, a, n, m);
}

Limb DivSchoolbookLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn, Limb v) {
  QUILIX_CHECK(dn >= 2 && an >= dn && d[2 * dn - 1] >> 31 != 0);
  const std::size_t qn = an - dn;
  Word* top = a + WordsOf(qn);
  const Limb qh = CompareN(top, d, WordsOf(dn)) >= 0 ? 1 : 0;
  if (qh != 0) {
    SubN(top, top, d, WordsOf(dn));
  }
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

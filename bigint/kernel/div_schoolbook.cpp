// Knuth's algorithm D on 64-bit limbs. The divisor is normalized (top bit set), so the
// three-by-two estimate from the top three remainder limbs and the top two divisor limbs is
// exact or one too large, and the rare excess is repaired by one addition of the divisor.
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace limbs {
namespace {

#if defined(__x86_64__)
// SubMul1 with the BMI2 and ADX instructions. mulx leaves the flags alone, so the carries of the
// product's high halves (CF, adcx) and the borrows of the subtraction run as two independent
// chains; the subtraction is done as an addition on OF, since z - p = ~(~z + p) with the carry
// of the sum equal to the borrow of the difference. Four limbs a round; lea and jrcxz keep both
// flags intact across the loop.
Limb SubMulAdx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  const std::size_t head = n % 4;
  Limb c = SubMul1(z, x, head, m);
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

bool adx_allowed = true;

bool HasAdx() noexcept {
  return CpuHasAdx() && adx_allowed;
}
#endif

}  // namespace

void AllowAdxSubMul(bool allow) noexcept {
#if defined(__x86_64__)
  adx_allowed = allow;
#else
  static_cast<void>(allow);
#endif
}

Limb SubMulLimbs(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
#if defined(__x86_64__)
  if (n >= 4 && HasAdx()) {
    return SubMulAdx(r, a, n, m);
  }
#endif
  return SubMul1(r, a, n, m);
}

Limb DivSchoolbookLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn, Limb v) {
  QUILIX_CHECK(dn >= 2 && an >= dn && d[2 * dn - 1] >> 31 != 0);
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
      SubMulLimbs(ai, d, dn, qhat);
    } else {
      Limb r1;
      Limb r0;
      qhat = Div3By2(r1, r0, u2, u1, Get(ai, dn - 2), d1, d0, v);
      const Limb borrow = SubMulLimbs(ai, d, dn - 2, qhat);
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

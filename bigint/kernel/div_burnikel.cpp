// Burnikel and Ziegler's recursive division on limbs. A 2n / n division takes its upper quotient
// half from the upper halves of dividend and divisor, which is at most two too large, corrects it
// with one product of that half by the divisor's lower half, and then does the same for the lower
// quotient half. The products go to Mul, so the division inherits its speed. A long dividend
// is cut into blocks of the divisor's length, each one such division.
#include <quilix/cancellation.h>
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

// Below the threshold algorithm D is faster; `split` forces the recursive step anyway, for the
// top level of DivBurnikel, so that the two algorithms can be timed against each other.
bool Recurse(std::size_t n, bool split) {
  return n >= LimbsOf(kDivBurnikelThreshold) || (split && n >= 4);
}

// a[0..2n) by d[0..n): q gets n limbs, returns the top quotient limb, remainder in a[0..n).
// Needs a[n..2n) <= d. tp holds n limbs.
Limb DivTwoByOne(Word* q, Word* a, const Word* d, std::size_t n, Limb v, Word* tp,
                 bool split = false) {
  if (!Recurse(n, split)) {
    return DivSchoolbookLimbs(q, a, 2 * n, d, n, v);
  }
  const std::size_t lo = n / 2;
  const std::size_t hi = n - lo;

  Word* qhi = q + WordsOf(lo);
  Limb qh = DivTwoByOne(qhi, a + WordsOf(2 * lo), d + WordsOf(lo), hi, v, tp);
  MulLimbs(tp, qhi, hi, d, lo);
  Word* part = a + WordsOf(lo);
  Limb borrow = SubN(part, part, tp, WordsOf(n));
  if (qh != 0) {
    borrow += SubN(a + WordsOf(n), a + WordsOf(n), d, WordsOf(lo));
  }
  while (borrow != 0) {
    qh -= SubWord(qhi, qhi, WordsOf(hi), 1);
    borrow -= AddN(part, part, d, WordsOf(n));
  }

  const Limb ql = DivTwoByOne(q, a + WordsOf(hi), d + WordsOf(hi), lo, v, tp);
  MulLimbs(tp, q, lo, d, hi);
  borrow = SubN(a, a, tp, WordsOf(n));
  if (ql != 0) {
    borrow += SubN(a + WordsOf(lo), a + WordsOf(lo), d, WordsOf(hi));
  }
  while (borrow != 0) {
    SubWord(q, q, WordsOf(lo), 1);
    borrow -= AddN(a, a, d, WordsOf(n));
  }
  return qh;
}

// a[0..n+k) by d[0..n) for k < n, a[k..n+k) < d: q gets k limbs. The estimate comes from the top
// 2k limbs of a and the top k limbs of d.
void DivShortBlock(Word* q, Word* a, std::size_t k, const Word* d, std::size_t n, Limb v, Word* tp,
                   bool split) {
  if (!Recurse(k, split)) {
    DivSchoolbookLimbs(q, a, n + k, d, n, v);
    return;
  }
  Limb qh = DivTwoByOne(q, a + WordsOf(n - k), d + WordsOf(n - k), k, v, tp, split);
  MulLimbs(tp, q, k, d, n - k);
  Limb borrow = SubN(a, a, tp, WordsOf(n));
  if (qh != 0) {
    borrow += SubN(a + WordsOf(k), a + WordsOf(k), d, WordsOf(n - k));
  }
  while (borrow != 0) {
    qh -= SubWord(q, q, WordsOf(k), 1);
    borrow -= AddN(a, a, d, WordsOf(n));
  }
}

}  // namespace

Limb DivRecursiveLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn,
                       bool split) {
  const Limb qh = TopQuotientLimb(a, an, d, dn);
  const std::size_t qn = an - dn;
  if (qn == 0) {
    return qh;
  }
  const Limb v = Reciprocal(LimbAt(d, dn - 1), LimbAt(d, dn - 2));
  ScratchWords tp(WordsOf(dn));
  // The top block takes the odd part of the quotient, every block below it dn limbs.
  std::size_t k = qn % dn;
  if (k == 0) {
    k = dn;
  }
  std::size_t j = qn - k;
  if (k == dn) {
    DivTwoByOne(q + WordsOf(j), a + WordsOf(j), d, dn, v, tp.data(), split);
  } else {
    DivShortBlock(q + WordsOf(j), a + WordsOf(j), k, d, dn, v, tp.data(), split);
  }
  while (j > 0) {
    platform::ThrowIfCancelled();
    j -= dn;
    DivTwoByOne(q + WordsOf(j), a + WordsOf(j), d, dn, v, tp.data(), split);
  }
  return qh;
}

void DivBurnikel(Word* q, Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  if (bn == 1) {
    r[0] = DivWord(q, a, an, b[0]);
    return;
  }
  DivideWords(q, r, a, an, b, bn,
              [](Word* qq, Word* aa, std::size_t aln, const Word* dd, std::size_t dln) {
                return DivRecursiveLimbs(qq, aa, aln, dd, dln, true);
              });
}

}  // namespace quilix::kernel

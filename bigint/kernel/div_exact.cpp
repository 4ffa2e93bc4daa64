// Exact division from the low end (Hensel, Jebelean). For odd b, q = a / b is also a * b^-1
// modulo 2^(64 ql), where ql limbs hold q: each step takes the next quotient limb from the lowest
// remaining limb times the inverse of b's lowest limb, with no estimate and no correction, and
// only the low ql limbs of a and b take part. Large quotients split in halves: the low half's
// product with b is subtracted before the high half is found, and the longest come from the
// divisor's 2-adic inverse (div_exact_newton.cpp). Long quotients go to
// div_exact_bidirectional.cpp.
#include <algorithm>
#include <bit>
#include <cstring>

#include "bigint/kernel/arch.h"
#include "bigint/kernel/contracts.h"
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {

void DivExactSchoolbookLimbs(Word* q, Word* a, std::size_t qn, const Word* b, std::size_t bn,
                             Limb binv) {
  QUILIX_CHECK(bn >= 1 && (std::uint64_t{b[1]} << 32 | b[0]) * binv == 1);
#if defined(QUILIX_KERNEL_X86_64)
  if (UseAdx()) {
    DivExactRowsAdx(q, a, qn, b, bn, binv);
    return;
  }
#endif
  for (std::size_t i = 0; i < qn; ++i) {
    Word* ai = a + WordsOf(i);
    const Limb qi = LimbAt(ai, 0) * binv;
    SetLimbAt(q, i, qi);
    const std::size_t m = std::min(bn, qn - i);
    const Limb borrow = SubMul1(ai, b, m, qi);
    if (m < qn - i) {
      Sub1(ai + WordsOf(m), ai + WordsOf(m), qn - i - m, borrow);
    }
  }
}

void DivExactRecursiveLimbs(Word* q, Word* a, std::size_t qn, const Word* b, std::size_t bn,
                            Limb binv, Word* tp, bool split) {
  QUILIX_CHECK(bn >= 1 && (std::uint64_t{b[1]} << 32 | b[0]) * binv == 1);
  if (qn < LimbsOf(kDivExactRecursiveThreshold) && !(split && qn >= 2)) {
    DivExactSchoolbookLimbs(q, a, qn, b, bn, binv);
    return;
  }
  const std::size_t lo = qn / 2;
  DivExactRecursiveLimbs(q, a, lo, b, bn, binv, tp);
  // Only limbs lo .. qn of (low quotient) * b matter, so b is cut to qn limbs.
  const std::size_t m = std::min(bn, qn);
  MulLimbs(tp, q, lo, b, m);
  Word* rest = a + WordsOf(lo);
  const std::size_t used = std::min(m, qn - lo);
  const Word borrow = SubN(rest, rest, tp + WordsOf(lo), WordsOf(used));
  if (used < qn - lo) {
    SubWord(rest + WordsOf(used), rest + WordsOf(used), WordsOf(qn - lo - used), borrow);
  }
  DivExactRecursiveLimbs(q + WordsOf(lo), rest, qn - lo, b, bn, binv, tp);
}

void DivExactLowWords(Word* q, std::size_t qw, const Word* a, std::size_t an, const Word* b,
                      std::size_t bn) {
  // Zero words at the bottom of b are zero in a as well.
  while (b[0] == 0) {
    ++a;
    ++b;
    --an;
    --bn;
  }
  const auto shift = static_cast<unsigned>(std::countr_zero(b[0]));
  const std::size_t ql = LimbsOf(qw);
  const std::size_t bl = std::min(LimbsOf(bn), ql);
  // a's words up to one limb beyond the quotient feed the shift.
  const std::size_t aw = std::min(an, WordsOf(ql + 1));
  const std::size_t al = LimbsOf(aw);
  const std::size_t bw = std::min(bn, WordsOf(bl + 1));
  const std::size_t bll = LimbsOf(bw);
  // b is read in place when it needs no shift and its words make whole limbs; a is copied, as
  // the division works in it, and shifted on the way where its words make whole limbs.
  const bool copy_b = shift != 0 || bw % 2 != 0;
  ScratchWords buffer(WordsOf(std::max(al, ql) + (copy_b ? bll : 0) + ql));
  Word* aa = buffer.data();
  Word* qq = aa + WordsOf(std::max(al, ql));
  const Word* bb = b;
  if (copy_b) {
    Word* bc = qq;
    qq += WordsOf(bll);
    CopyToLimbs(bc, b, bw);
    if (shift != 0) {
      ShiftRightLimbs(bc, bc, bll, shift);
    }
    bb = bc;
  }
  if (shift != 0 && aw % 2 == 0) {
    ShiftRightLimbs(aa, a, al, shift);
  } else {
    CopyToLimbs(aa, a, aw);
    if (shift != 0) {
      ShiftRightLimbs(aa, aa, al, shift);
    }
  }
  ZeroWords(aa + WordsOf(al), WordsOf(std::max(al, ql) - al));
  const Limb binv = InverseOdd(LimbAt(bb, 0));
  if (ql < LimbsOf(kDivExactRecursiveThreshold)) {
    DivExactSchoolbookLimbs(qq, aa, ql, bb, bl, binv);
  } else if (ql >= LimbsOf(kDivExactNewtonThreshold)) {
    DivExactNewtonLimbs(qq, aa, ql, bb, bl);
  } else {
    ScratchWords tp(WordsOf(ql + bl));
    DivExactRecursiveLimbs(qq, aa, ql, bb, bl, binv, tp.data());
  }
  std::memcpy(q, qq, qw * sizeof(Word));
}

void DivExact(Word* q, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  QUILIX_CHECK(an >= bn && bn >= 1 && b[bn - 1] != 0);
  const std::size_t qw = an - bn + 1;
  QUILIX_CHECK(contracts::Disjoint(q, qw, a, an) && contracts::Disjoint(q, qw, b, bn));
  // Zero words at the bottom of b stand at the bottom of its multiple a as well, and dividing
  // both by that power of B leaves the quotient as it is. The series' denominators end in
  // thousands of them (the powers of two of their decimal arguments and factorials).
  std::size_t zeros = 0;
  while (b[zeros] == 0) {
    ++zeros;
  }
  const Word* aa = a + zeros;
  const Word* bb = b + zeros;
  const std::size_t aan = an - zeros;
  const std::size_t bbn = bn - zeros;
  // The inverse's transforms come in powers of two limbs, so a low end by the inverse a little
  // longer than one is cut to it, the few words above going to the division at the top.
  const auto aligned = [](std::size_t w) {
    const std::size_t p = WordsOf(std::bit_floor(LimbsOf(w)));
    return w >= kDivExactNewtonThreshold && p < w && w - p <= w / 8 ? p : w;
  };
  if (qw >= kDivExactTopThreshold && aligned(qw) < qw) {
    // A long quotient takes only those top words from the division at the top.
    DivExactSplitWords(q, aa, aan, bb, bbn, aligned(qw) - 1);
  } else if (qw >= kDivExactBidirectionalThreshold && bbn >= qw / 2) {
    // From both ends, the top division needs only as many divisor words as the quotient's top
    // half has, so it saves work only when the divisor is at least that long.
    DivExactSplitWords(q, aa, aan, bb, bbn, aligned(qw / 2 + 1) - 1);
  } else {
    DivExactLowWords(q, qw, aa, aan, bb, bbn);
  }
  // The low end yields a quotient whatever a is, and the words left out at the bottom are not
  // looked at, so this is where a non-multiple shows.
  QUILIX_CHECK(contracts::ProductHolds(a, an, q, qw, b, bn));
}

}  // namespace quilix::kernel

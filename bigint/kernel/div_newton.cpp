// Division through a reciprocal for the largest divisors. The reciprocal of the divisor comes
// from Newton's iteration, each step doubling its length (Brent and Zimmermann, Modern Computer
// Arithmetic, algorithm 3.5); after that every 2n / n block of the division costs two products:
// the quotient is the upper half of the dividend's upper half times the reciprocal, a few units
// too small at most, and the remainder the dividend less quotient times divisor. Burnikel-Ziegler
// instead needs about log(n) products of each size, which is more once products are made by the
// number-theoretic transform.
#include <bit>
#include <cstdint>

#include <quilix/cancellation.h>
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

constexpr std::size_t kBaseLimbs = LimbsOf(kDivBurnikelThreshold);

// X = B^n + x[0..n] (n + 1 limbs, the top one 1) with d X < B^(2n) <= d (X + 2), for d[0..n)
// normalized.
void ReciprocalLimbs(Word* x, const Word* d, std::size_t n) {
  if (n <= kBaseLimbs) {
    // Exactly floor((B^(2n) - 1) / d), by one division.
    ScratchWords buffer(WordsOf(2 * n));
    Word* num = buffer.data();
    std::memset(num, 0xFF, WordsOf(2 * n) * sizeof(Word));
    SetLimbAt(x, n, DivLimbs(x, num, 2 * n, d, n));
    return;
  }
  const std::size_t l = (n - 1) / 2;
  const std::size_t h = n - l;
  // T = d Xh for the reciprocal Xh (h + 1 limbs) of d's top h limbs.
  ScratchWords buffer(WordsOf((h + 1) + (n + h + 1) + 2 * (h + 1)));
  Word* xh = buffer.data();
  Word* t = xh + WordsOf(h + 1);
  Word* u = t + WordsOf(n + h + 1);
  ReciprocalLimbs(xh, d + WordsOf(l), h);
  MulLimbs(t, d, n, xh, h + 1);
  while (LimbAt(t, n + h) != 0) {
    SubWord(xh, xh, WordsOf(h + 1), 1);
    Sub(t, t, WordsOf(n + h + 1), d, WordsOf(n));
  }
  // B^(n + h) - T is below a few d, so it fits in n + 1 limbs; its limbs from l on times Xh give
  // the correction.
  for (std::size_t i = 0; i < n + h; ++i) {
    SetLimbAt(t, i, ~LimbAt(t, i));
  }
  AddWord(t, t, WordsOf(n + h), 1);
  MulLimbs(u, t + WordsOf(l), h + 1, xh, h + 1);
  ZeroWords(x, WordsOf(l));
  CopyWords(x + WordsOf(l), xh, WordsOf(h + 1));
  Add(x, x, WordsOf(n + 1), u + WordsOf(2 * h - l), WordsOf(l + 2));
}

// a[0..2n) - q d, which is below a few d, into a[0..n]: from q d modulo 2^(64L) - 1 by the
// cyclic transform, L >= n the next power of two, half the transform of the whole product. The
// remainder r is then known modulo 2^(64L) - 1, and as r < 2^(64(n+1)) <= 2^(64L) that leaves
// r = R + j (2^(64L) - 1) with j small, which the low limb of r, a0 - q0 d0, settles. tp holds
// 2L limbs.
void RemainderByCyclicProduct(Word* a, const Word* q, const Word* d, std::size_t n, Word* tp) {
  const std::size_t l = std::bit_ceil(n);
  const Limb low = LimbAt(a, 0) - LimbAt(q, 0) * LimbAt(d, 0);
  detail::MulCyclicNtt(tp, l, q, WordsOf(n), d, WordsOf(n));
  // a modulo 2^(64L) - 1: its limbs from L on fold onto the bottom; then less q d.
  Word up = AddInto(a, WordsOf(l), a + WordsOf(l), WordsOf(2 * n - l));
  while (up != 0) {
    up = AddWord(a, a, WordsOf(l), up);
  }
  if (SubN(a, a, tp, WordsOf(l)) != 0) {
    // Below zero by 2^(64L): add 2^(64L) - 1 instead, which is one less.
    SubWord(a, a, WordsOf(l), 1);
  }
  const auto j = static_cast<std::int64_t>(LimbAt(a, 0) - low);
  QUILIX_CHECK(j >= -1 && j <= 8);
  if (j >= 0) {
    // r = (R - j) + j 2^(64L); limb L of it is limb n when L = n, and zero otherwise.
    const Limb top = static_cast<Limb>(j) - Sub1(a, a, l, static_cast<Limb>(j));
    if (l == n) {
      SetLimbAt(a, n, top);
    }
    QUILIX_CHECK(l == n || top == 0);
  } else {
    // R = 2^(64L) - 1 stands for a remainder of zero.
    ZeroWords(a, WordsOf(n + 1));
  }
}

// a[0..2n) by d[0..n) with its reciprocal x (n + 1 limbs), for a[n..2n) < d: q gets n limbs,
// the remainder a[0..n). tp holds 4n + 2 limbs.
void DivBlock(Word* q, Word* a, const Word* d, const Word* x, std::size_t n, Word* tp) {
  Word* p = tp;
  Word* top = a + WordsOf(n);
  // q = a_top + floor(a_top x / B^n), at most a few units below the true quotient.
  MulLimbs(p, top, n, x, n);
  AddN(q, top, p + WordsOf(n), WordsOf(n));
  if (WordsOf(n) >= kDivCyclicThreshold) {
    RemainderByCyclicProduct(a, q, d, n, tp);
  } else {
    MulLimbs(p, q, n, d, n);
    // The remainder is below a few d, so its low n + 1 limbs say everything.
    SubN(a, a, p, WordsOf(n + 1));
  }
  while (LimbAt(a, n) != 0 || CompareN(a, d, WordsOf(n)) >= 0) {
    const Limb borrow = SubN(a, a, d, WordsOf(n));
    SetLimbAt(a, n, LimbAt(a, n) - borrow);
    AddWord(q, q, WordsOf(n), 1);
  }
}

}  // namespace

Limb DivNewtonLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn) {
  const Limb qh = TopQuotientLimb(a, an, d, dn);
  const std::size_t qn = an - dn;
  // The odd part of the quotient at the top is short: Burnikel-Ziegler's block does it.
  std::size_t j = qn - qn % dn;
  if (j != qn) {
    DivRecursiveLimbs(q + WordsOf(j), a + WordsOf(j), an - j, d, dn);
  }
  if (j == 0) {
    return qh;
  }
  ScratchWords buffer(WordsOf((dn + 1) + (4 * dn + 2)));
  Word* x = buffer.data();
  ReciprocalLimbs(x, d, dn);
  while (j > 0) {
    platform::ThrowIfCancelled();
    j -= dn;
    DivBlock(q + WordsOf(j), a + WordsOf(j), d, x, dn, x + WordsOf(dn + 1));
  }
  return qh;
}

}  // namespace quilix::kernel

// Division through a reciprocal for the largest divisors. The reciprocal of the divisor comes
// from Newton's iteration, each step doubling its length (Brent and Zimmermann, Modern Computer
// Arithmetic, algorithm 3.5); after that every 2n / n block of the division costs two products:
// the quotient is the upper half of the dividend's upper half times the reciprocal, a few units
// too small at most, and the remainder the dividend less quotient times divisor. Burnikel-Ziegler
// instead needs about log(n) products of each size, which is more once products are made by the
// number-theoretic transform. Two of the reciprocal's products are made at the transform's length:
// the one whose result is known to be close to a power of B by the cyclic transform, and the
// square-shaped one whose halves are a limb or two past a power of two by splitting those limbs
// off.
#include <bit>
#include <cstdint>
#include <cstring>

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

// e[0..L+2) = V - j + j B^L in two's complement, for V = e[0..L): the value V + j (B^L - 1).
void Unfold(Word* e, std::size_t l, std::int64_t j) {
  SetLimbAt(e, l, 0);
  SetLimbAt(e, l + 1, 0);
  if (j >= 0) {
    SubWord(e, e, WordsOf(l + 2), static_cast<Word>(j));
    AddWord(e + WordsOf(l), e + WordsOf(l), WordsOf(2), static_cast<Word>(j));
  } else {
    AddWord(e, e, WordsOf(l + 2), static_cast<Word>(-j));
    SubWord(e + WordsOf(l), e + WordsOf(l), WordsOf(2), static_cast<Word>(-j));
  }
}

// E = B^(n+h) - d Xh into e[0..L+2) (two's complement), Xh = xh[0..h] the reciprocal of d's top h
// limbs, from d Xh modulo B^L - 1 for a power of two L >= n: the cyclic transform of length L
// rather than the whole product's. With d = Dh B^l + Dl (Dl < B^l, n = h + l), the reciprocal's
// contract Dh Xh < B^(2h) <= Dh (Xh + 2) and Dh >= B^h / 2 give Xh < 2 B^h, so
//   d Xh <= (B^(2h) - 1) B^l + Dl Xh < B^(n+h) + 2 B^n   and   B^(n+h) <= Dh B^l (Xh + 2) <= d (Xh
//   + 2),
// that is -2 B^n < E <= 2d < 2 B^n. The residue V of E modulo B^L - 1 in [0, B^L) then leaves
// E = V + j (B^L - 1) with -3 <= j <= 2, and as B^L - 1 = -1 modulo B, the lowest limb of E,
// -d0 xh0 mod B, gives j = V0 - E0 modulo B.
void ReciprocalErrorByCyclic(Word* e, const Word* xh, const Word* d, std::size_t n, std::size_t h,
                             std::size_t l) {
  detail::MulCyclicNtt(e, l, d, WordsOf(n), xh, WordsOf(h + 1));
  // V = B^((n+h) mod L) - R as ~R + B^s, the carry out of limb L coming back in at limb 0.
  for (std::size_t i = 0; i < l; ++i) {
    SetLimbAt(e, i, ~LimbAt(e, i));
  }
  const std::size_t s = (n + h) % l;
  Word carry = AddWord(e + WordsOf(s), e + WordsOf(s), WordsOf(l - s), 1);
  while (carry != 0) {
    carry = AddWord(e, e, WordsOf(l), carry);
  }
  const Limb e0 = 0 - LimbAt(d, 0) * LimbAt(xh, 0);
  const auto j = static_cast<std::int64_t>(LimbAt(e, 0) - e0);
  QUILIX_CHECK(j >= -3 && j <= 2);
  Unfold(e, l, j);
}

// z[0..2n) = x y for x, y of n limbs. The reciprocal's halves are a limb or two past a power of
// two k, where the whole product would take a transform twice as long as the k by k one; so
// x y = x0 y0 + B^k (x1 y + x0 y1) for x = x1 B^k + x0 and y = y1 B^k + y0, the last two
// products rows of a few limbs.
void MulPastPowerLimbs(Word* z, const Word* x, const Word* y, std::size_t n) {
  const std::size_t k = std::bit_floor(n);
  const std::size_t r = n - k;
  if (r == 0 || r > 4 || WordsOf(k) < kNttFilledThreshold) {
    MulLimbs(z, x, n, y, n);
    return;
  }
  MulLimbs(z, x, k, y, k);
  ZeroWords(z + WordsOf(2 * k), WordsOf(2 * r));
  ScratchWords buffer(WordsOf(n + r));
  Word* row = buffer.data();
  MulLimbs(row, y, n, x + WordsOf(k), r);
  AddInto(z + WordsOf(k), WordsOf(2 * n - k), row, WordsOf(n + r));
  MulLimbs(row, x, k, y + WordsOf(k), r);
  AddInto(z + WordsOf(k), WordsOf(2 * n - k), row, WordsOf(k + r));
}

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
  // While T >= B^(n+h), Xh is one less; then B^(n + h) - T is below a few d, so it fits in n + 1
  // limbs, and its limbs from l on times Xh give the correction.
  const std::size_t cl = std::bit_ceil(n);
  if (cl < std::bit_ceil(n + h) && WordsOf(cl) >= kDivExactCyclicThreshold) {
    ScratchWords error(WordsOf(cl + 2));
    Word* e = error.data();
    ReciprocalErrorByCyclic(e, xh, d, n, h, cl);
    while (e[WordsOf(cl + 2) - 1] >> 31 != 0 || NormalizedLimbs(e, cl + 2) == 0) {
      SubWord(xh, xh, WordsOf(h + 1), 1);
      AddInto(e, WordsOf(cl + 2), d, WordsOf(n));
    }
    QUILIX_CHECK(NormalizedLimbs(e + WordsOf(n + 1), cl + 1 - n) == 0);
    CopyWords(t, e, WordsOf(n + 1));
  } else {
    MulLimbs(t, d, n, xh, h + 1);
    while (LimbAt(t, n + h) != 0) {
      SubWord(xh, xh, WordsOf(h + 1), 1);
      Sub(t, t, WordsOf(n + h + 1), d, WordsOf(n));
    }
    for (std::size_t i = 0; i < n + h; ++i) {
      SetLimbAt(t, i, ~LimbAt(t, i));
    }
    AddWord(t, t, WordsOf(n + h), 1);
  }
  MulPastPowerLimbs(u, t + WordsOf(l), xh, h + 1);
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

// a[0..n+k) by d[0..n) with the reciprocal X = B^k + x[0..k) (x of k + 1 limbs) of d's top k
// limbs Dt, k < n, for R = a[0..n+k) < d B^k: q gets k limbs, the remainder a[0..n). tp holds
// 4n + 2 limbs. With D = d / B^(n-k) and Y = R / B^(n-k) (reals, Dt = floor(D)), the quotient is
// Q = floor(Y / D), and Qt = floor(Y / Dt) >= Q; as Y / Dt - Y / D < Y / (Dt D) < B^k / Dt <= 2
// (Y < D B^k, Dt >= B^k / 2), Qt <= Q + 2. The estimate q = floor(Ah X / B^k) from the top k
// limbs Ah = floor(R / B^n) of A = floor(Y) is below A / Dt (d X < B^(2k)), so q <= Qt, and from
// B^(2k) <= Dt (X + 2) and Ah > A / B^k - 1, q > A / Dt - B^k / Dt - 2 >= A / Dt - 4, so
// q >= Qt - 4. A q of B^k or more (Ah = Dt) is cut to B^k - 1, still at least Q. So
// Q - 4 <= q <= Q + 2, and R - q d lies in [-2d, 5d): below B^n in size by a factor of five,
// known from its residue modulo B^L - 1 (L >= n) and its low limb as in ReciprocalErrorByCyclic,
// with j from -3 to 4.
void DivShortReciprocalBlock(Word* q, Word* a, const Word* d, std::size_t n, const Word* x,
                             std::size_t k, Word* tp) {
  Word* top = a + WordsOf(n);
  MulLimbs(tp, top, k, x, k);
  if (AddN(q, top, tp + WordsOf(k), WordsOf(k)) != 0) {
    std::memset(q, 0xFF, WordsOf(k) * sizeof(Word));
  }
  const std::size_t l = std::bit_ceil(n);
  Word* e = nullptr;
  std::size_t m = 0;
  if (l < std::bit_ceil(n + k) && WordsOf(l) >= kDivCyclicThreshold) {
    const Limb low = LimbAt(a, 0) - LimbAt(q, 0) * LimbAt(d, 0);
    detail::MulCyclicNtt(tp, l, q, WordsOf(k), d, WordsOf(n));
    // R modulo B^L - 1, its limbs from L on folded onto the bottom, less q d.
    e = tp + WordsOf(l);
    CopyWords(e, a, WordsOf(l));
    Word up = AddInto(e, WordsOf(l), a + WordsOf(l), WordsOf(n + k - l));
    while (up != 0) {
      up = AddWord(e, e, WordsOf(l), up);
    }
    if (SubN(e, e, tp, WordsOf(l)) != 0) {
      SubWord(e, e, WordsOf(l), 1);
    }
    const auto j = static_cast<std::int64_t>(LimbAt(e, 0) - low);
    QUILIX_CHECK(j >= -3 && j <= 4);
    Unfold(e, l, j);
    m = l + 2;
  } else {
    MulLimbs(tp, q, k, d, n);
    // R - q d in two's complement over n + 2 limbs, which hold it.
    e = tp + WordsOf(n + k);
    SubN(e, a, tp, WordsOf(n + 2));
    m = n + 2;
  }
  while (e[WordsOf(m) - 1] >> 31 != 0) {
    AddInto(e, WordsOf(m), d, WordsOf(n));
    SubWord(q, q, WordsOf(k), 1);
  }
  while (NormalizedLimbs(e + WordsOf(n), m - n) != 0 || CompareN(e, d, WordsOf(n)) >= 0) {
    SubFrom(e, WordsOf(m), d, WordsOf(n));
    AddWord(q, q, WordsOf(k), 1);
  }
  CopyWords(a, e, WordsOf(n));
}

}  // namespace

Limb DivNewtonLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn) {
  const Limb qh = TopQuotientLimb(a, an, d, dn);
  const std::size_t qn = an - dn;
  // A quotient shorter than two divisors comes in blocks of half the divisor, from the
  // reciprocal of its top half, which costs half as much as the whole one's.
  const std::size_t k = qn < 2 * dn ? dn - dn / 2 : dn;
  // The odd part of the quotient at the top is short: Burnikel-Ziegler's block does it.
  std::size_t j = qn - qn % k;
  if (j != qn) {
    DivRecursiveLimbs(q + WordsOf(j), a + WordsOf(j), an - j, d, dn);
  }
  if (j == 0) {
    return qh;
  }
  ScratchWords buffer(WordsOf((k + 1) + (4 * dn + 2)));
  Word* x = buffer.data();
  ReciprocalLimbs(x, d + WordsOf(dn - k), k);
  while (j > 0) {
    platform::ThrowIfCancelled();
    j -= k;
    if (k == dn) {
      DivBlock(q + WordsOf(j), a + WordsOf(j), d, x, dn, x + WordsOf(dn + 1));
    } else {
      DivShortReciprocalBlock(q + WordsOf(j), a + WordsOf(j), d, dn, x, k, x + WordsOf(k + 1));
    }
  }
  return qh;
}

}  // namespace quilix::kernel

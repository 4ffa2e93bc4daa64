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
#include <algorithm>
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

// e[0..m) = V - j + j B^L in two's complement, for V = e[0..L) and m > L: the value V + j (B^L -
// 1), j of magnitude jm[0..w) limbs (w <= L, w < m - L) and sign `negative`.
void Unfold(Word* e, std::size_t l, std::size_t m, const Word* jm, std::size_t w, bool negative) {
  ZeroWords(e + WordsOf(l), WordsOf(m - l));
  if (negative) {
    AddInto(e, WordsOf(m), jm, WordsOf(w));
    SubFrom(e + WordsOf(l), WordsOf(m - l), jm, WordsOf(w));
  } else {
    SubFrom(e, WordsOf(m), jm, WordsOf(w));
    AddInto(e + WordsOf(l), WordsOf(m - l), jm, WordsOf(w));
  }
}

// The value E = V + j (B^L - 1) into e[0..m) as Unfold does, from V = e[0..L) and E's low w
// limbs el[0..w) (w <= L, w < m - L), for |j| < B^w / 2 with its top limb at most `bound`: as
// B^L - 1 = -1 modulo B^w, j = V - E modulo B^w. scratch holds w limbs.
void UnfoldByLow(Word* e, std::size_t l, std::size_t m, const Word* el, std::size_t w, Limb bound,
                 Word* scratch) {
  Word* jm = scratch;
  SubN(jm, e, el, WordsOf(w));
  const bool negative = jm[WordsOf(w) - 1] >> 31 != 0;
  if (negative) {
    for (std::size_t i = 0; i < WordsOf(w); ++i) {
      jm[i] = ~jm[i];
    }
    AddWord(jm, jm, WordsOf(w), 1);
  }
  QUILIX_CHECK(LimbAt(jm, w - 1) <= bound);
  Unfold(e, l, m, jm, w, negative);
}

// x modulo B^L - 1 into f[0..L), for x[0..xn) with L < xn <= 2L: its limbs from L on folded onto
// the bottom.
void FoldLimbs(Word* f, const Word* x, std::size_t xn, std::size_t l) {
  CopyWords(f, x, WordsOf(l));
  Word up = AddInto(f, WordsOf(l), x + WordsOf(l), WordsOf(xn - l));
  while (up != 0) {
    up = AddWord(f, f, WordsOf(l), up);
  }
}

// The power of two L below n whose cyclic transform gives a result of about n limbs, short enough
// to be known from its low limbs, when n is past L by at most an eighth of it and by fewer than
// `most` limbs; 0 otherwise. The recursion of the reciprocal makes lengths one limb past a power
// of two, and the exact division's top half divisors two limbs past one.
std::size_t PowerJustBelow(std::size_t n, std::size_t most) {
  const std::size_t below = std::bit_floor(n);
  if (below < n && 8 * (n - below) <= below && n - below < most) {
    return below;
  }
  return 0;
}

// E = B^(n+h) - d Xh into e[0..m) (two's complement), Xh = xh[0..h] the reciprocal of d's top h
// limbs, from d Xh modulo B^L - 1 for a power of two L: the cyclic transform of length L rather
// than the whole product's. m is L + 2 for L >= n, n + 2 for L < n, where n = L + s and s + 1 <=
// h, L. With d = Dh B^l + Dl (Dl < B^l, n = h + l), the reciprocal's contract Dh Xh < B^(2h) <=
// Dh (Xh + 2) and Dh >= B^h / 2 give Xh < 2 B^h, so
//   d Xh <= (B^(2h) - 1) B^l + Dl Xh < B^(n+h) + 2 B^n   and   B^(n+h) <= Dh B^l (Xh + 2) <= d (Xh
//   + 2),
// that is -2 B^n < E <= 2d < 2 B^n. The residue V of E modulo B^L - 1 in [0, B^L) then leaves
// E = V + j (B^L - 1) with -2 B^s - 2 <= j <= 2 B^s (s = 0 for L >= n), and as B^L - 1 = -1
// modulo B^(s+1), the lowest s + 1 limbs of E, those of -d Xh from the low s + 1 limbs of d and
// Xh, give j = V - E modulo B^(s+1), which the bound |j| < B^(s+1) / 2 makes unique. A divisor
// a limb or two past a power of two thus takes the transform of that power, not of twice it.
void ReciprocalErrorByCyclic(Word* e, const Word* xh, const Word* d, std::size_t n, std::size_t h,
                             std::size_t l) {
  const std::size_t s = n > l ? n - l : 0;
  const std::size_t w = s + 1;
  ScratchWords buffer(WordsOf(l + 3 * w));
  Word* folded = buffer.data();
  Word* low = folded + WordsOf(l);
  if (s == 0) {
    detail::MulCyclicNtt(e, l, d, WordsOf(n), xh, WordsOf(h + 1));
  } else {
    FoldLimbs(folded, d, n, l);
    detail::MulCyclicNtt(e, l, folded, WordsOf(l), xh, WordsOf(h + 1));
  }
  // V = B^t - R as ~R + B^t, t = (n + h) mod L, the carry out of limb L coming back in at limb 0.
  for (std::size_t i = 0; i < l; ++i) {
    SetLimbAt(e, i, ~LimbAt(e, i));
  }
  const std::size_t shift = (n + h) % l;
  Word carry = AddWord(e + WordsOf(shift), e + WordsOf(shift), WordsOf(l - shift), 1);
  while (carry != 0) {
    carry = AddWord(e, e, WordsOf(l), carry);
  }
  // E = -d Xh modulo B^w.
  MulLimbs(low, d, w, xh, w);
  for (std::size_t i = 0; i < WordsOf(w); ++i) {
    low[i] = ~low[i];
  }
  AddWord(low, low, WordsOf(w), 1);
  UnfoldByLow(e, l, s == 0 ? l + 2 : n + 2, low, w, 3, low + WordsOf(2 * w));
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

// The length of the cyclic transform that gives ReciprocalLimbs its error, 0 for the whole
// product: the power of two at or above n when the whole product's is longer, or the one just
// below n when n is at most an eighth past it, which the low limbs' short product settles. The
// recursion takes a power of two 2^k to 2^(k-1) + 1 limbs, and each level below to one limb past
// the next power: from a power of two, every level below the top is of this kind.
std::size_t CyclicErrorLength(std::size_t n, std::size_t h) {
  const std::size_t whole = std::bit_ceil(n + h);
  const std::size_t above = std::bit_ceil(n);
  if (above < whole && WordsOf(above) >= kDivExactCyclicThreshold) {
    return above;
  }
  const std::size_t below = PowerJustBelow(n, h);
  return WordsOf(below) >= kDivExactCyclicThreshold ? below : 0;
}

// X = B^n + x[0..n] (n + 1 limbs, the top one 1) with d X < B^(2n) <= d (X + 2), for d[0..n)
// normalized.
void ReciprocalLimbs(Word* x, const Word* d, std::size_t n) {
  if (n <= LimbsOf(kDivBurnikelThreshold)) {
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
  const std::size_t cl = CyclicErrorLength(n, h);
  if (cl != 0) {
    const std::size_t m = std::max(cl, n) + 2;
    ScratchWords error(WordsOf(m));
    Word* e = error.data();
    ReciprocalErrorByCyclic(e, xh, d, n, h, cl);
    while (e[WordsOf(m) - 1] >> 31 != 0 || NormalizedLimbs(e, m) == 0) {
      SubWord(xh, xh, WordsOf(h + 1), 1);
      AddInto(e, WordsOf(m), d, WordsOf(n));
    }
    QUILIX_CHECK(NormalizedLimbs(e + WordsOf(n + 1), m - (n + 1)) == 0);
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

// a[0..2n) - q d, which is below a few d, into a[0..n]: from q d modulo 2^(64L) - 1 for L >= n,
// by the cyclic transform (`transform`, L a power of two) or from two products of half L (even).
// The remainder r is then known modulo 2^(64L) - 1, and as r < 2^(64(n+1)) <= 2^(64L) that
// leaves r = R + j (2^(64L) - 1) with j small, which the low limb of r, a0 - q0 d0, settles. tp
// holds 2L limbs.
void RemainderByCyclicProduct(Word* a, const Word* q, const Word* d, std::size_t n, std::size_t l,
                              bool transform, Word* tp) {
  const Limb low = LimbAt(a, 0) - LimbAt(q, 0) * LimbAt(d, 0);
  if (transform) {
    detail::MulCyclicNtt(tp, l, q, WordsOf(n), d, WordsOf(n));
  } else {
    MulWrapLimbs(tp, l, q, n, d, n);
  }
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

// Whether a block's remainder of n limbs comes from the cyclic transform of length l >= n:
// from a shorter transform when the block fills it nearly, where the transform costs least for
// its length.
bool CyclicPays(std::size_t n, std::size_t l) {
  return WordsOf(l) >= kDivCyclicThreshold ||
         (WordsOf(l) >= kDivCyclicFilledThreshold && 8 * n >= kDivCyclicFilledEighths * l);
}

// a[0..2n) by d[0..n) with its reciprocal x (n + 1 limbs), for a[n..2n) < d: q gets n limbs,
// the remainder a[0..n). tp holds 4n + 2 limbs.
void DivBlock(Word* q, Word* a, const Word* d, const Word* x, std::size_t n, Word* tp) {
  Word* p = tp;
  Word* top = a + WordsOf(n);
  // q = a_top + floor(a_top x / B^n), at most a few units below the true quotient.
  MulLimbs(p, top, n, x, n);
  AddN(q, top, p + WordsOf(n), WordsOf(n));
  if (CyclicPays(n, std::bit_ceil(n))) {
    RemainderByCyclicProduct(a, q, d, n, std::bit_ceil(n), true, tp);
  } else if (WordsOf(n) >= kDivWrapThreshold) {
    RemainderByCyclicProduct(a, q, d, n, n + n % 2, false, tp);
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
// known from its residue modulo B^L - 1 and its low limbs as in ReciprocalErrorByCyclic, with j
// from -3 to 4 for L >= n, and from -2 B^s - 3 to 5 B^s + 1 for L = n - s below n. The folds
// modulo B^L - 1 need s < k and s + k <= L.
void DivShortReciprocalBlock(Word* q, Word* a, const Word* d, std::size_t n, const Word* x,
                             std::size_t k, Word* tp) {
  Word* top = a + WordsOf(n);
  MulLimbs(tp, top, k, x, k);
  if (AddN(q, top, tp + WordsOf(k), WordsOf(k)) != 0) {
    std::memset(q, 0xFF, WordsOf(k) * sizeof(Word));
  }
  std::size_t l = std::bit_ceil(n);
  if (l >= std::bit_ceil(n + k)) {
    l = k <= l / 2 ? PowerJustBelow(n, std::min(k, l / 2 - k + 1)) : 0;
  }
  // Below the transform's switch, the product modulo B^L - 1 for L = n (made even) by two
  // products of half the length, as DivBlock's remainders take it.
  const bool transform = l != 0 && CyclicPays(std::min(n, l), l);
  if (!transform) {
    l = WordsOf(n) >= kDivWrapThreshold ? n + n % 2 : 0;
  }
  Word* e = nullptr;
  std::size_t m = 0;
  if (l != 0) {
    const std::size_t s = n > l ? n - l : 0;
    const std::size_t w = s + 1;
    e = tp + WordsOf(l);
    m = std::max(l, n) + 2;
    Word* low = e + WordsOf(m);
    Word* folded = low + WordsOf(3 * w);
    // E = R - q d modulo B^w.
    MulLimbs(low, q, w, d, w);
    SubN(low, a, low, WordsOf(w));
    if (!transform) {
      MulWrapLimbs(tp, l, q, k, d, n);
    } else if (s == 0) {
      detail::MulCyclicNtt(tp, l, q, WordsOf(k), d, WordsOf(n));
    } else {
      FoldLimbs(folded, d, n, l);
      detail::MulCyclicNtt(tp, l, q, WordsOf(k), folded, WordsOf(l));
    }
    // R modulo B^L - 1, less q d.
    FoldLimbs(e, a, n + k, l);
    if (SubN(e, e, tp, WordsOf(l)) != 0) {
      SubWord(e, e, WordsOf(l), 1);
    }
    UnfoldByLow(e, l, m, low, w, 5, low + WordsOf(2 * w));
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

Limb DivNewtonLimbs(Word* q, Word* a, std::size_t an, const Word* d, std::size_t dn,
                    KeptReciprocal* kept) {
  const Limb qh = TopQuotientLimb(a, an, d, dn);
  const std::size_t qn = an - dn;
  // A quotient shorter than two divisors comes in two blocks of half its own length, from the
  // reciprocal of that many of the divisor's top limbs, which costs less than the whole one's;
  // the limb left over when the length is odd goes to Burnikel-Ziegler. Blocks of half the
  // divisor would leave a part of up to half a divisor to it, which costs more than a block.
  std::size_t k = qn < 2 * dn ? std::max(qn / 2, dn - dn / 2) : dn;
  // A kept reciprocal serves quotients a few limbs longer or shorter than the one it was made
  // for, which leave those few limbs to Burnikel-Ziegler: it is made for blocks kSlack limbs
  // shorter than half the quotient.
  constexpr std::size_t kSlack = 4;
  const bool keep = kept != nullptr && k < dn && k >= dn - dn / 2 + kSlack;
  if (keep) {
    if (kept->x == nullptr || kept->k > k || kept->k + 2 * kSlack < k) {
      kept->k = k - kSlack;
      kept->x = std::make_unique<ScratchWords>(WordsOf(kept->k + 1));
      ReciprocalLimbs(kept->x->data(), d + WordsOf(dn - kept->k), kept->k);
    }
    k = kept->k;
  }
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
  if (keep) {
    CopyWords(x, kept->x->data(), WordsOf(k + 1));
  } else {
    ReciprocalLimbs(x, d + WordsOf(dn - k), k);
  }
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

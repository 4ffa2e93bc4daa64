// Exact division by the 2-adic inverse of the divisor, for long quotients. The inverse
// I = b^-1 mod B^k (B = 2^64) comes from Newton's iteration, each step doubling its length; the
// quotient then comes in blocks of k limbs, each the remaining dividend's lowest k limbs times I
// modulo B^k, followed by the subtraction of that block times b. Both the Newton step and the
// subtraction need a product whose low part is known in advance, which the cyclic transform
// yields at about the cost of a product of half the length (MulKnownLowLimbs below), so the whole
// division costs a few products instead of the recursion's log(n) levels of them.
//
// Newton's step: let X = b I_h with b I_h = 1 (mod B^h), so X = 1 + E B^h (mod B^n) for n <= 2h.
// Then I_n = I_h - B^h (I_h E mod B^(n-h)) satisfies b I_n = (1 + E B^h)(1 - E B^h) = 1 - E^2
// B^(2h) = 1 (mod B^n), with E only needed modulo B^(n-h).
#include <algorithm>
#include <bit>
#include <cstring>

#include <quilix/cancellation.h>
#include "bigint/kernel/contracts.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {

// X = x y has zn = xn + yn limbs, its low kn limbs K known. Take W = X mod (B^L - 1) from the
// cyclic transform, L >= max(xn, yn, zn - kn) a power of two, and write X = X0 + X1 B^L with
// X0 < B^L and X1 < B^(zn - L) <= B^kn. Then Y = X0 + X1 < B^L + B^kn is congruent to W, and as
// W is any representative in [0, B^L), Y = W + j (B^L - 1) for j = 0 or 1. Modulo B^kn (kn <= L),
// X0 = K, so X1 = (W - j - K) mod B^kn = t - j for t = (W - K) mod B^kn, and X0 = W - t + j B^L.
// For j = 0 that needs W >= t, for j = 1 (X0 < B^L) W < t: exactly one of the two holds, so
// j = [W < t], and in both cases X0 = (W - t) mod B^L. The two candidates are the only ones, and
// X exists, so this is X; it is also unique as the residues modulo B^L - 1 and B^kn (coprime)
// fix X below (B^L - 1) B^kn, which X <= (B^xn - 1)(B^yn - 1) stays under.
void MulKnownLowLimbs(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                      const Word* low, std::size_t kn, bool transform) {
  QUILIX_CHECK(xn >= 1 && yn >= 1 && kn <= xn);
  const std::size_t zn = xn + yn;
  const std::size_t l = std::bit_ceil(std::max({xn, yn, zn - kn, std::size_t{2}}));
  if (l >= zn || (WordsOf(l) < kDivExactCyclicThreshold && !transform)) {
    MulLimbs(z, x, xn, y, yn);
    return;
  }
  detail::MulCyclicNtt(z, l, x, WordsOf(xn), y, WordsOf(yn));
  ScratchWords buffer(WordsOf(kn));
  Word* t = buffer.data();
  SubN(t, z, low, WordsOf(kn));
  const bool wrapped =
      NormalizedLimbs(z + WordsOf(kn), l - kn) == 0 && CompareN(z, t, WordsOf(kn)) < 0;
  const Word borrow = SubN(z, z, t, WordsOf(kn));
  SubWord(z + WordsOf(kn), z + WordsOf(kn), WordsOf(l - kn), borrow);
  if (wrapped) {
    SubWord(t, t, WordsOf(kn), 1);
  }
  CopyWords(z + WordsOf(l), t, WordsOf(zn - l));
  QUILIX_CHECK(NormalizedLimbs(t + WordsOf(zn - l), kn - (zn - l)) == 0);
  QUILIX_CHECK(contracts::ProductHolds(z, WordsOf(zn), x, WordsOf(xn), y, WordsOf(yn)));
}

void InverseHenselLimbs(Word* inv, const Word* b, std::size_t n) {
  QUILIX_CHECK(n >= 1 && (b[0] & 1) != 0);
  if (n < LimbsOf(kDivExactNewtonThreshold)) {
    // Directly: 1 / b from the low end.
    ScratchWords buffer(WordsOf(3 * n));
    Word* one = buffer.data();
    ZeroWords(one, WordsOf(n));
    one[0] = 1;
    DivExactRecursiveLimbs(inv, one, n, b, n, InverseOdd(LimbAt(b, 0)), one + WordsOf(n));
    return;
  }
  const std::size_t h = n - n / 2;
  const std::size_t l = n - h;
  InverseHenselLimbs(inv, b, h);
  // X = b[0..n) I_h, whose low h limbs are 1; E is its limbs h .. n.
  ScratchWords buffer(WordsOf((n + h) + h + 2 * l));
  Word* x = buffer.data();
  Word* one = x + WordsOf(n + h);
  Word* p = one + WordsOf(h);
  ZeroWords(one, WordsOf(h));
  one[0] = 1;
  MulKnownLowLimbs(x, inv, h, b, n, one, h);
  MulLimbs(p, inv, l, x + WordsOf(h), l);
  // inv[h..n) = -(I_h E) mod B^l; the low half stays I_h.
  ZeroWords(inv + WordsOf(h), WordsOf(l));
  SubN(inv + WordsOf(h), inv + WordsOf(h), p, WordsOf(l));
}

void DivExactNewtonLimbs(Word* q, Word* a, std::size_t qn, const Word* b, std::size_t bn) {
  QUILIX_CHECK(qn >= 2 && bn >= 1 && (b[0] & 1) != 0);
  const std::size_t bl = std::min(bn, qn);
  // Blocks as long as the divisor when the quotient is longer, else two halves.
  const std::size_t blocks = qn > bl ? (qn + bl - 1) / bl : 2;
  const std::size_t in = (qn + blocks - 1) / blocks;
  ScratchWords buffer(WordsOf(in + 2 * in + (in + bl)));
  Word* inv = buffer.data();
  Word* lo = inv + WordsOf(in);
  Word* x = lo + WordsOf(2 * in);
  InverseHenselLimbs(inv, b, in);
  for (std::size_t done = 0;;) {
    platform::ThrowIfCancelled();
    const std::size_t cur = std::min(in, qn - done);
    Word* ad = a + WordsOf(done);
    MulLimbs(lo, ad, cur, inv, cur);
    CopyWords(q + WordsOf(done), lo, WordsOf(cur));
    if (done + cur == qn) {
      return;
    }
    // Less this block times b: its low cur limbs cancel those of the dividend exactly, and only
    // the limbs below qn matter.
    const std::size_t rest = qn - done;
    const std::size_t m = std::min(bl, rest);
    MulKnownLowLimbs(x, q + WordsOf(done), cur, b, m, ad, cur);
    const std::size_t used = std::min(m, rest - cur);
    const Word borrow = SubN(ad + WordsOf(cur), ad + WordsOf(cur), x + WordsOf(cur), WordsOf(used));
    SubWord(ad + WordsOf(cur + used), ad + WordsOf(cur + used), WordsOf(rest - cur - used), borrow);
    done += cur;
  }
}

}  // namespace quilix::kernel

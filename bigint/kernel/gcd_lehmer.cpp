// Lehmer's GCD with double-digit steps: the Euclid steps of the top 128 bits, with cofactors of up
// to 64 bits, are collected first and then applied to the whole numbers in one pass of four
// limb products, which removes about 56 bits per pass (gcd_top.cpp). A full division step takes
// over when the tops cannot supply one safe step (a quotient of 64 bits or more).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <quilix/cancellation.h>
#include "bigint/kernel/contracts.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

Limb Gcd1(Limb a, Limb b) noexcept {
  if (a == 0 || b == 0) {
    return a | b;
  }
  const int common = std::countr_zero(a | b);
  a >>= std::countr_zero(a);
  do {
    b >>= std::countr_zero(b);
    if (a > b) {
      std::swap(a, b);
    }
    b -= a;
  } while (b != 0);
  return a << common;
}

int TrailingZeros(Wide x) noexcept {
  return Low(x) != 0 ? std::countr_zero(Low(x)) : 64 + std::countr_zero(High(x));
}

// Limb i of x shifted left by `shift` (< 64) bits, limbs below x read as zero.
Limb ShiftedLimb(const Word* x, std::size_t i, unsigned shift) noexcept {
  const Limb high = LimbAt(x, i);
  if (shift == 0) {
    return high;
  }
  return (high << shift) | (i > 0 ? LimbAt(x, i - 1) >> (64 - shift) : 0);
}

// (c B) mod d for c < d, from the normalized divisor dn = d 2^s and its reciprocal v: c 2^s is
// below dn, and (c B 2^s) mod dn = ((c B) mod d) 2^s.
Limb TimesBaseMod(Limb c, unsigned s, Limb dn, Limb v) noexcept {
  Limb r = 0;
  Div2By1(r, c << s, 0, dn, v);
  return r >> s;
}

}  // namespace

Wide Gcd2(Wide a, Wide b) noexcept {
  if (a == 0 || b == 0) {
    return a | b;
  }
  const int common = TrailingZeros(a | b);
  a >>= TrailingZeros(a);
  b >>= TrailingZeros(b);
  // Both odd: their difference is even, so each step halves the larger at least.
  while ((High(a) | High(b)) != 0) {
    if (a > b) {
      std::swap(a, b);
    }
    b -= a;
    if (b == 0) {
      return a << common;
    }
    b >>= TrailingZeros(b);
  }
  return static_cast<Wide>(Gcd1(Low(a), Low(b))) << common;
}

Limb Remainder1(const Word* a, std::size_t n, Limb high, Limb d) noexcept {
  QUILIX_CHECK(d != 0);
  // A power of two: the low bits.
  if ((d & (d - 1)) == 0) {
    return (n > 0 ? LimbAt(a, 0) : high) & (d - 1);
  }
  if (n == 0) {
    return high % d;
  }
  const auto s = static_cast<unsigned>(std::countl_zero(d));
  const Limb dn = d << s;
  const Limb v = Reciprocal(dn);
  if (n < 4) {
    // Too short to pay for the constants below: a limb at a time by the reciprocal, the value
    // shifted on the fly as normalizing d would (the bits shifted out on top below dn).
    Limb r = s == 0 ? 0 : high >> (64 - s);
    Div2By1(r, r, s == 0 ? high : (high << s) | (LimbAt(a, n - 1) >> (64 - s)), dn, v);
    for (std::size_t i = n; i-- > 0;) {
      Div2By1(r, r, ShiftedLimb(a, i, s), dn, v);
    }
    return r >> s;
  }
  // The value read so far, P, is kept as two limbs (h, l) with P = h B + l (mod d); taking the
  // next two limbs x1, x0 gives P B^2 + x1 B + x0 = h c3 + l c2 + x1 c1 + x0 (mod d) with
  // c_k = B^k mod d <= d - 1, a sum of at most (B - 1)(1 + 3 (d - 1)) < B^2 for d < B / 4, so
  // again two limbs. The four products are independent of one another, and only the two by h
  // and l wait for the step before, where a division by the reciprocal waits on two products
  // and its corrections for every limb. The quotient is never formed, nor the dividend shifted;
  // d is normalized for the constants and the last reduction only.
  const Limb c1 = TimesBaseMod(1, s, dn, v);
  const Limb c2 = TimesBaseMod(c1, s, dn, v);
  const Limb c3 = TimesBaseMod(c2, s, dn, v);
  if (s < 2) {
    // d >= B / 4, where those sums could overflow: P is kept as three limbs (t2, t1, t0) with
    // t2 <= 5 instead. Four limbs x3 .. x0 make x0 + x1 c1 + x2 c2 + x3 c3 + t0 c4 + t1 c5 + t2 c6
    // < B + 5 B^2 + 5 B < 6 B^2, two make x0 + x1 c1 + t0 c2 + t1 c3 + t2 c4 < 4 B^2, one less
    // still, so t2 stays at most 5. Each step waits on one product by the small t2 and a few
    // additions, where a division by the reciprocal waits on two products for every limb.
    const Limb c4 = TimesBaseMod(c3, s, dn, v);
    Limb t2 = 0;
    Limb t1 = high;
    Limb t0 = LimbAt(a, n - 1);
    const auto add = [](Wide& sum, Limb& top, Wide term) {
      sum += term;
      top += sum < term ? 1 : 0;
    };
    std::size_t i = n - 1;
    if (i >= 8) {
      // Two more constants pay from about 16 limbs (GcdShortVsGmp by two words with the top bit
      // set: 1.55 against 1.07 at 1024 words, 1.17 against 0.92 at 256).
      const Limb c5 = TimesBaseMod(c4, s, dn, v);
      const Limb c6 = TimesBaseMod(c5, s, dn, v);
      for (; i >= 4; i -= 4) {
        Wide sum = static_cast<Wide>(LimbAt(a, i - 3)) * c1 + LimbAt(a, i - 4);
        Limb top = 0;
        add(sum, top, static_cast<Wide>(LimbAt(a, i - 2)) * c2);
        add(sum, top, static_cast<Wide>(LimbAt(a, i - 1)) * c3);
        add(sum, top, static_cast<Wide>(t0) * c4);
        add(sum, top, static_cast<Wide>(t1) * c5);
        add(sum, top, static_cast<Wide>(t2) * c6);
        t2 = top;
        t1 = High(sum);
        t0 = Low(sum);
      }
    }
    for (; i >= 2; i -= 2) {
      Wide sum = static_cast<Wide>(LimbAt(a, i - 1)) * c1 + LimbAt(a, i - 2);
      Limb top = 0;
      add(sum, top, static_cast<Wide>(t0) * c2);
      add(sum, top, static_cast<Wide>(t1) * c3);
      add(sum, top, static_cast<Wide>(t2) * c4);
      t2 = top;
      t1 = High(sum);
      t0 = Low(sum);
    }
    if (i == 1) {
      Wide sum = static_cast<Wide>(t0) * c1 + LimbAt(a, 0);
      Limb top = 0;
      add(sum, top, static_cast<Wide>(t1) * c2);
      add(sum, top, static_cast<Wide>(t2) * c3);
      t2 = top;
      t1 = High(sum);
      t0 = Low(sum);
    }
    // The three limbs shifted as normalizing d would, t2 2^s < 16 below dn.
    Limb r = s == 0 ? t2 : (t2 << s) | (t1 >> (64 - s));
    Div2By1(r, r, s == 0 ? t1 : (t1 << s) | (t0 >> (64 - s)), dn, v);
    Div2By1(r, r, t0 << s, dn, v);
    return r >> s;
  }
  Wide p = Join(high, LimbAt(a, n - 1));
  std::size_t i = n - 1;
  if (s >= 3 && i >= 8) {
    // Four limbs a step for d < B / 8: the sum is at most (B - 1)(1 + 5 (d - 1)) < B^2. Two more
    // constants pay from about 16 limbs (GcdShortVsGmp by one word: 1.25 against 1.00 at 256
    // words, 1.50 against 1.05 at 1024).
    const Limb c4 = TimesBaseMod(c3, s, dn, v);
    const Limb c5 = TimesBaseMod(c4, s, dn, v);
    for (; i >= 4; i -= 4) {
      p = static_cast<Wide>(High(p)) * c5 + static_cast<Wide>(Low(p)) * c4 +
          static_cast<Wide>(LimbAt(a, i - 1)) * c3 + static_cast<Wide>(LimbAt(a, i - 2)) * c2 +
          static_cast<Wide>(LimbAt(a, i - 3)) * c1 + LimbAt(a, i - 4);
    }
  }
  for (; i >= 2; i -= 2) {
    p = static_cast<Wide>(High(p)) * c3 + static_cast<Wide>(Low(p)) * c2 +
        static_cast<Wide>(LimbAt(a, i - 1)) * c1 + LimbAt(a, i - 2);
  }
  if (i == 1) {
    // One limb: at most (B - 1)(1 + 2 (d - 1)).
    p = static_cast<Wide>(High(p)) * c2 + static_cast<Wide>(Low(p)) * c1 + LimbAt(a, 0);
  }
  // h mod d first (h >> (64 - s) < 2^s <= dn / 2), then (h mod d) B + l, whose top limb shifted,
  // at most (d - 1) 2^s + 2^s - 1, is below dn.
  Limb r = 0;
  Div2By1(r, High(p) >> (64 - s), High(p) << s, dn, v);
  Div2By1(r, r | (Low(p) >> (64 - s)), Low(p) << s, dn, v);
  return r >> s;
}

Wide Remainder2(const Word* a, std::size_t n, Limb high, Limb b1, Limb b0) noexcept {
  QUILIX_CHECK(n >= 1 && b1 != 0);
  const auto shift = static_cast<unsigned>(std::countl_zero(b1));
  const Limb d1 = shift == 0 ? b1 : (b1 << shift) | (b0 >> (64 - shift));
  const Limb d0 = b0 << shift;
  const Limb v = Reciprocal(d1, d0);
  // The value shifted as normalizing b would, a limb at a time from the top: the bits shifted
  // out, below 2^shift <= d1, then high, so (r1, r0) starts below (d1, d0) as each three-by-two
  // division needs.
  Limb r1 = shift == 0 ? 0 : high >> (64 - shift);
  Limb r0 = shift == 0 ? high : (high << shift) | (LimbAt(a, n - 1) >> (64 - shift));
  for (std::size_t i = n; i-- > 0;) {
    Div3By2(r1, r0, r1, r0, ShiftedLimb(a, i, shift), d1, d0, v);
  }
  return Join(r1 >> shift, shift == 0 ? r0 : (r0 >> shift) | (r1 << (64 - shift)));
}

Wide TopLimbs(const Word* x, std::size_t n, unsigned shift) noexcept {
  QUILIX_CHECK(n >= 2 && shift < 64);
  const Limb x1 = LimbAt(x, n - 1);
  const Limb x2 = LimbAt(x, n - 2);
  const Limb x3 = n >= 3 ? LimbAt(x, n - 3) : 0;
  if (shift == 0) {
    return Join(x1, x2);
  }
  return Join((x1 << shift) | (x2 >> (64 - shift)), (x2 << shift) | (x3 >> (64 - shift)));
}

namespace {

// a mod b in place for bn >= 2 and quotients of a few limbs, the common case of the GCDs'
// division steps. Each quotient limb is estimated from the top three limbs of the remainder and
// the top two of b, both shifted as normalizing b would, which gives it or one more; one pass
// subtracts it times b in place, and an add-back corrects the rare estimate too large. Unlike the
// general division this copies and shifts nothing, which for a quotient of one limb is most of
// the work.
void DivideShortQuotient(Word* q, Word* a, std::size_t an, const Word* b, std::size_t bn) {
  const auto shift = static_cast<unsigned>(std::countl_zero(LimbAt(b, bn - 1)));
  const Limb d1 = ShiftedLimb(b, bn - 1, shift);
  const Limb d0 = ShiftedLimb(b, bn - 2, shift);
  const Limb v = Reciprocal(d1, d0);
  for (std::size_t j = an - bn + 1; j-- > 0;) {
    // The remainder so far is below b B^(j + 1), so its limbs from j + bn + 1 up are zero and its
    // shifted top stays within three limbs.
    const std::size_t top = j + bn;
    const Limb r_top = top < an ? LimbAt(a, top) : 0;
    const Limb u2 = shift == 0 ? r_top : (r_top << shift) | (LimbAt(a, top - 1) >> (64 - shift));
    const Limb u1 = ShiftedLimb(a, top - 1, shift);
    const Limb u0 = ShiftedLimb(a, top - 2, shift);
    Limb qj = ~Limb{0};
    if (u2 < d1 || (u2 == d1 && u1 < d0)) {
      Limb r1 = 0;
      Limb r0 = 0;
      qj = Div3By2(r1, r0, u2, u1, u0, d1, d0, v);
    }
    Limb high = r_top - SubMul1(a + WordsOf(j), b, bn, qj);
    while (high != 0) {
      high += AddN(a + WordsOf(j), a + WordsOf(j), b, WordsOf(bn));
      --qj;
    }
    if (top < an) {
      SetLimbAt(a, top, 0);
    }
    if (q != nullptr) {
      SetLimbAt(q, j, qj);
    }
  }
}

}  // namespace

std::size_t DivideInPlaceLimbs(Word* q, Word* a, std::size_t an, const Word* b, std::size_t bn) {
  QUILIX_CHECK(an >= bn && bn >= 1 && (b[2 * bn - 1] != 0 || b[2 * bn - 2] != 0));
  if (q == nullptr && bn <= 2) {
    if (bn == 1) {
      const Limb r = Remainder1(a, an - 1, LimbAt(a, an - 1), LimbAt(b, 0));
      ZeroWords(a, WordsOf(an));
      SetLimbAt(a, 0, r);
      return r != 0 ? 1 : 0;
    }
    const Wide r = Remainder2(a, an - 1, LimbAt(a, an - 1), LimbAt(b, 1), LimbAt(b, 0));
    ZeroWords(a, WordsOf(an));
    SetLimbAt(a, 0, Low(r));
    SetLimbAt(a, 1, High(r));
    return NormalizedLimbs(a, 2);
  }
  if (bn >= 2 && an - bn < LimbsOf(kGcdShortQuotientWords)) {
    DivideShortQuotient(q, a, an, b, bn);
    return NormalizedLimbs(a, bn);
  }
  const auto shift = static_cast<unsigned>(std::countl_zero(LimbAt(b, bn - 1)));
  ScratchWords buffer(WordsOf((an + 1) + bn + (an - bn + 2)));
  Word* aa = buffer.data();
  Word* dd = aa + WordsOf(an + 1);
  Word* qq = dd + WordsOf(bn);
  CopyWords(aa, a, WordsOf(an));
  CopyWords(dd, b, WordsOf(bn));
  std::size_t alen = an;
  if (shift != 0) {
    ShiftLeftLimbs(dd, dd, bn, shift);
    SetLimbAt(aa, alen++, ShiftLeftLimbs(aa, aa, an, shift));
  }
  SetLimbAt(qq, alen - bn, DivLimbs(qq, aa, alen, dd, bn));
  if (shift != 0) {
    ShiftRightLimbs(aa, aa, bn, shift);
  }
  CopyWords(a, aa, WordsOf(bn));
  ZeroWords(a + WordsOf(bn), WordsOf(an - bn));
  if (q != nullptr) {
    CopyWords(q, qq, WordsOf(an - bn + 1));
  }
  return NormalizedLimbs(a, bn);
}

void LehmerStep(Word*& a, std::size_t& an, Word*& b, std::size_t& bn, Word*& spare) {
  Cofactors m;
  const auto shift = static_cast<unsigned>(std::countl_zero(LimbAt(a, an - 1)));
  const int passes = an >= LimbsOf(kGcdLehmerDeepTopWords) ? 3 : 2;
  if (an - bn < 2 && ReduceTop(TopLimbs(a, an, shift), TopLimbs(b, an, shift), 0, m, passes)) {
    ApplyInverseLimbs(spare, a, b, an, m);
    std::swap(a, spare);
    const std::size_t n = an;
    an = NormalizedLimbs(a, n);
    bn = NormalizedLimbs(b, n);
    if (CompareLimbs(a, an, b, bn) < 0) {
      std::swap(a, b);
      std::swap(an, bn);
    }
    return;
  }
  an = DivideInPlaceLimbs(nullptr, a, an, b, bn);
  std::swap(a, b);
  std::swap(an, bn);
}

Word* GcdLehmerLimbs(Word* a, std::size_t an, Word* b, std::size_t bn, Word* spare,
                     std::size_t& gn) {
  if (CompareLimbs(a, an, b, bn) < 0) {
    std::swap(a, b);
    std::swap(an, bn);
  }
  for (;;) {
    platform::ThrowIfCancelled();
    if (bn == 0) {
      gn = an;
      return a;
    }
    if (bn == 1) {
      const Limb d = LimbAt(b, 0);
      SetLimbAt(a, 0, Gcd1(d, Remainder1(a, an - 1, LimbAt(a, an - 1), d)));
      gn = 1;
      return a;
    }
    LehmerStep(a, an, b, bn, spare);
  }
}

std::size_t GcdLehmer(Word* g, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  const std::size_t gw = std::min(an, bn);
  QUILIX_CHECK(contracts::Disjoint(g, gw, a, an) && contracts::Disjoint(g, gw, b, bn));
  an = Normalized(a, an);
  bn = Normalized(b, bn);
  QUILIX_CHECK(an >= 1 && bn >= 1);
  if (std::min(an, bn) <= 4) {
    // One or two limbs against any length: one remainder read from the operand where it lies,
    // then the steps on one or two limbs in registers, without allocations, copies of the long
    // operand or powers of two to take out.
    const bool a_short = an <= bn;
    const Word* x = a_short ? b : a;
    const std::size_t xn = a_short ? bn : an;
    const Word* y = a_short ? a : b;
    const std::size_t yn = a_short ? an : bn;
    const Limb high = xn % 2 != 0 ? x[xn - 1] : 0;
    if (yn <= 2) {
      const Limb d = yn == 2 ? LoadLimb(y) : y[0];
      const Limb gcd = Gcd1(d, Remainder1(x, xn / 2, high, d));
      ZeroWords(g, gw);
      g[0] = static_cast<Word>(gcd);
      if (gw >= 2) {
        g[1] = static_cast<Word>(gcd >> 32);
      }
      return Normalized(g, gw);
    }
    Word v[4] = {};
    CopyWords(v, y, yn);
    const Limb v1 = LimbAt(v, 1);
    const Limb v0 = LimbAt(v, 0);
    Wide u = 0;
    if (xn <= 4) {
      Word w[4] = {};
      CopyWords(w, x, xn);
      u = Join(LimbAt(w, 1), LimbAt(w, 0));
    } else {
      u = Remainder2(x, xn / 2, high, v1, v0);
    }
    // On two limbs binary steps beat Lehmer's: a subtraction and a shift each, where the tops'
    // reduction pays for its set-up and the application of its cofactors (GcdShortVsGmp by 3
    // and 4 words: 0.63 to 0.79 against 1.26 to 1.50 at 4 words, 0.65 to 0.77 against 0.98 to
    // 1.24 at 16).
    const Wide gcd = Gcd2(u, Join(v1, v0));
    ZeroWords(g, gw);
    for (std::size_t i = 0; i < std::min<std::size_t>(gw, 4); ++i) {
      g[i] = static_cast<Word>(gcd >> (32 * i));
    }
    return Normalized(g, gw);
  }
  const std::size_t cap = LimbsOf(std::max(an, bn));
  // Short operands in a buffer on the stack (kGcdStackWords).
  Word local[3 * kGcdStackWords];
  std::optional<ScratchWords> buffer;
  Word* x = WordsOf(cap) <= kGcdStackWords ? local : buffer.emplace(WordsOf(3 * cap)).data();
  Word* y = x + WordsOf(cap);
  const PowersOfTwo twos = PowersOfTwoToTakeOut(a, b);
  const std::size_t xn = LimbsOf(CopyShiftedDown(x, WordsOf(cap), a, an, twos.a));
  const std::size_t yn = LimbsOf(CopyShiftedDown(y, WordsOf(cap), b, bn, twos.b));
  std::size_t gn = 0;
  const Word* result = GcdLehmerLimbs(x, xn, y, yn, y + WordsOf(cap), gn);
  return StoreShiftedGcd(g, gw, result, gn, std::min(twos.a, twos.b));
}

}  // namespace quilix::kernel

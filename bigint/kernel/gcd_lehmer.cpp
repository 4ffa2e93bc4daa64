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

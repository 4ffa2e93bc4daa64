// Lehmer's GCD with double-digit steps: the Euclid steps of the top 128 bits, with cofactors of up
// to 64 bits, are collected first and then applied to the whole numbers in one pass of four
// limb products, which removes about 64 bits per pass. A full division step takes over when the
// tops cannot supply one safe step (a quotient of 64 bits or more).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/scratch.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace limbs {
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

// a mod d for one limb d != 0; a[0..n) is consumed.
Limb RemainderLimb(Word* a, std::size_t n, Limb d) noexcept {
  const auto s = static_cast<unsigned>(std::countl_zero(d));
  const Limb dn = d << s;
  const Limb top = s != 0 ? ShiftLeft(a, a, n, s) : 0;
  return DivRem1(a, a, n, dn, Reciprocal(dn), top) >> s;
}

}  // namespace

Wide Top(const Word* x, std::size_t n, unsigned shift) noexcept {
  QUILIX_CHECK(n >= 2 && shift < 64);
  const Limb x1 = Get(x, n - 1);
  const Limb x2 = Get(x, n - 2);
  const Limb x3 = n >= 3 ? Get(x, n - 3) : 0;
  if (shift == 0) {
    return Join(x1, x2);
  }
  return Join((x1 << shift) | (x2 >> (64 - shift)), (x2 << shift) | (x3 >> (64 - shift)));
}

std::size_t DivideInPlace(Word* q, Word* a, std::size_t an, const Word* b, std::size_t bn) {
  QUILIX_CHECK(an >= bn && bn >= 1 && (b[2 * bn - 1] != 0 || b[2 * bn - 2] != 0));
  const auto shift = static_cast<unsigned>(std::countl_zero(Get(b, bn - 1)));
  ScratchWords buffer(WordsOf((an + 1) + bn + (an - bn + 2)));
  Word* aa = buffer.data();
  Word* dd = aa + WordsOf(an + 1);
  Word* qq = dd + WordsOf(bn);
  Copy(aa, a, an);
  Copy(dd, b, bn);
  std::size_t alen = an;
  if (shift != 0) {
    ShiftLeft(dd, dd, bn, shift);
    Put(aa, alen++, ShiftLeft(aa, aa, an, shift));
  }
  Put(qq, alen - bn, DivLimbs(qq, aa, alen, dd, bn));
  if (shift != 0) {
    ShiftRight(aa, aa, bn, shift);
  }
  Copy(a, aa, bn);
  Zero(a + WordsOf(bn), an - bn);
  if (q != nullptr) {
    Copy(q, qq, an - bn + 1);
  }
  return Norm(a, bn);
}

Word* GcdLehmerLimbs(Word* a, std::size_t an, Word* b, std::size_t bn, Word* spare,
                     std::size_t& gn) {
  if (Compare(a, an, b, bn) < 0) {
    std::swap(a, b);
    std::swap(an, bn);
  }
  for (;;) {
    if (bn == 0) {
      gn = an;
      return a;
    }
    if (bn == 1) {
      const Limb d = Get(b, 0);
      Put(a, 0, Gcd1(d, an == 1 ? Get(a, 0) % d : RemainderLimb(a, an, d)));
      gn = 1;
      return a;
    }
    Cofactors m;
    const auto shift = static_cast<unsigned>(std::countl_zero(Get(a, an - 1)));
    if (an - bn < 2 && ReduceTop(Top(a, an, shift), Top(b, an, shift), 0, m)) {
      ApplyInverse(spare, a, b, an, m);
      std::swap(a, spare);
      const std::size_t n = an;
      an = Norm(a, n);
      bn = Norm(b, n);
      if (Compare(a, an, b, bn) < 0) {
        std::swap(a, b);
        std::swap(an, bn);
      }
      continue;
    }
    an = DivideInPlace(nullptr, a, an, b, bn);
    std::swap(a, b);
    std::swap(an, bn);
  }
}

std::size_t StoreGcd(Word* g, std::size_t gw, const Word* x, std::size_t n) noexcept {
  const std::size_t w = std::min(gw, WordsOf(n));
  std::memcpy(g, x, w * sizeof(Word));
  std::memset(g + w, 0, (gw - w) * sizeof(Word));
  return Normalized(g, gw);
}

}  // namespace limbs

std::size_t GcdLehmer(Word* g, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  const std::size_t gw = std::min(an, bn);
  QUILIX_CHECK(contracts::Disjoint(g, gw, a, an) && contracts::Disjoint(g, gw, b, bn));
  an = Normalized(a, an);
  bn = Normalized(b, bn);
  QUILIX_CHECK(an >= 1 && bn >= 1);
  const std::size_t cap = limbs::LimbsOf(std::max(an, bn));
  ScratchWords buffer(limbs::WordsOf(3 * cap));
  Word* x = buffer.data();
  Word* y = x + limbs::WordsOf(cap);
  limbs::Zero(x, 2 * cap);
  limbs::FromWords(x, a, an);
  limbs::FromWords(y, b, bn);
  std::size_t gn = 0;
  const Word* result = limbs::GcdLehmerLimbs(x, limbs::LimbsOf(an), y, limbs::LimbsOf(bn),
                                             y + limbs::WordsOf(cap), gn);
  return limbs::StoreGcd(g, gw, result, gn);
}

}  // namespace quilix::kernel

// The remainder of a limb array by one limb without its quotient, as the GCDs' first division
// step with a one-limb operand needs it.
#include <bit>

#include "bigint/kernel/limb_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

// (c B) mod d for c < d, from the normalized divisor dn = d 2^s and its reciprocal v: c 2^s is
// below dn, and (c B 2^s) mod dn = ((c B) mod d) 2^s.
Limb TimesBaseMod(Limb c, unsigned s, Limb dn, Limb v) noexcept {
  Limb r = 0;
  Div2By1(r, c << s, 0, dn, v);
  return r >> s;
}

}  // namespace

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

}  // namespace quilix::kernel

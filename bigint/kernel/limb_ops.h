// Helpers on limb arrays for the division, GCD and decimal kernels: Word storage read two words
// at a time, counts in limbs (the rule in limb.h). Those that are the same memory operation as a
// word helper are left to word_ops.h, called with WordsOf(n).
//
// Unless a function says otherwise, an output may be the same array as an input but must not
// overlap it in any other way.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "bigint/kernel/arch.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb.h"
#include "bigint/kernel/word_ops.h"

namespace quilix::kernel {

// Limbs from w words, the missing top half (odd w) zero.
inline void CopyToLimbs(Word* dst, const Word* src, std::size_t w) noexcept {
  if (w > 0) {
    std::memmove(dst, src, w * sizeof(Word));
  }
  if (w % 2 != 0) {
    dst[w] = 0;
  }
}

// Limbs without the zero limbs on top.
inline std::size_t NormalizedLimbs(const Word* p, std::size_t n) noexcept {
  while (n > 0 && LimbAt(p, n - 1) == 0) {
    --n;
  }
  return n;
}

// Compares values of possibly different lengths: negative, 0 or positive.
inline int CompareLimbs(const Word* a, std::size_t an, const Word* b, std::size_t bn) noexcept {
  an = NormalizedLimbs(a, an);
  bn = NormalizedLimbs(b, bn);
  if (an != bn) {
    return an < bn ? -1 : 1;
  }
  return CompareN(a, b, WordsOf(an));
}

// r = a - c over n limbs; returns the borrow.
inline Limb Sub1(Word* r, const Word* a, std::size_t n, Limb c) noexcept {
  std::size_t i = 0;
  for (; i < n && c != 0; ++i) {
    const Limb x = LimbAt(a, i);
    SetLimbAt(r, i, x - c);
    c = x < c ? 1 : 0;
  }
  if (r != a) {
    CopyWords(r + WordsOf(i), a + WordsOf(i), WordsOf(n - i));
  }
  return c;
}

// The rows over n limbs: r = a * m, r += a * m and r -= a * m, each returning the limb carried
// out (or borrowed). Mul1 and AddMul1 are the rows of the schoolbook product, SubMul1 the inner
// loop of the schoolbook and exact divisions. Each takes the BMI2 and ADX instructions where
// UseAdx (cpu.h) says so, the portable loop below otherwise. r must not overlap a, except that
// Mul1 may work in place.
Limb Mul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept;
Limb AddMul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept;
Limb SubMul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept;

inline Limb Mul1Portable(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
  Limb c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide p = static_cast<Wide>(LimbAt(a, i)) * m + c;
    SetLimbAt(r, i, Low(p));
    c = High(p);
  }
  return c;
}

inline Limb AddMul1Portable(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
  Limb c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide p = static_cast<Wide>(LimbAt(a, i)) * m + LimbAt(r, i) + c;
    SetLimbAt(r, i, Low(p));
    c = High(p);
  }
  return c;
}

inline Limb SubMul1Portable(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
  Limb c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide p = static_cast<Wide>(LimbAt(a, i)) * m + c;
    const Limb x = LimbAt(r, i);
    const Limb lo = Low(p);
    SetLimbAt(r, i, x - lo);
    c = High(p) + (x < lo ? 1 : 0);
  }
  return c;
}

// r = a << s over n >= 1 limbs for 0 < s < 64; returns the bits shifted out. Works from the top
// down, so r may also lie above a.
inline Limb ShiftLeftLimbs(Word* r, const Word* a, std::size_t n, unsigned s) noexcept {
  const Limb out = LimbAt(a, n - 1) >> (kLimbBits - s);
  for (std::size_t i = n - 1; i > 0; --i) {
    SetLimbAt(r, i, (LimbAt(a, i) << s) | (LimbAt(a, i - 1) >> (kLimbBits - s)));
  }
  SetLimbAt(r, 0, LimbAt(a, 0) << s);
  return out;
}

// r = a >> s over n >= 1 limbs for 0 < s < 64. Works from the bottom up, so r may also lie below
// a.
inline void ShiftRightLimbs(Word* r, const Word* a, std::size_t n, unsigned s) noexcept {
  for (std::size_t i = 0; i + 1 < n; ++i) {
    SetLimbAt(r, i, (LimbAt(a, i) >> s) | (LimbAt(a, i + 1) << (kLimbBits - s)));
  }
  SetLimbAt(r, n - 1, LimbAt(a, n - 1) >> s);
}

// z[0 .. xn+yn) = x * y by Mul, xn, yn >= 1.
inline void MulLimbs(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  Mul(z, x, WordsOf(xn), y, WordsOf(yn));
}

// Division by invariant integers with a precomputed reciprocal (Moller and Granlund): the
// quotient comes from one product with the reciprocal and at most two adjustments, no hardware
// division.

// For d with its top bit set: floor((2^128 - 1) / d) - 2^64, which is also
// floor(((2^64 - 1 - d) 2^64 + 2^64 - 1) / d): the upper half is below d, so one hardware
// division does, where the compiler would call its general 128-bit routine.
constexpr Limb Reciprocal(Limb d) noexcept {
#if defined(QUILIX_KERNEL_X86_64)
  if (!std::is_constant_evaluated()) {
    return DivideTwoByOne(~d, ~Limb{0}, d);
  }
#endif
  return Low(~static_cast<Wide>(0) / d);
}

// Quotient of (u1, u0) by d for u1 < d, d with its top bit set, v = Reciprocal(d).
inline Limb Div2By1(Limb& r, Limb u1, Limb u0, Limb d, Limb v) noexcept {
  const Wide qq = static_cast<Wide>(v) * u1 + Join(u1, u0);
  Limb q1 = High(qq) + 1;
  const Limb q0 = Low(qq);
  Limb rr = u0 - q1 * d;
  if (rr > q0) {
    --q1;
    rr += d;
  }
  if (rr >= d) {
    ++q1;
    rr -= d;
  }
  r = rr;
  return q1;
}

// For (d1, d0) with the top bit of d1 set: floor((2^192 - 1) / (d1, d0)) - 2^64.
inline Limb Reciprocal(Limb d1, Limb d0) noexcept {
  Limb v = Reciprocal(d1);
  // (2^64 + v) * (d1, d0) must stay below 2^192; the word reciprocal is at most two too large.
  for (;;) {
    const Wide low = static_cast<Wide>(v) * d0;
    const Wide mid = static_cast<Wide>(v) * d1 + High(low) + d0;
    const Wide top = static_cast<Wide>(d1) + High(mid);
    if (High(top) == 0) {
      return v;
    }
    --v;
  }
}

// Quotient of (u2, u1, u0) by (d1, d0) for (u2, u1) < (d1, d0), the top bit of d1 set,
// v = Reciprocal(d1, d0). The remainder goes to (r1, r0).
inline Limb Div3By2(Limb& r1, Limb& r0, Limb u2, Limb u1, Limb u0, Limb d1, Limb d0,
                    Limb v) noexcept {
  const Wide qq = static_cast<Wide>(v) * u2 + Join(u2, u1);
  Limb q1 = High(qq);
  const Limb q0 = Low(qq);
  const Limb t1 = u1 - q1 * d1;
  const Wide d = Join(d1, d0);
  Wide r = Join(t1, u0) - static_cast<Wide>(d0) * q1 - d;
  ++q1;
  if (High(r) >= q0) {
    --q1;
    r += d;
  }
  if (r >= d) {
    ++q1;
    r -= d;
  }
  r1 = High(r);
  r0 = Low(r);
  return q1;
}

// q = (r, a) / d for a normalized single limb d with v = Reciprocal(d) and r < d; returns the
// remainder. q may be a.
inline Limb DivRem1(Word* q, const Word* a, std::size_t n, Limb d, Limb v, Limb r) noexcept {
  for (std::size_t i = n; i-- > 0;) {
    SetLimbAt(q, i, Div2By1(r, r, LimbAt(a, i), d, v));
  }
  return r;
}

// (high B^n + a[0..n)) mod d for d != 0, any high; a is only read (limb_ops.cpp).
Limb Remainder1(const Word* a, std::size_t n, Limb high, Limb d) noexcept;

// Limb i of x shifted left by `shift` (< 64) bits, limbs below x read as zero.
inline Limb ShiftedLimb(const Word* x, std::size_t i, unsigned shift) noexcept {
  const Limb high = LimbAt(x, i);
  if (shift == 0) {
    return high;
  }
  return (high << shift) | (i > 0 ? LimbAt(x, i - 1) >> (64 - shift) : 0);
}

// Inverse of an odd limb modulo 2^64, by Newton steps that each double the correct low bits.
inline Limb InverseOdd(Limb b) noexcept {
  Limb x = (3 * b) ^ 2;  // correct to 5 bits
  for (int i = 0; i < 4; ++i) {
    x *= 2 - b * x;
  }
  return x;
}

}  // namespace quilix::kernel

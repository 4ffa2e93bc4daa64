// 64-bit limb arithmetic for the division, GCD and decimal kernels. A limb array is Word storage
// read two words at a time: on a little-endian machine words 2i and 2i + 1 are exactly limb i in
// memory, and memcpy makes the access well defined and compiles to a single move. Counts here are
// in limbs. Working in limbs halves the number of carry steps and makes each product four times
// as wide as a product of words.
//
// Unless a function says otherwise, an output may be the same array as an input but must not
// overlap it in any other way.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "bigint/kernel/kernel.h"

namespace quilix::kernel::limbs {

static_assert(std::endian::native == std::endian::little, "limb views need little-endian words");

using Limb = std::uint64_t;
__extension__ typedef unsigned __int128 Wide;

constexpr int kLimbBits = 64;

// Words needed for n limbs, and limbs covering w words.
constexpr std::size_t WordsOf(std::size_t n) noexcept {
  return 2 * n;
}
constexpr std::size_t LimbsOf(std::size_t w) noexcept {
  return (w + 1) / 2;
}

inline Limb Get(const Word* p, std::size_t i) noexcept {
  Limb v;
  std::memcpy(&v, p + 2 * i, sizeof v);
  return v;
}
inline void Put(Word* p, std::size_t i, Limb v) noexcept {
  std::memcpy(p + 2 * i, &v, sizeof v);
}

constexpr Limb Low(Wide v) noexcept {
  return static_cast<Limb>(v);
}
constexpr Limb High(Wide v) noexcept {
  return static_cast<Limb>(v >> 64);
}
constexpr Wide Join(Limb hi, Limb lo) noexcept {
  return (static_cast<Wide>(hi) << 64) | lo;
}

inline void Zero(Word* p, std::size_t n) noexcept {
  if (n > 0) {
    std::memset(p, 0, WordsOf(n) * sizeof(Word));
  }
}
inline void Copy(Word* dst, const Word* src, std::size_t n) noexcept {
  if (n > 0) {
    std::memmove(dst, src, WordsOf(n) * sizeof(Word));
  }
}
// Limbs from w words, the missing top half (odd w) zero.
inline void FromWords(Word* dst, const Word* src, std::size_t w) noexcept {
  if (w > 0) {
    std::memmove(dst, src, w * sizeof(Word));
  }
  if (w % 2 != 0) {
    dst[w] = 0;
  }
}

// Limbs without the zero limbs on top.
inline std::size_t Norm(const Word* p, std::size_t n) noexcept {
  while (n > 0 && Get(p, n - 1) == 0) {
    --n;
  }
  return n;
}

inline int Compare(const Word* a, const Word* b, std::size_t n) noexcept {
  while (n > 0) {
    --n;
    const Limb x = Get(a, n);
    const Limb y = Get(b, n);
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  return 0;
}

// Compares values of possibly different lengths.
inline int Compare(const Word* a, std::size_t an, const Word* b, std::size_t bn) noexcept {
  an = Norm(a, an);
  bn = Norm(b, bn);
  if (an != bn) {
    return an < bn ? -1 : 1;
  }
  return Compare(a, b, an);
}

// r = a + b over n limbs; returns the carry.
inline Limb AddN(Word* r, const Word* a, const Word* b, std::size_t n) noexcept {
  Limb c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide s = static_cast<Wide>(Get(a, i)) + Get(b, i) + c;
    Put(r, i, Low(s));
    c = High(s);
  }
  return c;
}

// r = a - b over n limbs; returns the borrow.
inline Limb SubN(Word* r, const Word* a, const Word* b, std::size_t n) noexcept {
  Limb c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide d = static_cast<Wide>(Get(a, i)) - Get(b, i) - c;
    Put(r, i, Low(d));
    c = High(d) & 1;
  }
  return c;
}

// r = a + c over n limbs; returns the carry.
inline Limb Add1(Word* r, const Word* a, std::size_t n, Limb c) noexcept {
  std::size_t i = 0;
  for (; i < n && c != 0; ++i) {
    const Limb s = Get(a, i) + c;
    c = s < c ? 1 : 0;
    Put(r, i, s);
  }
  if (r != a) {
    Copy(r + WordsOf(i), a + WordsOf(i), n - i);
  }
  return c;
}

// r = a - c over n limbs; returns the borrow.
inline Limb Sub1(Word* r, const Word* a, std::size_t n, Limb c) noexcept {
  std::size_t i = 0;
  for (; i < n && c != 0; ++i) {
    const Limb x = Get(a, i);
    Put(r, i, x - c);
    c = x < c ? 1 : 0;
  }
  if (r != a) {
    Copy(r + WordsOf(i), a + WordsOf(i), n - i);
  }
  return c;
}

// r[0..an) = a + b for an >= bn; returns the carry.
inline Limb Add(Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn) noexcept {
  const Limb c = AddN(r, a, b, bn);
  return Add1(r + WordsOf(bn), a + WordsOf(bn), an - bn, c);
}

// r[0..an) = a - b for an >= bn; returns the borrow.
inline Limb Sub(Word* r, const Word* a, std::size_t an, const Word* b, std::size_t bn) noexcept {
  const Limb c = SubN(r, a, b, bn);
  return Sub1(r + WordsOf(bn), a + WordsOf(bn), an - bn, c);
}

// r = a * m over n limbs; returns the high limb.
inline Limb Mul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
  Limb c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide p = static_cast<Wide>(Get(a, i)) * m + c;
    Put(r, i, Low(p));
    c = High(p);
  }
  return c;
}

// r += a * m over n limbs; returns the limb carried out. r must not overlap a.
inline Limb AddMul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
  Limb c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide p = static_cast<Wide>(Get(a, i)) * m + Get(r, i) + c;
    Put(r, i, Low(p));
    c = High(p);
  }
  return c;
}

// r -= a * m over n limbs; returns the limb borrowed. r must not overlap a.
inline Limb SubMul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
  Limb c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide p = static_cast<Wide>(Get(a, i)) * m + c;
    const Limb x = Get(r, i);
    const Limb lo = Low(p);
    Put(r, i, x - lo);
    c = High(p) + (x < lo ? 1 : 0);
  }
  return c;
}

// r = a << s over n >= 1 limbs for 0 < s < 64; returns the bits shifted out. Works from the top
// down, so r may also lie above a.
inline Limb ShiftLeft(Word* r, const Word* a, std::size_t n, unsigned s) noexcept {
  const Limb out = Get(a, n - 1) >> (kLimbBits - s);
  for (std::size_t i = n - 1; i > 0; --i) {
    Put(r, i, (Get(a, i) << s) | (Get(a, i - 1) >> (kLimbBits - s)));
  }
  Put(r, 0, Get(a, 0) << s);
  return out;
}

// r = a >> s over n >= 1 limbs for 0 < s < 64. Works from the bottom up, so r may also lie below
// a.
inline void ShiftRight(Word* r, const Word* a, std::size_t n, unsigned s) noexcept {
  for (std::size_t i = 0; i + 1 < n; ++i) {
    Put(r, i, (Get(a, i) >> s) | (Get(a, i + 1) << (kLimbBits - s)));
  }
  Put(r, n - 1, Get(a, n - 1) >> s);
}

// Division by invariant integers with a precomputed reciprocal (Moller and Granlund): the
// quotient comes from one product with the reciprocal and at most two adjustments, no hardware
// division.

// For d with its top bit set: floor((2^128 - 1) / d) - 2^64, which is also
// floor(((2^64 - 1 - d) 2^64 + 2^64 - 1) / d): the upper half is below d, so one hardware
// division does, where the compiler would call its general 128-bit routine.
constexpr Limb Reciprocal(Limb d) noexcept {
#if defined(__x86_64__)
  if (!std::is_constant_evaluated()) {
    Limb q;
    Limb r;
    __asm__("divq %[d]" : "=a"(q), "=d"(r) : "a"(~Limb{0}), "d"(~d), [d] "r"(d) : "cc");
    return q;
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
    Put(q, i, Div2By1(r, r, Get(a, i), d, v));
  }
  return r;
}

// Inverse of an odd limb modulo 2^64, by Newton steps that each double the correct low bits.
inline Limb InverseOdd(Limb b) noexcept {
  Limb x = (3 * b) ^ 2;  // correct to 5 bits
  for (int i = 0; i < 4; ++i) {
    x *= 2 - b * x;
  }
  return x;
}

}  // namespace quilix::kernel::limbs

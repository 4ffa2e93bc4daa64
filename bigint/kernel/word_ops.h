// Linear helpers on little-endian arrays of 32-bit words for the kernels; names and units follow
// the rule in limb.h, so counts here are in words. Loops step through two words at a time as one
// 64-bit limb.
//
// Unless a function says otherwise, the output may be the same array as an input (the loops read
// each position before writing it), but must not overlap it in any other way.
#pragma once

#include <cstddef>
#include <cstring>

#if defined(QUILIX_KERNEL_X86_64)
#include <x86intrin.h>
#endif

#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb.h"

namespace quilix::kernel {

// a + b + carry_in (0 or 1); carry out in carry. On x86-64 the intrinsics become one adc or
// sbb; elsewhere two comparisons give the carry. In a loop GCC keeps each result on its way
// through the stack, so the long runs of AddN and SubN have their own assembly below.
inline Limb AddCarry(Limb a, Limb b, Limb& carry) noexcept {
#if defined(QUILIX_KERNEL_X86_64)
  unsigned long long s;
  carry = _addcarry_u64(static_cast<unsigned char>(carry), a, b, &s);
  return s;
#else
  const Limb s = a + b;
  const Limb t = s + carry;
  carry = (s < a ? 1 : 0) | (t < s ? 1 : 0);
  return t;
#endif
}
// a - b - borrow_in (0 or 1); borrow out in borrow.
inline Limb SubBorrow(Limb a, Limb b, Limb& borrow) noexcept {
#if defined(QUILIX_KERNEL_X86_64)
  unsigned long long d;
  borrow = _subborrow_u64(static_cast<unsigned char>(borrow), a, b, &d);
  return d;
#else
  const Limb d = a - b;
  const Limb e = d - borrow;
  borrow = (a < b ? 1 : 0) | (d < borrow ? 1 : 0);
  return e;
#endif
}

#if defined(QUILIX_KERNEL_X86_64)
// z = x + y over 4 * rounds limbs, rounds >= 1; returns the carry. The flag stays in CF through
// the whole loop: mov, lea and dec leave it alone.
inline Limb AddRounds(Word* z, const Word* x, const Word* y, std::size_t rounds) noexcept {
  Limb c;
  Limb t0;
  Limb t1;
  __asm__ volatile(
      "clc\n\t"
      "1:\n\t"
      "mov (%[x]), %[t0]\n\t"
      "mov 8(%[x]), %[t1]\n\t"
      "adc (%[y]), %[t0]\n\t"
      "adc 8(%[y]), %[t1]\n\t"
      "mov %[t0], (%[z])\n\t"
      "mov %[t1], 8(%[z])\n\t"
      "mov 16(%[x]), %[t0]\n\t"
      "mov 24(%[x]), %[t1]\n\t"
      "adc 16(%[y]), %[t0]\n\t"
      "adc 24(%[y]), %[t1]\n\t"
      "mov %[t0], 16(%[z])\n\t"
      "mov %[t1], 24(%[z])\n\t"
      "lea 32(%[x]), %[x]\n\t"
      "lea 32(%[y]), %[y]\n\t"
      "lea 32(%[z]), %[z]\n\t"
      "dec %[n]\n\t"
      "jnz 1b\n\t"
      "sbb %[c], %[c]\n\t"
      "neg %[c]\n\t"
      : [c] "=&r"(c), [x] "+&r"(x), [y] "+&r"(y), [z] "+&r"(z), [n] "+&r"(rounds), [t0] "=&r"(t0),
        [t1] "=&r"(t1)
      :
      : "cc", "memory");
  return c;
}

// z = x - y over 4 * rounds limbs, rounds >= 1; returns the borrow. The flag stays in CF through
// the whole loop: mov, lea and dec leave it alone.
inline Limb SubRounds(Word* z, const Word* x, const Word* y, std::size_t rounds) noexcept {
  Limb c;
  Limb t0;
  Limb t1;
  __asm__ volatile(
      "clc\n\t"
      "1:\n\t"
      "mov (%[x]), %[t0]\n\t"
      "mov 8(%[x]), %[t1]\n\t"
      "sbb (%[y]), %[t0]\n\t"
      "sbb 8(%[y]), %[t1]\n\t"
      "mov %[t0], (%[z])\n\t"
      "mov %[t1], 8(%[z])\n\t"
      "mov 16(%[x]), %[t0]\n\t"
      "mov 24(%[x]), %[t1]\n\t"
      "sbb 16(%[y]), %[t0]\n\t"
      "sbb 24(%[y]), %[t1]\n\t"
      "mov %[t0], 16(%[z])\n\t"
      "mov %[t1], 24(%[z])\n\t"
      "lea 32(%[x]), %[x]\n\t"
      "lea 32(%[y]), %[y]\n\t"
      "lea 32(%[z]), %[z]\n\t"
      "dec %[n]\n\t"
      "jnz 1b\n\t"
      "sbb %[c], %[c]\n\t"
      "neg %[c]\n\t"
      : [c] "=&r"(c), [x] "+&r"(x), [y] "+&r"(y), [z] "+&r"(z), [n] "+&r"(rounds), [t0] "=&r"(t0),
        [t1] "=&r"(t1)
      :
      : "cc", "memory");
  return c;
}
#endif

inline void ZeroWords(Word* z, std::size_t n) noexcept {
  if (n > 0) {
    std::memset(z, 0, n * sizeof(Word));
  }
}
// Non-overlapping copy.
inline void CopyWords(Word* z, const Word* x, std::size_t n) noexcept {
  if (n > 0) {
    std::memcpy(z, x, n * sizeof(Word));
  }
}

// z[0..n) = x + y; returns the carry (0 or 1).
inline Word AddN(Word* z, const Word* x, const Word* y, std::size_t n) noexcept {
  Limb c = 0;
  std::size_t i = 0;
#if defined(QUILIX_KERNEL_X86_64)
  if (n >= 8) {
    i = n / 8 * 8;
    c = AddRounds(z, x, y, n / 8);
  }
#endif
  // Four limbs a round: the loop test between them would otherwise break the carry chain.
  for (; i + 8 <= n; i += 8) {
    const Limb s0 = AddCarry(LoadLimb(x + i), LoadLimb(y + i), c);
    const Limb s1 = AddCarry(LoadLimb(x + i + 2), LoadLimb(y + i + 2), c);
    const Limb s2 = AddCarry(LoadLimb(x + i + 4), LoadLimb(y + i + 4), c);
    const Limb s3 = AddCarry(LoadLimb(x + i + 6), LoadLimb(y + i + 6), c);
    StoreLimb(z + i, s0);
    StoreLimb(z + i + 2, s1);
    StoreLimb(z + i + 4, s2);
    StoreLimb(z + i + 6, s3);
  }
  for (; i + 2 <= n; i += 2) {
    StoreLimb(z + i, AddCarry(LoadLimb(x + i), LoadLimb(y + i), c));
  }
  if (i < n) {
    const Limb s = static_cast<Limb>(x[i]) + y[i] + c;
    z[i] = static_cast<Word>(s);
    c = s >> 32;
  }
  return static_cast<Word>(c);
}

// z[0..n) = x - y; returns the borrow (0 or 1).
inline Word SubN(Word* z, const Word* x, const Word* y, std::size_t n) noexcept {
  Limb b = 0;
  std::size_t i = 0;
#if defined(QUILIX_KERNEL_X86_64)
  if (n >= 8) {
    i = n / 8 * 8;
    b = SubRounds(z, x, y, n / 8);
  }
#endif
  for (; i + 8 <= n; i += 8) {
    const Limb d0 = SubBorrow(LoadLimb(x + i), LoadLimb(y + i), b);
    const Limb d1 = SubBorrow(LoadLimb(x + i + 2), LoadLimb(y + i + 2), b);
    const Limb d2 = SubBorrow(LoadLimb(x + i + 4), LoadLimb(y + i + 4), b);
    const Limb d3 = SubBorrow(LoadLimb(x + i + 6), LoadLimb(y + i + 6), b);
    StoreLimb(z + i, d0);
    StoreLimb(z + i + 2, d1);
    StoreLimb(z + i + 4, d2);
    StoreLimb(z + i + 6, d3);
  }
  for (; i + 2 <= n; i += 2) {
    StoreLimb(z + i, SubBorrow(LoadLimb(x + i), LoadLimb(y + i), b));
  }
  if (i < n) {
    const Limb d = static_cast<Limb>(x[i]) - y[i] - b;
    z[i] = static_cast<Word>(d);
    b = (d >> 32) & 1;
  }
  return static_cast<Word>(b);
}

// z[0..n) = x + c; returns the carry.
inline Word AddWord(Word* z, const Word* x, std::size_t n, Word c) noexcept {
  std::size_t i = 0;
  for (; i < n && c != 0; ++i) {
    const Word s = x[i] + c;
    c = s < c ? 1 : 0;
    z[i] = s;
  }
  if (z != x) {
    CopyWords(z + i, x + i, n - i);
  }
  return c;
}

// z[0..n) = x - b; returns the borrow.
inline Word SubWord(Word* z, const Word* x, std::size_t n, Word b) noexcept {
  std::size_t i = 0;
  for (; i < n && b != 0; ++i) {
    const Word v = x[i];
    z[i] = v - b;
    b = v < b ? 1 : 0;
  }
  if (z != x) {
    CopyWords(z + i, x + i, n - i);
  }
  return b;
}

// z[0..xn) = x + y for xn >= yn; returns the carry.
inline Word Add(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) noexcept {
  return AddWord(z + yn, x + yn, xn - yn, AddN(z, x, y, yn));
}

// z[0..xn) = x - y for xn >= yn; returns the borrow.
inline Word Sub(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) noexcept {
  return SubWord(z + yn, x + yn, xn - yn, SubN(z, x, y, yn));
}

// z[0..zn) += y[0..yn); y may be longer than z when its extra words are zero. Returns the carry
// out of z.
inline Word AddInto(Word* z, std::size_t zn, const Word* y, std::size_t yn) noexcept {
  const std::size_t n = yn < zn ? yn : zn;
  return AddWord(z + n, z + n, zn - n, AddN(z, z, y, n));
}

// z[0..zn) -= y[0..yn) for zn >= yn; returns the borrow out of z.
inline Word SubFrom(Word* z, std::size_t zn, const Word* y, std::size_t yn) noexcept {
  return Sub(z, z, zn, y, yn);
}

// Compares x and y of n words each: negative, 0 or positive.
inline int CompareN(const Word* x, const Word* y, std::size_t n) noexcept {
  while (n > 0) {
    --n;
    if (x[n] != y[n]) {
      return x[n] < y[n] ? -1 : 1;
    }
  }
  return 0;
}

// z[0..xn) = |x - y| for xn >= yn (y read as zero above yn); returns true when x < y.
inline bool AbsDiff(Word* z, const Word* x, std::size_t xn, const Word* y,
                    std::size_t yn) noexcept {
  if (Normalized(x + yn, xn - yn) == 0 && CompareN(x, y, yn) < 0) {
    SubN(z, y, x, yn);
    ZeroWords(z + yn, xn - yn);
    return true;
  }
  Sub(z, x, xn, y, yn);
  return false;
}

// z[0..n) = x << s for 0 < s < 32; returns the bits shifted out at the top. Works from the top
// down, so z may also lie above x.
inline Word ShiftLeft(Word* z, const Word* x, std::size_t n, unsigned s) noexcept {
  const Word out = x[n - 1] >> (32 - s);
  std::size_t i = n;
  if (n % 2 != 0) {
    --i;
    z[i] = x[i] << s | (i > 0 ? x[i - 1] >> (32 - s) : 0);
  }
  // i is even: limbs i - 2, i - 4, ..., 0, each taking the top bits of the limb below.
  while (i >= 4) {
    i -= 2;
    StoreLimb(z + i, LoadLimb(x + i) << s | LoadLimb(x + i - 2) >> (64 - s));
  }
  if (i == 2) {
    StoreLimb(z, LoadLimb(x) << s);
  }
  return out;
}

// z[0..n) = x >> s for 0 < s < 32; returns the bits shifted out at the bottom, in the top of
// the word. Works from the bottom up, so z may also lie below x.
inline Word ShiftRight(Word* z, const Word* x, std::size_t n, unsigned s) noexcept {
  const Word out = x[0] << (32 - s);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 2) {
    StoreLimb(z + i, LoadLimb(x + i) >> s | LoadLimb(x + i + 2) << (64 - s));
  }
  // One to three words left.
  for (; i + 1 < n; ++i) {
    z[i] = x[i] >> s | x[i + 1] << (32 - s);
  }
  z[n - 1] = x[n - 1] >> s;
  return out;
}

}  // namespace quilix::kernel

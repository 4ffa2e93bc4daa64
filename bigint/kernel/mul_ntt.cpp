// Products by number-theoretic transform. The operands are read as polynomials whose
// coefficients are pieces of 80 bits (see LoadWide) or, for the cyclic products and operands
// past 2^25 pieces, 64-bit limbs; their cyclic convolution is computed modulo three primes just
// below 2^62 and rebuilt by the Chinese remainder theorem. A coefficient of the product is below
// min(pieces) * 2^160, or min(limbs) * 2^128, and the primes multiply to more than 2^185.9, so
// this is exact for up to 2^25 pieces or 2^57 limbs of the shorter operand; the transform
// length allowed by the primes (2^41) and memory run out long before the latter.
//
// Products by the twiddles, known in advance, are Shoup's (each twiddle stored with
// floor(w 2^64 / p)); the pointwise products of two transforms are Montgomery's with R = 2^64,
// whose factor R^-1 the reconstruction takes out. Values stay lazily reduced below 4p (forward)
// or 2p (inverse), which p < 2^62 leaves room for.
//
// Transform lengths are powers of two or three times one, so that a product's length never
// exceeds what its terms need by more than a half (see Shape); a product whose terms only just
// pass a length takes the length below and a short product of its low words (see Wrapped). The
// tables of roots for a length are computed once and kept in a small cache shared by all threads
// (ntt_cache.h).
//
// Where the processor has AVX-512 IFMA, the convolutions go to x86_64/ntt_ifma.cpp instead,
// eight residues at a time, with limbs for coefficients (see Vectored); the shapes, the wrap
// and the splits here are the same for both.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include <quilix/errors.h>
#include "bigint/kernel/arch.h"
#include "bigint/kernel/contracts.h"
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/ntt_cache.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

constexpr Limb PowMod(Limb a, Limb e, Limb p) {
  Limb r = 1;
  while (e != 0) {
    if ((e & 1) != 0) {
      r = static_cast<Limb>(static_cast<Wide>(r) * a % p);
    }
    a = static_cast<Limb>(static_cast<Wide>(a) * a % p);
    e >>= 1;
  }
  return r;
}

constexpr Limb InverseMod(Limb a, Limb p) {
  return PowMod(a % p, p - 2, p);
}

class Field {
 public:
  constexpr Field(Limb p, Limb generator) : p_(p), generator_(generator) {
    Limb inv = p;  // correct to 3 bits for odd p; each step doubles that
    for (int i = 0; i < 5; ++i) {
      inv *= 2 - p * inv;
    }
    p_inv_ = inv;
    r_ = static_cast<Limb>((static_cast<Wide>(1) << 64) % p);
    r2_ = static_cast<Limb>(static_cast<Wide>(r_) * r_ % p);
    mu_ = static_cast<Limb>((static_cast<Wide>(1) << 125) / p);
  }

  constexpr Limb p() const { return p_; }
  // 2^64 mod p.
  constexpr Limb TwoTo64() const { return r_; }
  // Plain value v as v R mod p.
  constexpr Limb ToMontgomery(Limb v) const {
    return static_cast<Limb>(static_cast<Wide>(v) * r_ % p_);
  }

  // t R^-1 mod p in [0, 2p), for t < p 2^64.
  Limb Reduce(Wide t) const noexcept {
    const Limb m = Low(t) * p_inv_;
    return High(t) - High(static_cast<Wide>(m) * p_) + p_;
  }
  // a b R^-1 mod p in [0, 2p), for a b < p 2^64.
  Limb Mul(Limb a, Limb b) const noexcept { return Reduce(static_cast<Wide>(a) * b); }
  // floor(w 2^64 / p) for w < p: Shoup's companion of the constant factor w. Estimated from
  // 2^125 / p, at most 3 short, then corrected.
  Limb Companion(Limb w) const noexcept {
    Limb q = static_cast<Limb>((static_cast<Wide>(w) * mu_) >> 61);
    // The remainder w 2^64 - q p is below 4p < 2^64, so its low limb is all of it.
    Limb r = 0 - q * p_;
    for (int i = 0; i < 3; ++i) {
      const Limb over = r >= p_ ? 1 : 0;
      q += over;
      r -= over * p_;
    }
    return q;
  }
  // a w mod p in [0, 2p) for any a, with wc = Companion(w): the quotient from the companion's
  // high product is at most one short.
  Limb MulConstant(Limb a, Limb w, Limb wc) const noexcept {
    const Limb q = High(static_cast<Wide>(a) * wc);
    return a * w - q * p_;
  }
  // [0, 2p) to [0, p).
  Limb Canonical(Limb a) const noexcept { return Fold(a, p_); }
  // [0, 4p) to [0, 2p).
  Limb Half(Limb a) const noexcept { return Fold(a, 2 * p_); }

  // A primitive root of unity of order 2^log_n, or of order 3 * 2^log_n when three is set, as
  // a plain residue.
  Limb Root(unsigned log_n, bool three = false) const {
    return PowMod(generator_, ((p_ - 1) >> log_n) / (three ? 3 : 1), p_);
  }

 private:
  // a - m when that is not negative, else a; for a < 2m < 2^63. Arithmetic rather than a
  // comparison, so that the compiler cannot turn it into a branch on random data.
  static Limb Fold(Limb a, Limb m) noexcept {
    const Limb t = a - m;
    return t + (m & (Limb{0} - (t >> 63)));
  }

  Limb p_;
  Limb generator_;
  Limb p_inv_ = 0;
  Limb r_ = 0;
  Limb r2_ = 0;
  Limb mu_ = 0;
};

// p - 1 = 3 k 2^s with s >= 42 for each; the generators are primitive roots.
constexpr Field kFields[3] = {
    Field(0x3fffc00000000001ull, 11),
    Field(0x3fff540000000001ull, 5),
    Field(0x3fff840000000001ull, 19),
};
constexpr unsigned kMaxLogLength = 41;

// Constants of the reconstruction, so that every step is one Montgomery product.
struct Garner {
  // Factors that undo the transform's scaling by n and the R^-1 of the pointwise product; for
  // the last prime one more R^-1 is left in, which the reconstruction expects.
  Limb scale[3];
  Limb inv_p0_mod_p1;   // p0^-1 R mod p1
  Limb inv_p01_mod_p2;  // (p0 p1)^-1 R^2 mod p2
  Wide p01;
};

Garner MakeGarner(std::size_t n) {
  Garner g{};
  for (int j = 0; j < 3; ++j) {
    const Field& f = kFields[j];
    const Limb inv_n = InverseMod(n, f.p());
    g.scale[j] = j < 2 ? f.ToMontgomery(f.ToMontgomery(inv_n)) : f.ToMontgomery(inv_n);
  }
  const Field& f1 = kFields[1];
  const Field& f2 = kFields[2];
  const Limb p0 = kFields[0].p();
  const Limb p1 = f1.p();
  g.inv_p0_mod_p1 = f1.ToMontgomery(InverseMod(p0, p1));
  const Limb p01_mod_p2 =
      static_cast<Limb>(static_cast<Wide>(p0 % f2.p()) * (p1 % f2.p()) % f2.p());
  g.inv_p01_mod_p2 = f2.ToMontgomery(f2.ToMontgomery(InverseMod(p01_mod_p2, f2.p())));
  g.p01 = static_cast<Wide>(p0) * p1;
  return g;
}

// Twiddle i is w^bitreverse(i) for i < n/2, w of order n, bits reversed over log n - 1 bits:
// block i of every level of the transform uses twiddle i. The table holds each with its
// companion: table[2i] and table[2i + 1].
void MakeTwiddles(Limb* table, std::size_t half, const Field& f, Limb w) {
  table[0] = 1;
  table[1] = f.Companion(1);
  // Extend by doubling: twiddle i + m is twiddle i times w^(n/(4m)), the step for m being the
  // square of the one for 2m.
  Limb steps[kMaxLogLength];
  unsigned levels = 0;
  for (std::size_t m = half / 2; m >= 1; m /= 2) {
    steps[levels++] = w;
    w = static_cast<Limb>(static_cast<Wide>(w) * w % f.p());
  }
  for (std::size_t m = 1; m < half; m *= 2) {
    const Limb step = steps[--levels];
    const Limb step_c = f.Companion(step);
    for (std::size_t i = 0; i < m; ++i) {
      const Limb v = f.Canonical(f.MulConstant(table[2 * i], step, step_c));
      table[2 * (i + m)] = v;
      table[2 * (i + m) + 1] = f.Companion(v);
    }
  }
}

// Turns the table into that of the inverse twiddles, w^-bitreverse(i). For i > 0 that is
// -w^(n/2 - bitreverse(i)), and n/2 - e in reversed bits flips the bits of i below its top bit:
// so twiddle i and twiddle i ^ (bit_floor(i) - 1) trade places, negated (whose companion is
// the complement, as w 2^64 / p is never whole).
void InvertTwiddles(Limb* table, std::size_t half, const Field& f) {
  const auto negate = [&](std::size_t i) {
    table[2 * i] = f.p() - table[2 * i];
    table[2 * i + 1] = ~table[2 * i + 1];
  };
  for (std::size_t i = 1; i < half; ++i) {
    const std::size_t j = i ^ (std::bit_floor(i) - 1);
    if (j < i) {
      continue;
    }
    if (j > i) {
      std::swap(table[2 * i], table[2 * j]);
      std::swap(table[2 * i + 1], table[2 * j + 1]);
      negate(j);
    }
    negate(i);
  }
}

// The forward transform is Cooley-Tukey on natural order with the result in bit-reversed
// order, the inverse Gentleman-Sande from that order back, so neither needs a permutation. Block
// b of a level (blocks numbered from 0 at each level) uses table[b] and splits into blocks 2b
// and 2b + 1 of the next level. Steps go two levels at a time (radix 4) to halve the passes
// over memory, and blocks larger than kCacheBlock are done depth first, so that the levels
// below them work in cache.
constexpr std::size_t kCacheBlock = 1024;

// Levels l and l + 1 on a block of 4q limbs with index b at level l. In and out [0, 4p).
// Block 0's first twiddle and the first of its next level are 1 (first set): a product by 1
// leaves its factor's residue, which Half brings into the same [0, 2p) as MulConstant, for a
// third of the cost. Block 0 spans the whole transform at the top, so this spares a quarter of
// the products of about one level in the log4(n) levels of radix 4.
template <bool first>
void Forward4(Limb* a, std::size_t q, const Limb* table, std::size_t b, const Field& field) {
  const Field f = field;  // a local copy: stores to a cannot alias its constants
  const Limb p2 = 2 * f.p();
  const Limb w1 = table[2 * b];
  const Limb c1 = table[2 * b + 1];
  const Limb w2 = table[4 * b];
  const Limb c2 = table[4 * b + 1];
  const Limb w3 = table[4 * b + 2];
  const Limb c3 = table[4 * b + 3];
  Limb* a0 = a;
  Limb* a1 = a + q;
  Limb* a2 = a + 2 * q;
  Limb* a3 = a + 3 * q;
  for (std::size_t j = 0; j < q; ++j) {
    const Limb x0 = f.Half(a0[j]);
    const Limb x1 = f.Half(a1[j]);
    const Limb t2 = first ? f.Half(a2[j]) : f.MulConstant(a2[j], w1, c1);
    const Limb t3 = first ? f.Half(a3[j]) : f.MulConstant(a3[j], w1, c1);
    const Limb y0 = f.Half(x0 + t2);
    const Limb y2 = f.Half(x0 - t2 + p2);
    const Limb u1 = first ? f.Half(x1 + t3) : f.MulConstant(x1 + t3, w2, c2);
    const Limb u3 = f.MulConstant(x1 - t3 + p2, w3, c3);
    a0[j] = y0 + u1;
    a1[j] = y0 - u1 + p2;
    a2[j] = y2 + u3;
    a3[j] = y2 - u3 + p2;
  }
}

void ForwardAny4(Limb* a, std::size_t q, const Limb* table, std::size_t b, const Field& f) {
  if (b == 0) {
    Forward4<true>(a, q, table, b, f);
  } else {
    Forward4<false>(a, q, table, b, f);
  }
}

// One level on a block of 2 limbs with index b. In and out [0, 4p).
void Forward2(Limb* a, const Limb* table, std::size_t b, const Field& field) {
  const Field f = field;  // a local copy: stores to a cannot alias its constants
  const Limb u = f.Half(a[0]);
  const Limb t = f.MulConstant(a[1], table[2 * b], table[2 * b + 1]);
  a[0] = u + t;
  a[1] = u - t + 2 * f.p();
}

// The forward transform of a block of size limbs with index b at its top level.
void ForwardBlock(Limb* a, std::size_t size, std::size_t b, const Limb* table, const Field& f) {
  if (size > kCacheBlock) {
    const std::size_t q = size / 4;
    ForwardAny4(a, q, table, b, f);
    for (std::size_t i = 0; i < 4; ++i) {
      ForwardBlock(a + i * q, q, 4 * b + i, table, f);
    }
    return;
  }
  std::size_t blocks = 1;
  std::size_t s = size;
  for (; s >= 4; s /= 4, blocks *= 4) {
    for (std::size_t i = 0; i < blocks; ++i) {
      ForwardAny4(a + i * s, s / 4, table, b * blocks + i, f);
    }
  }
  if (s == 2) {
    for (std::size_t i = 0; i < blocks; ++i) {
      Forward2(a + 2 * i, table, b * blocks + i, f);
    }
  }
}

// Undoes Forward4 up to a factor 4, with table holding the inverse twiddles. In and out [0, 2p).
// The inverse twiddle 0 is 1 as well, and first set spares its products as in Forward4.
template <bool first>
void Inverse4(Limb* a, std::size_t q, const Limb* table, std::size_t b, const Field& field) {
  const Field f = field;  // a local copy: stores to a cannot alias its constants
  const Limb p2 = 2 * f.p();
  const Limb w1 = table[2 * b];
  const Limb c1 = table[2 * b + 1];
  const Limb w2 = table[4 * b];
  const Limb c2 = table[4 * b + 1];
  const Limb w3 = table[4 * b + 2];
  const Limb c3 = table[4 * b + 3];
  Limb* a0 = a;
  Limb* a1 = a + q;
  Limb* a2 = a + 2 * q;
  Limb* a3 = a + 3 * q;
  for (std::size_t j = 0; j < q; ++j) {
    const Limb x0 = a0[j];
    const Limb x1 = a1[j];
    const Limb x2 = a2[j];
    const Limb x3 = a3[j];
    const Limb y0 = f.Half(x0 + x1);
    const Limb y1 = first ? f.Half(x0 - x1 + p2) : f.MulConstant(x0 - x1 + p2, w2, c2);
    const Limb y2 = f.Half(x2 + x3);
    const Limb y3 = f.MulConstant(x2 - x3 + p2, w3, c3);
    a0[j] = f.Half(y0 + y2);
    a2[j] = first ? f.Half(y0 - y2 + p2) : f.MulConstant(y0 - y2 + p2, w1, c1);
    a1[j] = f.Half(y1 + y3);
    a3[j] = first ? f.Half(y1 - y3 + p2) : f.MulConstant(y1 - y3 + p2, w1, c1);
  }
}

void InverseAny4(Limb* a, std::size_t q, const Limb* table, std::size_t b, const Field& f) {
  if (b == 0) {
    Inverse4<true>(a, q, table, b, f);
  } else {
    Inverse4<false>(a, q, table, b, f);
  }
}

void Inverse2(Limb* a, const Limb* table, std::size_t b, const Field& field) {
  const Field f = field;  // a local copy: stores to a cannot alias its constants
  const Limb u = a[0];
  const Limb v = a[1];
  a[0] = f.Half(u + v);
  a[1] = f.MulConstant(u - v + 2 * f.p(), table[2 * b], table[2 * b + 1]);
}

// Undoes ForwardBlock up to a factor size.
void InverseBlock(Limb* a, std::size_t size, std::size_t b, const Limb* table, const Field& f) {
  if (size > kCacheBlock) {
    const std::size_t q = size / 4;
    for (std::size_t i = 0; i < 4; ++i) {
      InverseBlock(a + i * q, q, 4 * b + i, table, f);
    }
    InverseAny4(a, q, table, b, f);
    return;
  }
  // The levels of ForwardBlock in reverse: its lone radix-2 level (odd log size) came last.
  std::size_t s = 4;
  if ((std::countr_zero(size) & 1) != 0) {
    for (std::size_t i = 0; i < size / 2; ++i) {
      Inverse2(a + 2 * i, table, b * (size / 2) + i, f);
    }
    s = 8;
  }
  for (; s <= size; s *= 4) {
    const std::size_t blocks = size / s;
    for (std::size_t i = 0; i < blocks; ++i) {
      InverseAny4(a + i * s, s / 4, table, b * blocks + i, f);
    }
  }
}

// A transform length n: a power of two m, or three times one. The terms of a product go to the
// shortest such length that holds them, so that at worst a third of it is left empty, where
// powers of two alone leave up to half.
struct Shape {
  std::size_t n;
  std::size_t m;
  unsigned log_m;
  bool three;
};

Shape PowerOfTwo(unsigned log_m) {
  const std::size_t m = std::size_t{1} << log_m;
  return {m, m, log_m, false};
}

Shape ShapeFor(std::size_t terms) {
  unsigned log_n = 1;
  while ((std::size_t{1} << log_n) < terms) {
    ++log_n;
  }
  // Three times 2^(log_n - 2) is three quarters of 2^log_n; m >= 2 keeps its tables whole.
  if (log_n >= 3 && 3 * (std::size_t{1} << (log_n - 2)) >= terms) {
    const std::size_t m = std::size_t{1} << (log_n - 2);
    return {3 * m, m, log_n - 2, true};
  }
  return PowerOfTwo(log_n);
}

// The longest length below the shape's: the one a product whose terms only just pass it could
// use for most of its terms.
std::size_t LengthBelow(const Shape& s) {
  if (s.three) {
    return 2 * s.m;
  }
  return s.log_m >= 3 ? 3 * (s.m / 4) : s.m / 2;
}

// The roots one prime needs for transforms of one length. The twiddles and inverse twiddles
// are those of the power of two m (MakeTwiddles, InvertTwiddles): m / 2 pairs each. For three
// times m, twist[2i] holds psi^i for i < n, psi a root of order n, and twist[2i + 1] its
// companion; omega = psi^m is a cube root of unity.
struct RootTables {
  const Limb* twiddles;
  const Limb* inverse;
  const Limb* twist;
  Limb omega;
  Limb omega_c;
};

// The tables of the three primes for one length, kept in the cache of ntt_cache.h: each one and a
// half (powers of two) or two times (three times one) its product's working memory.
class LengthTables {
 public:
  // Raises EOutOfMemory "BigIntContainer::CreateNew" when the memory cannot be had.
  explicit LengthTables(const Shape& s)
      : n_(s.n), limbs_(3 * PrimeLimbs(s)), storage_(new (std::nothrow) Limb[limbs_]) {
    if (storage_ == nullptr) {
      throw EOutOfMemory("BigIntContainer::CreateNew");
    }
    Limb* at = storage_.get();
    for (int j = 0; j < 3; ++j) {
      const Field& f = kFields[j];
      Limb* twiddles = at;
      Limb* inverse = at + s.m;
      MakeTwiddles(twiddles, s.m / 2, f, f.Root(s.log_m));
      std::copy(twiddles, twiddles + s.m, inverse);
      InvertTwiddles(inverse, s.m / 2, f);
      RootTables& t = roots_[j];
      t = {twiddles, inverse, nullptr, 0, 0};
      if (s.three) {
        Limb* twist = inverse + s.m;
        const Limb psi = f.Root(s.log_m, true);
        const Limb psi_c = f.Companion(psi);
        twist[0] = 1;
        twist[1] = f.Companion(1);
        for (std::size_t i = 1; i < s.n; ++i) {
          twist[2 * i] = f.Canonical(f.MulConstant(twist[2 * i - 2], psi, psi_c));
          twist[2 * i + 1] = f.Companion(twist[2 * i]);
        }
        t.twist = twist;
        t.omega = twist[2 * s.m];
        t.omega_c = twist[2 * s.m + 1];
      }
      at += PrimeLimbs(s);
    }
  }

  std::size_t n() const { return n_; }
  std::size_t bytes() const { return limbs_ * sizeof(Limb); }
  const RootTables& Roots(int j) const { return roots_[j]; }

  // The cache's own hold and one for each product using the tables.
  std::atomic<std::size_t> holders{1};

 private:
  static std::size_t PrimeLimbs(const Shape& s) { return 2 * s.m + (s.three ? 2 * s.n : 0); }

  std::size_t n_;
  std::size_t limbs_;
  std::unique_ptr<Limb[]> storage_;
  RootTables roots_[3] = {};
};

// a[0..n) = the limbs of x, zero above, in [0, 4p).
void Load(Limb* a, std::size_t n, const Word* x, std::size_t xn, const Field& f) {
  const Limb p4 = 4 * f.p();
  std::size_t i = 0;
  for (; 2 * i + 2 <= xn; ++i) {
    const Limb v = LoadLimb(x + 2 * i);
    a[i] = v >= p4 ? v - p4 : v;
  }
  if (2 * i < xn) {
    a[i] = x[2 * i];
    ++i;
  }
  for (; i < n; ++i) {
    a[i] = 0;
  }
}

// The coefficients of x as pieces of 80 bits, two and a half words, rather than limbs: a
// product's coefficients are then below pieces * 2^160, which three primes of more than
// 2^185.9 hold for up to 2^25 pieces of the shorter operand, and five pieces take the place of
// four limbs, so the transform is a fifth shorter.
constexpr std::size_t kMaxWidePieces = std::size_t{1} << 25;

std::size_t WidePieces(std::size_t words) {
  return (2 * words + 4) / 5;
}

// a[0..n) = the 80-bit pieces of x, zero above, in [0, 4p). Piece 2k is words 5k and 5k + 1
// and the low half of word 5k + 2; piece 2k + 1 the high half and words 5k + 3 and 5k + 4.
void LoadWide(Limb* a, std::size_t n, const Word* x, std::size_t xn, const Field& field) {
  const Field f = field;  // a local copy: stores to a cannot alias its constants
  const Limb p4 = 4 * f.p();
  const Limb r = f.TwoTo64();
  const Limb r_c = f.Companion(r);
  // lo + hi 2^64, for hi < 2^16.
  const auto residue = [&](Limb lo, Limb hi) {
    return f.Half(lo >= p4 ? lo - p4 : lo) + f.MulConstant(hi, r, r_c);
  };
  std::size_t i = 0;
  std::size_t at = 0;
  for (; at + 5 <= xn; at += 5, i += 2) {
    const Word* w = x + at;
    a[i] = residue(w[0] | Limb{w[1]} << 32, w[2] & 0xFFFF);
    a[i + 1] = residue(w[2] >> 16 | Limb{w[3]} << 16 | Limb{w[4]} << 48, w[4] >> 16);
  }
  if (at < xn) {
    Word w[5] = {};
    std::copy(x + at, x + xn, w);
    a[i] = residue(w[0] | Limb{w[1]} << 32, w[2] & 0xFFFF);
    if (++i < n) {
      a[i] = residue(w[2] >> 16 | Limb{w[3]} << 16 | Limb{w[4]} << 48, w[4] >> 16);
      ++i;
    }
  }
  std::fill(a + i, a + n, Limb{0});
}

// The top level of a transform of three times m. With a = a0 + x^m a1 + x^(2m) a2, the product
// modulo x^(3m) - 1 follows by the Chinese remainder theorem from the products modulo the three
// factors x^m - omega^k, k = 0, 1, 2, where a is a0 + omega^k a1 + omega^(2k) a2. Substituting
// x = psi^k y, as psi^m = omega, turns x^m - omega^k into omega^k (y^m - 1): the product modulo
// that factor is the cyclic one of length m of the sequences twisted by psi^(ki). Since
// 1 + omega + omega^2 = 0, a0 + omega a1 + omega^2 a2 = a0 - a2 + v and a0 + omega^2 a1 +
// omega a2 = a0 - a1 - v with v = omega (a1 - a2): one product by omega for both.
// In [0, 4p), out: the three twisted residues in place of a0, a1, a2, in [0, 4p).
void Split3(Limb* a, std::size_t m, const RootTables& t, const Field& field) {
  const Field f = field;  // a local copy: stores to a cannot alias its constants
  const Limb p2 = 2 * f.p();
  const Limb* twist = t.twist;
  for (std::size_t i = 0; i < m; ++i) {
    const Limb h0 = f.Half(a[i]);
    const Limb h1 = f.Half(a[i + m]);
    const Limb h2 = f.Half(a[i + 2 * m]);
    const Limb v = f.MulConstant(h1 - h2 + p2, t.omega, t.omega_c);
    a[i] = f.Half(h0 + h1) + h2;
    a[i + m] = f.MulConstant(f.Half(h0 - h2 + p2) + v, twist[2 * i], twist[2 * i + 1]);
    a[i + 2 * m] = f.MulConstant(f.Half(h0 - h1 + p2) + p2 - v, twist[4 * i], twist[4 * i + 1]);
  }
}

// Undoes Split3 up to a factor 3, on the cyclic products e_k (in [0, 2p)) once untwisted by
// psi^(-ki) = psi^(n - ki): c_j = sum over k of omega^(-jk) e_k, which with omega^-1 = omega^2
// is c0 = e0 + e1 + e2, c1 = e0 - e1 + u and c2 = e0 - e2 - u for u = omega (e2 - e1).
// Out: c0, c1, c2 in place, in [0, 4p).
void Combine3(Limb* a, std::size_t m, const RootTables& t, const Field& field) {
  const Field f = field;  // a local copy: stores to a cannot alias its constants
  const Limb p2 = 2 * f.p();
  const Limb* twist = t.twist;
  const std::size_t n = 3 * m;
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t j1 = i == 0 ? 0 : n - i;
    const std::size_t j2 = i == 0 ? 0 : n - 2 * i;
    const Limb e0 = a[i];
    const Limb e1 = f.MulConstant(a[i + m], twist[2 * j1], twist[2 * j1 + 1]);
    const Limb e2 = f.MulConstant(a[i + 2 * m], twist[2 * j2], twist[2 * j2 + 1]);
    const Limb u = f.MulConstant(e2 - e1 + p2, t.omega, t.omega_c);
    a[i] = f.Half(e0 + e1) + e2;
    a[i + m] = f.Half(e0 - e1 + p2) + u;
    a[i + 2 * m] = f.Half(e0 - e2 + p2) + p2 - u;
  }
}

// a = x's limbs, or its 80-bit pieces when wide is set, zero above, in [0, 4p).
void LoadAny(Limb* a, std::size_t n, const Word* x, std::size_t xn, bool wide, const Field& f) {
  if (wide) {
    LoadWide(a, n, x, xn, f);
  } else {
    Load(a, n, x, xn, f);
  }
}

// a = the forward transform of x's coefficients. For a power of two, when they fit in the lower
// half, the top level only copies them into the upper half (the twiddle of block 0 is 1).
void Transform(Limb* a, const Shape& s, const Word* x, std::size_t xn, bool wide,
               const RootTables& t, const Field& f) {
  if (s.three) {
    LoadAny(a, s.n, x, xn, wide, f);
    Split3(a, s.m, t, f);
    for (std::size_t k = 0; k < 3; ++k) {
      ForwardBlock(a + k * s.m, s.m, 0, t.twiddles, f);
    }
    return;
  }
  const std::size_t n = s.n;
  const std::size_t count = wide ? WidePieces(xn) : LimbsOf(xn);
  if (count > n / 2) {
    LoadAny(a, n, x, xn, wide, f);
    ForwardBlock(a, n, 0, t.twiddles, f);
    return;
  }
  LoadAny(a, n / 2, x, xn, wide, f);
  std::copy(a, a + n / 2, a + n / 2);
  ForwardBlock(a, n / 2, 0, t.twiddles, f);
  ForwardBlock(a + n / 2, n / 2, 1, t.twiddles, f);
}

// Undoes Transform up to a factor n, in [0, 4p).
void Untransform(Limb* a, const Shape& s, const RootTables& t, const Field& f) {
  if (!s.three) {
    InverseBlock(a, s.n, 0, t.inverse, f);
    return;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    InverseBlock(a + k * s.m, s.m, 0, t.inverse, f);
  }
  Combine3(a, s.m, t, f);
}

// One prime: res = the convolution of x and y modulo p, times n R^-1 (see Garner::scale).
void Convolve(Limb* res, Limb* other, const Shape& s, const RootTables& t, const Word* x,
              std::size_t xn, const Word* y, std::size_t yn, bool wide, bool square,
              const Field& f) {
  Transform(res, s, x, xn, wide, t, f);
  if (square) {
    for (std::size_t i = 0; i < s.n; ++i) {
      const Limb v = f.Half(res[i]);
      res[i] = f.Mul(v, v);
    }
  } else {
    Transform(other, s, y, yn, wide, t, f);
    for (std::size_t i = 0; i < s.n; ++i) {
      res[i] = f.Mul(f.Half(res[i]), f.Half(other[i]));
    }
  }
  Untransform(res, s, t, f);
}

// The coefficients of a product from the residues of the three primes, res[0..3n), for
// transforms of length n (see Convolve), by Garner's algorithm.
class Recombination {
 public:
  Recombination(const Limb* res, std::size_t n)
      : g_(MakeGarner(n)), r0_(res), r1_(res + n), r2_(res + 2 * n) {}

  // Coefficient i, below p0 p1 p2 < 2^186, in v[0..3).
  void Coefficient(std::size_t i, Limb v[3]) const {
    const Field& f0 = kFields[0];
    const Field& f1 = kFields[1];
    const Field& f2 = kFields[2];
    const Limb p1 = f1.p();
    const Limb p2 = f2.p();
    const Limb a = f0.Canonical(f0.Mul(r0_[i], g_.scale[0]));
    const Limb b = f1.Canonical(f1.Mul(r1_[i], g_.scale[1]));
    const Limb c = f2.Canonical(f2.Mul(r2_[i], g_.scale[2]));  // times R^-1
    // x01 = a + p0 ((b - a) p0^-1 mod p1), the value modulo p0 p1.
    const Limb a1 = a >= p1 ? a - p1 : a;
    const Limb t1 = f1.Canonical(f1.Mul(b - a1 + p1, g_.inv_p0_mod_p1));
    const Wide x01 = static_cast<Wide>(t1) * f0.p() + a;
    // t2 = (value - x01) (p0 p1)^-1 mod p2, from (c - x01 R^-1) R (p0 p1)^-1.
    const Limb t2 = f2.Canonical(f2.Mul(c + 2 * p2 - f2.Reduce(x01), g_.inv_p01_mod_p2));
    const Wide lo = static_cast<Wide>(t2) * Low(g_.p01);
    const Wide hi = static_cast<Wide>(t2) * High(g_.p01);
    Limb k = 0;
    v[0] = AddCarry(Low(lo), Low(x01), k);
    const Wide mid = static_cast<Wide>(High(lo)) + Low(hi) + High(x01) + k;
    v[1] = Low(mid);
    v[2] = High(hi) + High(mid);
  }

 private:
  Garner g_;
  const Limb* r0_;
  const Limb* r1_;
  const Limb* r2_;
};

// The coefficients of limbs rebuilt into their sum: z[0..zn) gets its low zn words (zn > 0),
// the coefficients from terms on counting as zero. Returns the two limbs carried above word zn
// (the second in carry_high); zero for a whole product.
Limb Rebuild(Word* z, std::size_t zn, const Limb* res, std::size_t n, std::size_t terms,
             Limb& carry_high) {
  const Recombination rec(res, n);
  // Coefficient i spans limbs i .. i + 2; c0 and c1 carry what is pending for limbs i and i + 1.
  Limb c0 = 0;
  Limb c1 = 0;
  for (std::size_t i = 0; 2 * i < zn; ++i) {
    Limb v[3] = {0, 0, 0};
    if (i < terms) {
      rec.Coefficient(i, v);
    }
    Limb k = 0;
    const Limb out = AddCarry(v[0], c0, k);
    const Wide next = static_cast<Wide>(v[1]) + c1 + k;
    c0 = Low(next);
    c1 = v[2] + High(next);
    if (2 * i + 1 < zn) {
      StoreLimb(z + 2 * i, out);
    } else {
      z[2 * i] = static_cast<Word>(out);
      // An odd zn leaves the upper half of this limb above z.
      const Wide rest = (Join(c1, c0) << 32) | (out >> 32);
      c0 = Low(rest);
      c1 = High(rest);
    }
  }
  carry_high = c1;
  return c0;
}

// The same for coefficients of 80-bit pieces: z[0..zn) gets the low zn words of their sum,
// above[0..3) what it carries above word zn when zn is a multiple of five words (five words
// end a pair of pieces). Returns whether nothing else was left above; with zero above[], true
// for a whole product.
bool RebuildWide(Word* z, std::size_t zn, const Limb* res, std::size_t n, std::size_t terms,
                 Limb above[3]) {
  const Recombination rec(res, n);
  // What is pending from bit 160k on, k the pair of coefficients about to come: below 2^203
  // (a coefficient, below 2^186, shifted by 16, and less than as much again from below).
  Limb acc[4] = {0, 0, 0, 0};
  Limb left = 0;
  const auto put = [&](std::size_t i, Limb w) {
    if (i < zn) {
      z[i] = static_cast<Word>(w);
    } else {
      left |= w & 0xFFFFFFFF;
    }
  };
  for (std::size_t k = 0; 5 * k < zn; ++k) {
    Limb v[3] = {0, 0, 0};
    if (2 * k < terms) {
      rec.Coefficient(2 * k, v);
    }
    Limb c = 0;
    acc[0] = AddCarry(acc[0], v[0], c);
    acc[1] = AddCarry(acc[1], v[1], c);
    acc[2] = AddCarry(acc[2], v[2], c);
    acc[3] += c;
    put(5 * k, acc[0]);
    put(5 * k + 1, acc[0] >> 32);
    acc[0] = acc[1];
    acc[1] = acc[2];
    acc[2] = acc[3];
    acc[3] = 0;
    // Coefficient 2k + 1 starts at bit 160k + 80, 16 bits above the 64 just written.
    v[0] = v[1] = v[2] = 0;
    if (2 * k + 1 < terms) {
      rec.Coefficient(2 * k + 1, v);
    }
    c = 0;
    acc[0] = AddCarry(acc[0], v[0] << 16, c);
    acc[1] = AddCarry(acc[1], v[1] << 16 | v[0] >> 48, c);
    acc[2] = AddCarry(acc[2], v[2] << 16 | v[1] >> 48, c);
    acc[3] += (v[2] >> 48) + c;
    put(5 * k + 2, acc[0]);
    put(5 * k + 3, acc[0] >> 32);
    put(5 * k + 4, acc[1]);
    acc[0] = acc[1] >> 32 | acc[2] << 32;
    acc[1] = acc[2] >> 32 | acc[3] << 32;
    acc[2] = acc[3] >> 32;
    acc[3] = 0;
  }
  std::copy(acc, acc + 3, above);
  return left == 0;
}

// The residues of the three primes for the product of x and y, in transforms of the shape's
// length n; res holds 4n limbs (the residues and one more transform).
void Residues(Limb* res, const Shape& s, const Word* x, std::size_t xn, const Word* y,
              std::size_t yn, bool wide) {
  const bool square = detail::IsSquare(x, xn, y, yn);
  const TablesHold<LengthTables> tables = CachedTables<LengthTables>(s.n, s);
  Limb* other = res + 3 * s.n;
  for (int j = 0; j < 3; ++j) {
    Convolve(res + j * s.n, other, s, tables->Roots(j), x, xn, y, yn, wide, square, kFields[j]);
  }
}

// Whether a product of xn by yn words takes the transform of eight residues at a time
// (ntt_ifma.cpp), whose coefficients are limbs: where the processor has it, for lengths from its
// shortest and operands within its bound.
bool Vectored(std::size_t xn, std::size_t yn) {
#if defined(QUILIX_KERNEL_X86_64)
  return UseIfma() && LimbsOf(xn) + LimbsOf(yn) - 1 >= kIfmaMinLength &&
         LimbsOf(std::min(xn, yn)) <= kIfmaMaxLimbs;
#else
  static_cast<void>(xn);
  static_cast<void>(yn);
  return false;
#endif
}

// Whether a product of xn by yn words takes 80-bit pieces, and how many terms it has.
bool InPieces(std::size_t xn, std::size_t yn) {
  return !Vectored(xn, yn) && WidePieces(std::min(xn, yn)) < kMaxWidePieces;
}
std::size_t Terms(std::size_t xn, std::size_t yn) {
  if (InPieces(xn, yn)) {
    return WidePieces(xn) + WidePieces(yn) - 1;
  }
  return LimbsOf(xn) + LimbsOf(yn) - 1;
}

// z[0..zn) += the two limbs carried above it, modulo 2^(32 zn) - 1: what a cyclic product
// carries above its top comes back in at word 0, and at most one more carry follows.
void WrapAround(Word* z, std::size_t zn, Limb carry, Limb carry_high) {
  const Word wrap[4] = {static_cast<Word>(carry), static_cast<Word>(carry >> 32),
                        static_cast<Word>(carry_high), static_cast<Word>(carry_high >> 32)};
  Word up = AddInto(z, zn, wrap, 4);
  while (up != 0) {
    up = AddWord(z, z, zn, up);
  }
}

// Words of the product that the coefficients of a transform of length n span.
std::size_t WordsOfTerms(std::size_t n, bool wide) {
  return wide ? 5 * n / 2 : WordsOf(n);
}

// The whole product in one transform of the shortest length that holds it.
void Convolution(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  const bool wide = InPieces(xn, yn);
  const std::size_t terms = Terms(xn, yn);
  const Shape s = ShapeFor(terms);
  const std::size_t zn = xn + yn;
#if defined(QUILIX_KERNEL_X86_64)
  if (Vectored(xn, yn)) {
    Limb carry_high = 0;
    const bool whole = ConvolveIfma(z, zn, s.n, x, xn, y, yn, carry_high) == 0 && carry_high == 0;
    QUILIX_CHECK(whole && contracts::ProductHolds(z, zn, x, xn, y, yn));
    return;
  }
#endif
  // The storage comes from the allocator untyped and is used only as limbs.
  ScratchWords scratch(WordsOf(4 * s.n));
  Limb* res = reinterpret_cast<Limb*>(scratch.data());
  Residues(res, s, x, xn, y, yn, wide);
  bool whole = true;
  if (wide) {
    Limb above[3];
    whole = RebuildWide(z, zn, res, s.n, terms, above) && (above[0] | above[1] | above[2]) == 0;
  } else {
    Limb carry_high = 0;
    whole = Rebuild(z, zn, res, s.n, terms, carry_high) == 0 && carry_high == 0;
  }
  // A slip in a transform or in the recombination of the three primes shows only here.
  QUILIX_CHECK(whole && contracts::ProductHolds(z, zn, x, xn, y, yn));
}

// Words of the low product that Wrapped needs besides a cyclic product of length n, for a
// product of zn words.
std::size_t WrappedLowWords(std::size_t zn, std::size_t n, bool wide) {
  return zn + 1 - WordsOfTerms(n, wide);
}

// Whether a product of xn >= yn words whose terms only just pass a length is cheaper by
// Wrapped with the length below, and that length. The transform costs about its length, the low
// product about as much per word as the transform per point saved, up to the share of
// kNttWrappedTenths (see thresholds.h); its words must not pass the cyclic product's, which
// the rotation then would.
bool WrapPays(std::size_t xn, std::size_t yn, Shape& below) {
  const bool vectored = Vectored(xn, yn);
  if (!vectored && !InPieces(xn, yn)) {
    return false;
  }
  const Shape whole = ShapeFor(Terms(xn, yn));
  const std::size_t n = LengthBelow(whole);
  if (n < 2 || (vectored ? LimbsOf(xn) : WidePieces(xn)) > n) {
    return false;
  }
#if defined(QUILIX_KERNEL_X86_64)
  if (vectored && !IfmaLength(n)) {
    return false;
  }
#endif
  const std::size_t kw = WordsOfTerms(n, !vectored);
  const std::size_t low = WrappedLowWords(xn + yn, n, !vectored);
  if (low > kw || 10 * low > kNttWrappedTenths * (whole.n - n)) {
    return false;
  }
  below = ShapeFor(n);
  return below.n == n;
}

// The whole product from two parts that together cost less than the transform that holds it:
// A = x y modulo 2^K - 1 from the cyclic transform of length n, K = 80 n bits for 80-bit pieces
// and 64 n for limbs (kw words, as n is even), and L = x y modulo 2^J (jw words) from the low
// words of x and y. As 2^J and 2^K - 1
// are coprime, x y = L + 2^J u with u = (A - L) 2^-J modulo 2^K - 1, which is unique for x y <
// 2^J (2^K - 1): J = 32 (zn + 1) - K makes that 2^(32 (zn + 1)) - 2^J, more than 2^(32 zn).
// Modulo 2^K - 1, 2^-J is 2^(K - J), so u is A - L rotated down by jw words: its words from
// jw on stay where they are, and the words below jw move to the top, the last of them zero
// (u < 2^(K - 32)). The cyclic transform with 80-bit pieces is exact as the whole one is: each
// of its coefficients sums the same number of products of two pieces at most.
void Wrapped(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
             const Shape& s) {
  const std::size_t zn = xn + yn;
  const bool wide = !Vectored(xn, yn);
  const std::size_t kw = WordsOfTerms(s.n, wide);
  const std::size_t jw = WrappedLowWords(zn, s.n, wide);
#if defined(QUILIX_KERNEL_X86_64)
  if (!wide) {
    Limb carry_high = 0;
    const Limb carry = ConvolveIfma(z, kw, s.n, x, xn, y, yn, carry_high);
    WrapAround(z, kw, carry, carry_high);
  }
#endif
  if (wide) {
    ScratchWords scratch(WordsOf(4 * s.n));
    Limb* res = reinterpret_cast<Limb*>(scratch.data());
    Residues(res, s, x, xn, y, yn, true);
    Limb above[3];
    const bool rest = RebuildWide(z, kw, res, s.n, s.n, above);
    QUILIX_CHECK(rest);
    // What the coefficients carry above bit K comes back in at bit 0, as 2^K is 1.
    const Word wrap[6] = {static_cast<Word>(above[0]), static_cast<Word>(above[0] >> 32),
                          static_cast<Word>(above[1]), static_cast<Word>(above[1] >> 32),
                          static_cast<Word>(above[2]), static_cast<Word>(above[2] >> 32)};
    Word up = AddInto(z, kw, wrap, 6);
    while (up != 0) {
      up = AddWord(z, z, kw, up);
    }
  }
  const std::size_t xl = std::min(xn, jw);
  const std::size_t yl = std::min(yn, jw);
  ScratchWords low(xl + yl);
  Mul(low.data(), x, xl, y, yl);
  // A - L modulo 2^K - 1, in [0, 2^K - 1): a borrow wraps round as adding 2^K - 1, and the
  // one value that is not reduced, 2^K - 1 itself (A that, L zero), is zero.
  if (SubFrom(z, kw, low.data(), jw) != 0) {
    SubWord(z, z, kw, 1);
  } else if (std::all_of(z, z + kw, [](Word w) { return w == ~Word{0}; })) {
    ZeroWords(z, kw);
  }
  QUILIX_CHECK(z[jw - 1] == 0);
  CopyWords(z + kw, z, jw - 1);
  CopyWords(z, low.data(), jw);
  // A slip in a transform or in the recombination of the three primes shows only here.
  QUILIX_CHECK(contracts::ProductHolds(z, zn, x, xn, y, yn));
}

}  // namespace

namespace detail {

std::size_t NttTerms(std::size_t xn, std::size_t yn) {
  return Terms(xn, yn);
}

std::size_t NttLength(std::size_t xn, std::size_t yn) {
  return ShapeFor(NttTerms(xn, yn)).n;
}

bool NttWraps(std::size_t xn, std::size_t yn) {
  Shape wrap{};
  return WrapPays(std::max(xn, yn), std::min(xn, yn), wrap);
}

void MulNttWhole(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  Convolution(z, x, xn, y, yn);
}

}  // namespace detail

// A transform costs about its length, so a product whose terms only just pass a length is
// cheaper from the length below: by Wrapped when both operands' pieces fit in it, its low
// product (the words past the cyclic one's) then being no longer than the few top words of x
// that the other way leaves, and shorter than their product by y; else, when x is so much
// longer than y that its pieces do not fit, as the part of x that fits, plus the few remaining
// top words of x times y by the general product. Not for a square, which always fits.
void MulNtt(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  Shape wrap{};
  if (WrapPays(xn, yn, wrap)) {
    Wrapped(z, x, xn, y, yn, wrap);
    return;
  }
  const bool wide = InPieces(xn, yn);
  const std::size_t y_count = wide ? WidePieces(yn) : LimbsOf(yn);
  const std::size_t below = LengthBelow(ShapeFor(Terms(xn, yn)));
  if (below > y_count && !detail::IsSquare(x, xn, y, yn)) {
    // Words of x whose coefficients and y's make below terms.
    const std::size_t x_count = below - y_count + 1;
    const std::size_t low = wide ? 5 * x_count / 2 : 2 * x_count;
    if (low < xn && xn - low <= xn / 16) {
      const std::size_t high = xn - low;
      Convolution(z, x, low, y, yn);
      ZeroWords(z + low + yn, high);
      ScratchWords top(high + yn);
      Mul(top.data(), x + low, high, y, yn);
      AddInto(z + low, high + yn, top.data(), high + yn);
      return;
    }
  }
  Convolution(z, x, xn, y, yn);
}

namespace detail {

void MulCyclicNtt(Word* z, std::size_t n, const Word* x, std::size_t xn, const Word* y,
                  std::size_t yn) {
  QUILIX_CHECK(std::has_single_bit(n) && n >= 2 && xn <= WordsOf(n) && yn <= WordsOf(n));
#if defined(QUILIX_KERNEL_X86_64)
  if (UseIfma() && IfmaLength(n) && LimbsOf(std::min(xn, yn)) <= kIfmaMaxLimbs) {
    Limb carry_high = 0;
    const Limb carry = ConvolveIfma(z, WordsOf(n), n, x, xn, y, yn, carry_high);
    WrapAround(z, WordsOf(n), carry, carry_high);
    return;
  }
#endif
  const Shape s = PowerOfTwo(static_cast<unsigned>(std::countr_zero(n)));
  ScratchWords scratch(WordsOf(4 * n));
  Limb* res = reinterpret_cast<Limb*>(scratch.data());
  Residues(res, s, x, xn, y, yn, false);
  // The cyclic convolution's coefficients, rebuilt; what they carry above limb n comes back in
  // at limb 0, as 2^(64n) is 1 modulo 2^(64n) - 1, and at most one more carry follows.
  Limb carry_high = 0;
  const Limb carry = Rebuild(z, WordsOf(n), res, n, n, carry_high);
  WrapAround(z, WordsOf(n), carry, carry_high);
}

}  // namespace detail
}  // namespace quilix::kernel

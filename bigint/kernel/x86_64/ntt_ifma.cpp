// The cyclic convolution of mul_ntt.cpp on eight residues at a time, with AVX-512 and its 52-bit
// multiply-add (IFMA). The coefficients are the operands' 64-bit limbs, the primes three just
// below 2^50, whose product exceeds 2^149.99: a coefficient of the convolution is below
// min(limbs) * 2^128, so this is exact for up to kIfmaMaxLimbs = 2^21 limbs of the shorter
// operand. Lengths are powers of two or three times one, from kIfmaMinLength, as in mul_ntt.cpp.
//
// Residues stay below 4p < 2^52, the width of the multiply-add. Products by a twiddle are
// Shoup's: with w' = floor(w 2^52 / p) and q the top 52 bits of a w', a w - q p is in [0, 2p)
// for any a < 2^52, and only its low 52 bits need computing. Pointwise products are
// Montgomery's with R = 2^52, whose factor R^-1 the reconstruction takes out. The butterflies
// are those of mul_ntt.cpp (Cooley-Tukey from natural order forward, Gentleman-Sande back,
// block b of every level using twiddle b) one level at a time, blocks past kBlock limbs depth
// first; the last three levels, whose pairs lie within a vector, go by pairs of vectors whose
// lanes are shuffled between the levels, the results left in that shuffled order, which the
// pointwise products do not mind and the inverse undoes.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

#include <quilix/errors.h>
#include "bigint/kernel/arch.h"
#include "bigint/kernel/ntt_cache.h"
#include "bigint/kernel/scratch.h"
#include "platform/check.h"

#define QUILIX_IFMA [[gnu::target("avx512f,avx512ifma")]]

namespace quilix::kernel {
namespace {

__extension__ typedef unsigned __int128 U128;

constexpr Limb kMask52 = (Limb{1} << 52) - 1;

Limb MulMod(Limb a, Limb b, Limb p) {
  return static_cast<Limb>(static_cast<U128>(a) * b % p);
}

Limb PowMod(Limb a, Limb e, Limb p) {
  Limb r = 1;
  for (; e != 0; e >>= 1) {
    if ((e & 1) != 0) {
      r = MulMod(r, a, p);
    }
    a = MulMod(a, a, p);
  }
  return r;
}

Limb InverseMod(Limb a, Limb p) {
  return PowMod(a % p, p - 2, p);
}

// Arithmetic modulo one prime for the tables, without the 128-bit divisions of MulMod, which
// would cost more than a short product: Shoup's companions floor(w 2^52 / p) estimated from
// floor(2^113 / p), at most two short, and his products by a factor known in advance.
class Modulus {
 public:
  explicit Modulus(Limb p) : p_(p), mu_(static_cast<Limb>((static_cast<U128>(1) << 113) / p)) {}

  Limb Companion(Limb w) const {
    Limb q = static_cast<Limb>((static_cast<U128>(w) * mu_) >> 61);
    // w 2^52 - q p is below 3p < 2^64, so its low limb is all of it.
    Limb r = (w << 52) - q * p_;
    while (r >= p_) {
      ++q;
      r -= p_;
    }
    return q;
  }

  // a w mod p for a < 2^52, w < p and wc = Companion(w): a w - q p is in [0, 2p) for q the top
  // of a wc.
  Limb MulConstant(Limb a, Limb w, Limb wc) const {
    const Limb q = static_cast<Limb>((static_cast<U128>(a) * wc) >> 52);
    const Limb r = a * w - q * p_;
    return r >= p_ ? r - p_ : r;
  }

 private:
  Limb p_;
  Limb mu_;
};

Limb Companion(Limb w, Limb p) {
  return Modulus(p).Companion(w);
}

// p - 1 = 3 k 2^s with s >= 32 for each; g generates the multiplicative group.
struct Prime {
  Limb p;
  Limb g;
};
constexpr Prime kPrimes[3] = {{0x3fff300000001, 5}, {0x3ffed00000001, 7}, {0x3ffc000000001, 11}};

// Limbs above which a block's levels are done depth first, so that the levels below work in the
// first-level cache.
constexpr std::size_t kBlock = 2048;

// ---- Tables -----------------------------------------------------------------------------------

// Factors by their companions alone: for w < p and c = floor(w 2^52 / p), w is the one integer
// below (c + 1) p / 2^52 and above it less 1, which is never whole (2^52 does not divide
// (c + 1) p for c + 1 < 2^52), so w = floor((c + 1) p / 2^52), one multiply-add; the tables
// take half the memory.
struct Factors {
  Limb* c;
};

Limb FactorOf(Limb c, Limb p) {
  return static_cast<Limb>((static_cast<U128>(c + 1) * p) >> 52);
}

// The roots one prime needs for transforms of length n = m or 3m, m a power of two, as
// companions: the block
// twiddles of m forward (w^bitreverse(i), w of order m, bits reversed over log m - 1 bits) and
// back (the same of w^-1), m / 2 each; for three times m, psi^i, psi^2i, psi^-i and psi^-2i for
// i < m, psi of order 3m, and the cube root of unity omega = psi^m.
struct PrimeTables {
  Factors forward;
  Factors inverse;
  Factors twist1;
  Factors twist2;
  Factors untwist1;
  Factors untwist2;
  Limb omega;
  Limb omega_c;
};

// The twiddles themselves first, in place of their companions.
void BlockTwiddles(Factors t, std::size_t half, Limb w, Limb p) {
  const Modulus mod(p);
  t.c[0] = 1;
  // Twiddle i + k, for i < k, is twiddle i times w^(m / 4k); the step for k is the square of the
  // one for 2k.
  Limb steps[64];
  unsigned levels = 0;
  for (std::size_t k = half / 2; k >= 1; k /= 2) {
    steps[levels++] = w;
    w = MulMod(w, w, p);
  }
  for (std::size_t k = 1; k < half; k *= 2) {
    const Limb step = steps[--levels];
    const Limb step_c = mod.Companion(step);
    for (std::size_t i = 0; i < k; ++i) {
      t.c[i + k] = mod.MulConstant(t.c[i], step, step_c);
    }
  }
  for (std::size_t i = 0; i < half; ++i) {
    t.c[i] = mod.Companion(t.c[i]);
  }
}

void Powers(Factors t, std::size_t count, Limb step, Limb p) {
  const Modulus mod(p);
  const Limb step_c = mod.Companion(step);
  Limb v = 1;
  for (std::size_t i = 0; i < count; ++i) {
    t.c[i] = mod.Companion(v);
    v = mod.MulConstant(v, step, step_c);
  }
}

// The tables of the three primes for one length, kept in the cache of ntt_cache.h: they outlive
// the products that use them, so their memory is outside the block budget.
class LengthTables {
 public:
  // Raises EOutOfMemory "BigIntContainer::CreateNew" when the memory cannot be had.
  explicit LengthTables(std::size_t n) : n_(n) {
    const bool three = !std::has_single_bit(n);
    const std::size_t m = three ? n / 3 : n;
    limbs_ = 3 * (m + (three ? 4 * m : 0));
    storage_.reset(new (std::nothrow) Limb[limbs_]);
    if (storage_ == nullptr) {
      throw EOutOfMemory("BigIntContainer::CreateNew");
    }
    Limb* at = storage_.get();
    const auto take = [&](std::size_t count) {
      const Factors f{at};
      at += count;
      return f;
    };
    for (int j = 0; j < 3; ++j) {
      const Limb p = kPrimes[j].p;
      scale_[j] = MulMod(InverseMod(n % p, p), (Limb{1} << 52) % p, p);
      PrimeTables& t = primes_[j];
      const Limb psi = PowMod(kPrimes[j].g, (p - 1) / n, p);  // of order n
      const Limb w = three ? PowMod(psi, 3, p) : psi;         // of order m
      t.forward = take(m / 2);
      t.inverse = take(m / 2);
      BlockTwiddles(t.forward, m / 2, w, p);
      BlockTwiddles(t.inverse, m / 2, InverseMod(w, p), p);
      if (three) {
        const Limb psi_inv = InverseMod(psi, p);
        t.twist1 = take(m);
        t.twist2 = take(m);
        t.untwist1 = take(m);
        t.untwist2 = take(m);
        Powers(t.twist1, m, psi, p);
        Powers(t.twist2, m, MulMod(psi, psi, p), p);
        Powers(t.untwist1, m, psi_inv, p);
        Powers(t.untwist2, m, MulMod(psi_inv, psi_inv, p), p);
        t.omega = PowMod(psi, m, p);
        t.omega_c = Companion(t.omega, p);
      }
    }
  }

  std::size_t n() const { return n_; }
  std::size_t bytes() const { return limbs_ * sizeof(Limb); }
  const PrimeTables& Prime(int j) const { return primes_[j]; }
  // n^-1 R modulo each prime, the reconstruction's factors.
  const Limb* Scale() const { return scale_; }

  // The cache's own hold and one for each product using the tables.
  std::atomic<std::size_t> holders{1};

 private:
  std::size_t n_;
  std::size_t limbs_;
  std::unique_ptr<Limb[]> storage_;
  PrimeTables primes_[3] = {};
  Limb scale_[3] = {};
};

// ---- Arithmetic on eight residues -------------------------------------------------------------

struct Field {
  Limb prime;
  __m512i p;
  __m512i p2;
  __m512i neg_p;  // 2^52 - p
  __m512i p_inv;  // -p^-1 modulo 2^52
  __m512i mask;   // 2^52 - 1
};

QUILIX_IFMA inline __m512i Splat(Limb v) {
  return _mm512_set1_epi64(static_cast<long long>(v));
}

QUILIX_IFMA inline Field MakeField(Limb p) {
  Limb inv = p;  // p^-1 modulo 2^64, correct to 3 bits for odd p; each step doubles that
  for (int i = 0; i < 5; ++i) {
    inv *= 2 - p * inv;
  }
  return {p,
          Splat(p),
          Splat(2 * p),
          Splat((Limb{1} << 52) - p),
          Splat((0 - inv) & kMask52),
          Splat(kMask52)};
}

// Every lane: the unmasked intrinsics of some compilers pass an undefined vector through, which
// their own warnings then flag.
constexpr __mmask8 kAll = 0xFF;

QUILIX_IFMA inline __m512i Load(const Limb* a) {
  return _mm512_loadu_si512(a);
}
QUILIX_IFMA inline void Store(Limb* a, __m512i v) {
  _mm512_storeu_si512(a, v);
}

// a - m where that is not negative, else a; for a < 2m.
QUILIX_IFMA inline __m512i Fold(__m512i a, __m512i m) {
  return _mm512_maskz_min_epu64(kAll, a, _mm512_sub_epi64(a, m));
}

// a w mod p in [0, 2p) for a < 2^52, w < p with companion c.
QUILIX_IFMA inline __m512i MulConstant(__m512i a, __m512i w, __m512i c, const Field& f) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i q = _mm512_madd52hi_epu64(zero, a, c);
  __m512i t = _mm512_madd52lo_epu64(zero, a, w);
  t = _mm512_madd52lo_epu64(t, q, f.neg_p);
  return _mm512_and_si512(t, f.mask);
}

// The factors of the companions c (see Factors).
QUILIX_IFMA inline __m512i FactorsOf(__m512i c, const Field& f) {
  return _mm512_madd52hi_epu64(_mm512_setzero_si512(), _mm512_add_epi64(c, _mm512_set1_epi64(1)),
                               f.p);
}

// a w mod p in [0, 2p) for a < 2^52 and the factor w of the companion c.
QUILIX_IFMA inline __m512i MulByCompanion(__m512i a, __m512i c, const Field& f) {
  return MulConstant(a, FactorsOf(c, f), c, f);
}

// a b R^-1 mod p in [0, 2p) for a, b < 2p: (a b + k p) / 2^52 with k = (a b) (-p^-1) mod 2^52.
// The low halves of a b and k p add up to 0 or 2^52, the latter unless a b's is zero.
QUILIX_IFMA inline __m512i MulMontgomery(__m512i a, __m512i b, const Field& f) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i lo = _mm512_madd52lo_epu64(zero, a, b);
  __m512i hi = _mm512_madd52hi_epu64(zero, a, b);
  const __m512i k = _mm512_madd52lo_epu64(zero, lo, f.p_inv);
  hi = _mm512_madd52hi_epu64(hi, k, f.p);
  return _mm512_mask_add_epi64(hi, _mm512_test_epi64_mask(lo, lo), hi, _mm512_set1_epi64(1));
}

// A constant factor of MulConstant on every lane.
struct Constant {
  QUILIX_IFMA Constant(Limb v, Limb p) : w(Splat(v)), c(Splat(Companion(v, p))) {}
  __m512i w;
  __m512i c;
};

// ---- Transforms -------------------------------------------------------------------------------

// One forward level on a block of 2s limbs, s a multiple of 8, with twiddle w (one: w is 1). In
// and out [0, 4p).
template <bool one>
QUILIX_IFMA void ForwardLevel(Limb* a, std::size_t s, Limb w, Limb c, const Field& f) {
  const __m512i vw = Splat(w);
  const __m512i vc = Splat(c);
  Limb* b = a + s;
  for (std::size_t j = 0; j < s; j += 8) {
    const __m512i x = Fold(Load(a + j), f.p2);
    const __m512i y = Load(b + j);
    const __m512i t = one ? Fold(y, f.p2) : MulConstant(y, vw, vc, f);
    Store(a + j, _mm512_add_epi64(x, t));
    Store(b + j, _mm512_sub_epi64(_mm512_add_epi64(x, f.p2), t));
  }
}

// The inverse level: in and out [0, 2p).
template <bool one>
QUILIX_IFMA void InverseLevel(Limb* a, std::size_t s, Limb w, Limb c, const Field& f) {
  const __m512i vw = Splat(w);
  const __m512i vc = Splat(c);
  Limb* b = a + s;
  for (std::size_t j = 0; j < s; j += 8) {
    const __m512i x = Load(a + j);
    const __m512i y = Load(b + j);
    const __m512i d = _mm512_sub_epi64(_mm512_add_epi64(x, f.p2), y);
    Store(a + j, Fold(_mm512_add_epi64(x, y), f.p2));
    Store(b + j, one ? Fold(d, f.p2) : MulConstant(d, vw, vc, f));
  }
}

QUILIX_IFMA void ForwardAny(Limb* a, std::size_t s, std::size_t b, const Factors& t,
                            const Field& f) {
  if (b == 0) {
    ForwardLevel<true>(a, s, 1, 0, f);
  } else {
    ForwardLevel<false>(a, s, FactorOf(t.c[b], f.prime), t.c[b], f);
  }
}

QUILIX_IFMA void InverseAny(Limb* a, std::size_t s, std::size_t b, const Factors& t,
                            const Field& f) {
  if (b == 0) {
    InverseLevel<true>(a, s, 1, 0, f);
  } else {
    InverseLevel<false>(a, s, FactorOf(t.c[b], f.prime), t.c[b], f);
  }
}

// The lanes of two vectors u, v (indices 0-7 and 8-15) that the last three levels pair: for the
// level of span s, the low lanes of the pairs and the high ones, each taken from the layout the
// level above left. The same shuffles undo themselves.
struct Shuffles {
  __m512i lo;
  __m512i hi;
};

QUILIX_IFMA inline Shuffles ShufflesOfSpan(int span) {
  switch (span) {
    case 4:
      return {_mm512_setr_epi64(0, 1, 2, 3, 8, 9, 10, 11),
              _mm512_setr_epi64(4, 5, 6, 7, 12, 13, 14, 15)};
    case 2:
      return {_mm512_setr_epi64(0, 1, 8, 9, 4, 5, 12, 13),
              _mm512_setr_epi64(2, 3, 10, 11, 6, 7, 14, 15)};
    default:
      return {_mm512_setr_epi64(0, 8, 2, 10, 4, 12, 6, 14),
              _mm512_setr_epi64(1, 9, 3, 11, 5, 13, 7, 15)};
  }
}

// The twiddles of the lanes for span 4 (two blocks), 2 (four) and 1 (eight) from table t at the
// first block's index.
QUILIX_IFMA inline __m512i LaneTwiddles(const Limb* t, int span) {
  switch (span) {
    case 4:
      return _mm512_maskz_permutexvar_epi64(
          kAll, _mm512_setr_epi64(0, 0, 0, 0, 1, 1, 1, 1),
          _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t))));
    case 2:
      return _mm512_maskz_permutexvar_epi64(
          kAll, _mm512_setr_epi64(0, 0, 1, 1, 2, 2, 3, 3),
          _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t))));
    default:
      return Load(t);
  }
}

// One of the last three levels on the pair of vectors u, v: the lanes that it pairs taken from
// the layout the level above left, the lane twiddles from table t at the first block's index.
QUILIX_IFMA inline void ForwardLane(__m512i& u, __m512i& v, const Shuffles& s, const Factors& t,
                                    std::size_t at, int span, const Field& f) {
  const __m512i x = Fold(_mm512_permutex2var_epi64(u, s.lo, v), f.p2);
  const __m512i y = _mm512_permutex2var_epi64(u, s.hi, v);
  const __m512i c = LaneTwiddles(t.c + at, span);
  const __m512i w = MulConstant(y, FactorsOf(c, f), c, f);
  u = _mm512_add_epi64(x, w);
  v = _mm512_sub_epi64(_mm512_add_epi64(x, f.p2), w);
}

// Its inverse, the shuffle (which undoes itself) after the butterflies.
QUILIX_IFMA inline void InverseLane(__m512i& u, __m512i& v, const Shuffles& s, const Factors& t,
                                    std::size_t at, int span, const Field& f) {
  const __m512i d = _mm512_sub_epi64(_mm512_add_epi64(u, f.p2), v);
  const __m512i x = Fold(_mm512_add_epi64(u, v), f.p2);
  const __m512i c = LaneTwiddles(t.c + at, span);
  const __m512i y = MulConstant(d, FactorsOf(c, f), c, f);
  u = _mm512_permutex2var_epi64(x, s.lo, y);
  v = _mm512_permutex2var_epi64(x, s.hi, y);
}

// The last three levels of a block of 16 g limbs whose blocks of 8 have indices from b on:
// spans 4, 2 and 1 forward, the other way back.
template <bool forward>
QUILIX_IFMA void LastLevels(Limb* a, std::size_t groups, std::size_t b, const Factors& t,
                            const Field& f) {
  const Shuffles shuffles[3] = {ShufflesOfSpan(4), ShufflesOfSpan(2), ShufflesOfSpan(1)};
  for (std::size_t g = 0; g < groups; ++g) {
    __m512i u = Load(a + 16 * g);
    __m512i v = Load(a + 16 * g + 8);
    for (int k = 0; k < 3; ++k) {
      const int level = forward ? k : 2 - k;
      // Level l's blocks of 8 >> l limbs in this group start at index 2^l b + 2^(l + 1) g.
      const std::size_t at = (b << level) + (g << (level + 1));
      if constexpr (forward) {
        ForwardLane(u, v, shuffles[level], t, at, 4 >> level, f);
      } else {
        InverseLane(u, v, shuffles[level], t, at, 4 >> level, f);
      }
    }
    Store(a + 16 * g, u);
    Store(a + 16 * g + 8, v);
  }
}

// Two levels at once on a block of 4q limbs (q a multiple of 8) with index b at the first: its
// pairs of span 2q take twiddle b, then the halves' pairs of span q twiddles 2b and 2b + 1, as
// two single levels would, with half the passes over memory. first: b is 0, whose twiddle and
// that of 2b are 1. In and out [0, 4p).
template <bool first>
QUILIX_IFMA void Forward4(Limb* a, std::size_t q, std::size_t b, const Factors& t, const Field& f) {
  const __m512i w1 = Splat(FactorOf(t.c[b], f.prime));
  const __m512i c1 = Splat(t.c[b]);
  const __m512i w2 = Splat(FactorOf(t.c[2 * b], f.prime));
  const __m512i c2 = Splat(t.c[2 * b]);
  const __m512i w3 = Splat(FactorOf(t.c[2 * b + 1], f.prime));
  const __m512i c3 = Splat(t.c[2 * b + 1]);
  for (std::size_t j = 0; j < q; j += 8) {
    const __m512i x0 = Fold(Load(a + j), f.p2);
    const __m512i x1 = Fold(Load(a + q + j), f.p2);
    const __m512i x2 = Load(a + 2 * q + j);
    const __m512i x3 = Load(a + 3 * q + j);
    const __m512i t2 = first ? Fold(x2, f.p2) : MulConstant(x2, w1, c1, f);
    const __m512i t3 = first ? Fold(x3, f.p2) : MulConstant(x3, w1, c1, f);
    const __m512i y0 = Fold(_mm512_add_epi64(x0, t2), f.p2);
    const __m512i y2 = Fold(_mm512_sub_epi64(_mm512_add_epi64(x0, f.p2), t2), f.p2);
    const __m512i y1 = _mm512_add_epi64(x1, t3);
    const __m512i y3 = _mm512_sub_epi64(_mm512_add_epi64(x1, f.p2), t3);
    const __m512i u1 = first ? Fold(y1, f.p2) : MulConstant(y1, w2, c2, f);
    const __m512i u3 = MulConstant(y3, w3, c3, f);
    Store(a + j, _mm512_add_epi64(y0, u1));
    Store(a + q + j, _mm512_sub_epi64(_mm512_add_epi64(y0, f.p2), u1));
    Store(a + 2 * q + j, _mm512_add_epi64(y2, u3));
    Store(a + 3 * q + j, _mm512_sub_epi64(_mm512_add_epi64(y2, f.p2), u3));
  }
}

// Undoes Forward4 up to a factor 4, with t the inverse twiddles. In and out [0, 2p).
template <bool first>
QUILIX_IFMA void Inverse4(Limb* a, std::size_t q, std::size_t b, const Factors& t, const Field& f) {
  const __m512i w1 = Splat(FactorOf(t.c[b], f.prime));
  const __m512i c1 = Splat(t.c[b]);
  const __m512i w2 = Splat(FactorOf(t.c[2 * b], f.prime));
  const __m512i c2 = Splat(t.c[2 * b]);
  const __m512i w3 = Splat(FactorOf(t.c[2 * b + 1], f.prime));
  const __m512i c3 = Splat(t.c[2 * b + 1]);
  for (std::size_t j = 0; j < q; j += 8) {
    const __m512i z0 = Load(a + j);
    const __m512i z1 = Load(a + q + j);
    const __m512i z2 = Load(a + 2 * q + j);
    const __m512i z3 = Load(a + 3 * q + j);
    const __m512i y0 = Fold(_mm512_add_epi64(z0, z1), f.p2);
    const __m512i d1 = _mm512_sub_epi64(_mm512_add_epi64(z0, f.p2), z1);
    const __m512i y1 = first ? Fold(d1, f.p2) : MulConstant(d1, w2, c2, f);
    const __m512i y2 = Fold(_mm512_add_epi64(z2, z3), f.p2);
    const __m512i y3 = MulConstant(_mm512_sub_epi64(_mm512_add_epi64(z2, f.p2), z3), w3, c3, f);
    const __m512i d2 = _mm512_sub_epi64(_mm512_add_epi64(y0, f.p2), y2);
    const __m512i d3 = _mm512_sub_epi64(_mm512_add_epi64(y1, f.p2), y3);
    Store(a + j, Fold(_mm512_add_epi64(y0, y2), f.p2));
    Store(a + q + j, Fold(_mm512_add_epi64(y1, y3), f.p2));
    Store(a + 2 * q + j, first ? Fold(d2, f.p2) : MulConstant(d2, w1, c1, f));
    Store(a + 3 * q + j, first ? Fold(d3, f.p2) : MulConstant(d3, w1, c1, f));
  }
}

QUILIX_IFMA void ForwardAny4(Limb* a, std::size_t q, std::size_t b, const Factors& t,
                             const Field& f) {
  if (b == 0) {
    Forward4<true>(a, q, b, t, f);
  } else {
    Forward4<false>(a, q, b, t, f);
  }
}

QUILIX_IFMA void InverseAny4(Limb* a, std::size_t q, std::size_t b, const Factors& t,
                             const Field& f) {
  if (b == 0) {
    Inverse4<true>(a, q, b, t, f);
  } else {
    Inverse4<false>(a, q, b, t, f);
  }
}

// The forward transform of a block of size limbs (a power of two, at least 16) with index b at
// its top level: two levels at a time while their spans are at least 8 limbs, one for a span of
// 8 left over, then the last three.
QUILIX_IFMA void ForwardBlock(Limb* a, std::size_t size, std::size_t b, const Factors& t,
                              const Field& f) {
  if (size > kBlock) {
    const std::size_t q = size / 4;
    ForwardAny4(a, q, b, t, f);
    for (std::size_t k = 0; k < 4; ++k) {
      ForwardBlock(a + k * q, q, 4 * b + k, t, f);
    }
    return;
  }
  std::size_t blocks = 1;
  std::size_t s = size / 2;
  for (; s >= 16; s /= 4, blocks *= 4) {
    for (std::size_t i = 0; i < blocks; ++i) {
      ForwardAny4(a + 2 * s * i, s / 2, b * blocks + i, t, f);
    }
  }
  if (s == 8) {
    for (std::size_t i = 0; i < blocks; ++i) {
      ForwardAny(a + 16 * i, 8, b * blocks + i, t, f);
    }
  }
  LastLevels<true>(a, size / 16, b * (size / 8), t, f);
}

// Undoes ForwardBlock up to a factor size: its levels in reverse, the one of span 8 first where
// it had one (an even power of two).
QUILIX_IFMA void InverseBlock(Limb* a, std::size_t size, std::size_t b, const Factors& t,
                              const Field& f) {
  if (size > kBlock) {
    const std::size_t q = size / 4;
    for (std::size_t k = 0; k < 4; ++k) {
      InverseBlock(a + k * q, q, 4 * b + k, t, f);
    }
    InverseAny4(a, q, b, t, f);
    return;
  }
  LastLevels<false>(a, size / 16, b * (size / 8), t, f);
  std::size_t q = 8;
  if (std::countr_zero(size) % 2 == 0) {
    for (std::size_t i = 0; i < size / 16; ++i) {
      InverseAny(a + 16 * i, 8, b * (size / 16) + i, t, f);
    }
    q = 16;
  }
  for (; 4 * q <= size; q *= 4) {
    const std::size_t blocks = size / (4 * q);
    for (std::size_t i = 0; i < blocks; ++i) {
      InverseAny4(a + 4 * q * i, q, b * blocks + i, t, f);
    }
  }
}

// a[0..n) = the limbs of x modulo p, zero above, in [0, 4p): a limb is lo + 2^50 hi with
// lo < 2^50 < 2p and hi < 2^14, whose product by 2^50 mod p is below 2p.
QUILIX_IFMA void LoadLimbs(Limb* a, std::size_t n, const Word* x, std::size_t xn, Limb p,
                           const Field& f) {
  const Limb r = (Limb{1} << 50) % p;
  const __m512i vr = Splat(r);
  const __m512i vc = Splat(Companion(r, p));
  const __m512i low = Splat((Limb{1} << 50) - 1);
  std::size_t i = 0;
  for (; i < n && 2 * i < xn; i += 8) {
    const std::size_t left = xn - 2 * i;
    const __m512i v =
        left >= 16 ? _mm512_loadu_si512(x + 2 * i)
                   : _mm512_maskz_loadu_epi32(static_cast<__mmask16>((1u << left) - 1), x + 2 * i);
    const __m512i hi = _mm512_maskz_srli_epi64(kAll, v, 50);
    Store(a + i, _mm512_add_epi64(_mm512_and_si512(v, low), MulConstant(hi, vr, vc, f)));
  }
  std::fill(a + i, a + n, Limb{0});
}

// The top level of a transform of three times m (see Split3 in mul_ntt.cpp). In [0, 4p), out the
// three twisted residues in [0, 4p).
QUILIX_IFMA void Split3(Limb* a, std::size_t m, const PrimeTables& t, const Field& f) {
  const __m512i omega = Splat(t.omega);
  const __m512i omega_c = Splat(t.omega_c);
  for (std::size_t i = 0; i < m; i += 8) {
    const __m512i h0 = Fold(Load(a + i), f.p2);
    const __m512i h1 = Fold(Load(a + i + m), f.p2);
    const __m512i h2 = Fold(Load(a + i + 2 * m), f.p2);
    const __m512i v =
        MulConstant(_mm512_sub_epi64(_mm512_add_epi64(h1, f.p2), h2), omega, omega_c, f);
    Store(a + i, _mm512_add_epi64(Fold(_mm512_add_epi64(h0, h1), f.p2), h2));
    const __m512i e1 =
        _mm512_add_epi64(Fold(_mm512_sub_epi64(_mm512_add_epi64(h0, f.p2), h2), f.p2), v);
    const __m512i e2 = _mm512_sub_epi64(
        _mm512_add_epi64(Fold(_mm512_sub_epi64(_mm512_add_epi64(h0, f.p2), h1), f.p2), f.p2), v);
    Store(a + i + m, MulByCompanion(e1, Load(t.twist1.c + i), f));
    Store(a + i + 2 * m, MulByCompanion(e2, Load(t.twist2.c + i), f));
  }
}

// Undoes Split3 up to a factor 3 (see Combine3 in mul_ntt.cpp). In [0, 2p), out [0, 4p).
QUILIX_IFMA void Combine3(Limb* a, std::size_t m, const PrimeTables& t, const Field& f) {
  const __m512i omega = Splat(t.omega);
  const __m512i omega_c = Splat(t.omega_c);
  for (std::size_t i = 0; i < m; i += 8) {
    const __m512i e0 = Load(a + i);
    const __m512i e1 = MulByCompanion(Load(a + i + m), Load(t.untwist1.c + i), f);
    const __m512i e2 = MulByCompanion(Load(a + i + 2 * m), Load(t.untwist2.c + i), f);
    const __m512i u =
        MulConstant(_mm512_sub_epi64(_mm512_add_epi64(e2, f.p2), e1), omega, omega_c, f);
    Store(a + i, _mm512_add_epi64(Fold(_mm512_add_epi64(e0, e1), f.p2), e2));
    Store(a + i + m,
          _mm512_add_epi64(Fold(_mm512_sub_epi64(_mm512_add_epi64(e0, f.p2), e1), f.p2), u));
    Store(a + i + 2 * m,
          _mm512_sub_epi64(
              _mm512_add_epi64(Fold(_mm512_sub_epi64(_mm512_add_epi64(e0, f.p2), e2), f.p2), f.p2),
              u));
  }
}

// a = the forward transform of x's limbs modulo prime j. For a power of two whose limbs fit in
// the lower half, the top level only copies them into the upper half (its twiddle is 1).
QUILIX_IFMA void Transform(Limb* a, std::size_t n, const Word* x, std::size_t xn,
                           const PrimeTables& t, Limb p, const Field& f) {
  if (!std::has_single_bit(n)) {
    const std::size_t m = n / 3;
    LoadLimbs(a, n, x, xn, p, f);
    Split3(a, m, t, f);
    for (std::size_t k = 0; k < 3; ++k) {
      ForwardBlock(a + k * m, m, 0, t.forward, f);
    }
    return;
  }
  if (2 * LimbsOf(xn) <= n) {
    LoadLimbs(a, n / 2, x, xn, p, f);
    std::copy(a, a + n / 2, a + n / 2);
    ForwardBlock(a, n / 2, 0, t.forward, f);
    ForwardBlock(a + n / 2, n / 2, 1, t.forward, f);
    return;
  }
  LoadLimbs(a, n, x, xn, p, f);
  ForwardBlock(a, n, 0, t.forward, f);
}

QUILIX_IFMA void Untransform(Limb* a, std::size_t n, const PrimeTables& t, const Field& f) {
  if (std::has_single_bit(n)) {
    InverseBlock(a, n, 0, t.inverse, f);
    return;
  }
  const std::size_t m = n / 3;
  for (std::size_t k = 0; k < 3; ++k) {
    InverseBlock(a + k * m, m, 0, t.inverse, f);
  }
  Combine3(a, m, t, f);
}

// res = the cyclic convolution of x and y modulo prime j, times n R^-1, in [0, 4p).
QUILIX_IFMA void Convolve(Limb* res, Limb* other, std::size_t n, const PrimeTables& t, int j,
                          const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                          bool square) {
  const Limb p = kPrimes[j].p;
  const Field f = MakeField(p);
  Transform(res, n, x, xn, t, p, f);
  if (square) {
    for (std::size_t i = 0; i < n; i += 8) {
      const __m512i v = Fold(Load(res + i), f.p2);
      Store(res + i, MulMontgomery(v, v, f));
    }
  } else {
    Transform(other, n, y, yn, t, p, f);
    for (std::size_t i = 0; i < n; i += 8) {
      Store(res + i, MulMontgomery(Fold(Load(res + i), f.p2), Fold(Load(other + i), f.p2), f));
    }
  }
  Untransform(res, n, t, f);
}

// Garner's reconstruction: the residues r0, r1, r2 of the first count coefficients (rounded up
// to eight) become in place the limbs of the coefficients, c = r0 + 2^64 r1 + 2^128 r2. With
// c_j = r_j n^-1 R mod p_j: a = c0, t1 = (c1 - a) p0^-1 mod p1 and t2 = (c2 - a - p0 t1)
// (p0 p1)^-1 mod p2 give the coefficient a + p0 t1 + p0 p1 t2, first as the digits
// d0 + 2^52 d1 + 2^104 d2 (each below 2^54, the last below 2^46), then as limbs.
QUILIX_IFMA void Garner(Limb* r0, Limb* r1, Limb* r2, std::size_t count, const Limb scale[3]) {
  const Limb p0 = kPrimes[0].p;
  const Limb p1 = kPrimes[1].p;
  const Limb p2 = kPrimes[2].p;
  const Field f0 = MakeField(p0);
  const Field f1 = MakeField(p1);
  const Field f2 = MakeField(p2);
  static const Limb inv01 = InverseMod(p0, p1);
  static const Limb inv012 = InverseMod(MulMod(p0 % p2, p1 % p2, p2), p2);
  const Constant s0(scale[0], p0);
  const Constant s1(MulMod(scale[1], inv01, p1), p1);
  const Constant i1(inv01, p1);
  const Constant s2(MulMod(scale[2], inv012, p2), p2);
  const Constant i2(inv012, p2);
  const Constant i2p0(MulMod(p0 % p2, inv012, p2), p2);
  const U128 p01 = static_cast<U128>(p0) * p1;
  const __m512i vp0 = Splat(p0);
  const __m512i p01_lo = Splat(static_cast<Limb>(p01) & kMask52);
  const __m512i p01_hi = Splat(static_cast<Limb>(p01 >> 52));
  const __m512i p2x4 = Splat(4 * p2);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i one = Splat(1);
  for (std::size_t i = 0; i < count; i += 8) {
    const __m512i a = Fold(MulConstant(Load(r0 + i), s0.w, s0.c, f0), f0.p);
    __m512i t1 =
        _mm512_sub_epi64(_mm512_add_epi64(MulConstant(Load(r1 + i), s1.w, s1.c, f1), f1.p2),
                         MulConstant(a, i1.w, i1.c, f1));
    t1 = Fold(Fold(t1, f1.p2), f1.p);
    __m512i t2 = _mm512_add_epi64(MulConstant(Load(r2 + i), s2.w, s2.c, f2), p2x4);
    t2 = _mm512_sub_epi64(t2, MulConstant(a, i2.w, i2.c, f2));
    t2 = _mm512_sub_epi64(t2, MulConstant(t1, i2p0.w, i2p0.c, f2));
    t2 = Fold(Fold(Fold(t2, p2x4), f2.p2), f2.p);
    const __m512i d0 = _mm512_madd52lo_epu64(_mm512_madd52lo_epu64(a, vp0, t1), t2, p01_lo);
    const __m512i d1 = _mm512_madd52hi_epu64(
        _mm512_madd52hi_epu64(_mm512_madd52lo_epu64(zero, t2, p01_hi), vp0, t1), t2, p01_lo);
    const __m512i d2 = _mm512_madd52hi_epu64(zero, t2, p01_hi);
    // The limbs: d0 + 2^52 d1 carries at most one into the second, and the second's sum with
    // d2's low bits and that carry at most one into the third, as the sum wraps only when its
    // terms are below 2^42 and 2^64 after all.
    const __m512i low = _mm512_add_epi64(d0, _mm512_maskz_slli_epi64(kAll, d1, 52));
    const __mmask8 low_carry = _mm512_cmplt_epu64_mask(low, d0);
    const __m512i d1_top = _mm512_maskz_srli_epi64(kAll, d1, 12);
    __m512i mid = _mm512_add_epi64(d1_top, _mm512_maskz_slli_epi64(kAll, d2, 40));
    __mmask8 mid_carry = _mm512_cmplt_epu64_mask(mid, d1_top);
    mid = _mm512_mask_add_epi64(mid, low_carry, mid, one);
    mid_carry |= low_carry & _mm512_cmpeq_epu64_mask(mid, zero);
    const __m512i d2_top = _mm512_maskz_srli_epi64(kAll, d2, 24);
    const __m512i high = _mm512_mask_add_epi64(d2_top, mid_carry, d2_top, one);
    Store(r0 + i, low);
    Store(r1 + i, mid);
    Store(r2 + i, high);
  }
}

// The coefficients summed, as Rebuild in mul_ntt.cpp does: c_i 2^(64 i) with c_i's limbs in
// l0[i], l1[i] and l2[i] for i < count, zero from count on. z[0..zn) gets the sum's low zn
// words; returns the two limbs above word zn (the second in carry_high).
Limb Rebuild(Word* z, std::size_t zn, const Limb* l0, const Limb* l1, const Limb* l2,
             std::size_t count, Limb& carry_high) {
  U128 carry = 0;
  const auto next = [&](std::size_t i) {
    U128 sum = carry;
    sum += i < count ? l0[i] : 0;
    sum += i >= 1 && i - 1 < count ? l1[i - 1] : 0;
    sum += i >= 2 && i - 2 < count ? l2[i - 2] : 0;
    carry = sum >> 64;
    return static_cast<Limb>(sum);
  };
  // The limbs wholly within z; from the third to the count-th every coefficient has its limbs.
  const std::size_t whole = zn / 2;
  std::size_t i = 0;
  for (; i < whole && i < 2; ++i) {
    StoreLimb(z + 2 * i, next(i));
  }
  for (const std::size_t end = std::min(whole, count); i < end; ++i) {
    const U128 sum = carry + l0[i] + l1[i - 1] + l2[i - 2];
    carry = sum >> 64;
    StoreLimb(z + 2 * i, static_cast<Limb>(sum));
  }
  for (; i < whole; ++i) {
    StoreLimb(z + 2 * i, next(i));
  }
  const Limb a = next(whole);
  const Limb b = next(whole + 1);
  if (zn % 2 == 0) {
    carry_high = b;
    return a;
  }
  // An odd zn ends in the low half of limb `whole`.
  const Limb c = next(whole + 2);
  z[zn - 1] = static_cast<Word>(a);
  carry_high = b >> 32 | c << 32;
  return a >> 32 | b << 32;
}

}  // namespace

bool IfmaLength(std::size_t n) noexcept {
  if (std::has_single_bit(n)) {
    return n >= kIfmaMinLength;
  }
  return n % 3 == 0 && std::has_single_bit(n / 3) && n / 3 >= kIfmaMinLength / 2;
}

QUILIX_IFMA Limb ConvolveIfma(Word* z, std::size_t zn, std::size_t n, const Word* x, std::size_t xn,
                              const Word* y, std::size_t yn, Limb& carry_high) {
  QUILIX_CHECK(IfmaLength(n) && LimbsOf(xn) <= n && LimbsOf(yn) <= n &&
               std::min(LimbsOf(xn), LimbsOf(yn)) <= kIfmaMaxLimbs);
  const bool square = x == y && xn == yn;
  const TablesHold<LengthTables> tables = CachedTables<LengthTables>(n, n);
  // The storage comes from the allocator untyped and is used only as limbs, from a multiple of
  // 64 bytes.
  ScratchWords scratch(WordsOf(4 * n + 8));
  Limb* res = reinterpret_cast<Limb*>(scratch.data());
  res += (8 - reinterpret_cast<std::uintptr_t>(res) / sizeof(Limb) % 8) % 8;
  for (int j = 0; j < 3; ++j) {
    Convolve(res + j * n, res + 3 * n, n, tables->Prime(j), j, x, xn, y, yn, square);
  }
  const std::size_t count = std::min(n, LimbsOf(zn));
  Garner(res, res + n, res + 2 * n, count, tables->Scale());
  return Rebuild(z, zn, res, res + n, res + 2 * n, count, carry_high);
}

}  // namespace quilix::kernel

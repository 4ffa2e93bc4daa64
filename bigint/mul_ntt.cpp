// Products by number-theoretic transform. The operands are read as polynomials whose
// coefficients are 64-bit limbs; their cyclic convolution is computed modulo three primes just
// below 2^62 and rebuilt by the Chinese remainder theorem. A coefficient of the product is below
// min(limbs) * 2^128 < 2^186, and the primes multiply to more than 2^185.9, so this is exact
// for up to 2^57 limbs per operand; the transform length allowed by the primes (2^41) and
// memory run out long before.
//
// Arithmetic is Montgomery's with R = 2^64: the twiddles are kept as w R, so that the
// Montgomery product of a plain residue with one is the plain product. Values stay lazily
// reduced below 4p (forward) or 2p (inverse), which p < 2^62 leaves room for.
#include <cstddef>
#include <cstdint>

#include "bigint/mul_internal.h"
#include "bigint/scratch.h"
#include "bigint/word_ops.h"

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
  }

  constexpr Limb p() const { return p_; }
  // Plain value v as v R mod p.
  constexpr Limb ToMontgomery(Limb v) const {
    return static_cast<Limb>(static_cast<Wide>(v) * r_ % p_);
  }

  // t R^-1 mod p in [0, 2p), for t < p 2^64.
  Limb Reduce(Wide t) const noexcept {
    const Limb m = Lo(t) * p_inv_;
    return Hi(t) - Hi(static_cast<Wide>(m) * p_) + p_;
  }
  // a b R^-1 mod p in [0, 2p), for a b < p 2^64.
  Limb Mul(Limb a, Limb b) const noexcept { return Reduce(static_cast<Wide>(a) * b); }
  // [0, 2p) to [0, p).
  Limb Canonical(Limb a) const noexcept { return a >= p_ ? a - p_ : a; }
  // [0, 4p) to [0, 2p).
  Limb Half(Limb a) const noexcept { return a >= 2 * p_ ? a - 2 * p_ : a; }

  // A primitive root of unity of order 2^log_n, as a plain residue.
  Limb Root(unsigned log_n) const { return PowMod(generator_, (p_ - 1) >> log_n, p_); }

 private:
  Limb p_;
  Limb generator_;
  Limb p_inv_ = 0;
  Limb r_ = 0;
  Limb r2_ = 0;
};

// p - 1 = k 2^s with s >= 41 for each; the generators are primitive roots.
constexpr Field kFields[3] = {
    Field(0x3fffc00000000001ull, 11),
    Field(0x3fffbe0000000001ull, 3),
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

Garner MakeGarner(unsigned log_n) {
  Garner g{};
  for (int j = 0; j < 3; ++j) {
    const Field& f = kFields[j];
    const Limb inv_n = InverseMod(Limb{1} << log_n, f.p());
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

// table[i] = w^bitreverse(i) R mod p for i < n/2, w of order n, bits reversed over log n - 1
// bits: block i of every level of the transform uses table[i].
void MakeTwiddles(Limb* table, std::size_t half, const Field& f, Limb w) {
  table[0] = f.ToMontgomery(1);
  // w^(n/4), w^(n/8), ... extend the table by doubling: table[i + m] = table[i] w^(n/(4m)).
  std::size_t m = 1;
  while (m < half) {
    Limb step = w;
    for (std::size_t s = 2 * m; s < half; s *= 2) {
      step = static_cast<Limb>(static_cast<Wide>(step) * step % f.p());
    }
    step = f.ToMontgomery(step);
    for (std::size_t i = 0; i < m; ++i) {
      table[i + m] = f.Canonical(f.Mul(table[i], step));
    }
    m *= 2;
  }
}

// Cooley-Tukey on natural order, result in bit-reversed order. In [0, 4p), out [0, 4p).
void Forward(Limb* a, std::size_t n, const Limb* table, const Field& f) {
  const Limb p2 = 2 * f.p();
  for (std::size_t len = n / 2, blocks = 1; len >= 1; len /= 2, blocks *= 2) {
    for (std::size_t b = 0; b < blocks; ++b) {
      const Limb w = table[b];
      Limb* lo = a + 2 * b * len;
      Limb* hi = lo + len;
      for (std::size_t j = 0; j < len; ++j) {
        const Limb u = f.Half(lo[j]);
        const Limb t = f.Mul(hi[j], w);
        lo[j] = u + t;
        hi[j] = u - t + p2;
      }
    }
  }
}

// Gentleman-Sande on bit-reversed order, result n times the inverse in natural order, with
// table holding the inverse twiddles. In [0, 2p), out [0, 2p).
void Inverse(Limb* a, std::size_t n, const Limb* table, const Field& f) {
  const Limb p2 = 2 * f.p();
  for (std::size_t len = 1, blocks = n / 2; len < n; len *= 2, blocks /= 2) {
    for (std::size_t b = 0; b < blocks; ++b) {
      const Limb w = table[b];
      Limb* lo = a + 2 * b * len;
      Limb* hi = lo + len;
      for (std::size_t j = 0; j < len; ++j) {
        const Limb u = lo[j];
        const Limb v = hi[j];
        lo[j] = f.Half(u + v);
        hi[j] = f.Mul(u - v + p2, w);
      }
    }
  }
}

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

// One prime: res = the convolution of x and y modulo p, times n R^-1 (see Garner::scale).
void Convolve(Limb* res, Limb* other, Limb* table, std::size_t n, unsigned log_n, const Word* x,
              std::size_t xn, const Word* y, std::size_t yn, bool square, const Field& f) {
  const Limb w = f.Root(log_n);
  MakeTwiddles(table, n / 2, f, w);
  Load(res, n, x, xn, f);
  Forward(res, n, table, f);
  if (square) {
    for (std::size_t i = 0; i < n; ++i) {
      const Limb v = f.Half(res[i]);
      res[i] = f.Mul(v, v);
    }
  } else {
    Load(other, n, y, yn, f);
    Forward(other, n, table, f);
    for (std::size_t i = 0; i < n; ++i) {
      res[i] = f.Mul(f.Half(res[i]), f.Half(other[i]));
    }
  }
  MakeTwiddles(table, n / 2, f, InverseMod(w, f.p()));
  Inverse(res, n, table, f);
}

}  // namespace

void MulNtt(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  const bool square = detail::IsSquare(x, xn, y, yn);
  const std::size_t terms = (xn + 1) / 2 + (yn + 1) / 2 - 1;
  unsigned log_n = 1;
  while ((std::size_t{1} << log_n) < terms) {
    ++log_n;
  }
  const std::size_t n = std::size_t{1} << log_n;
  static_assert(kMaxLogLength >= 40);

  // Residues for the three primes, one more transform and the twiddles: 5.5 n limbs. The
  // storage comes from the allocator untyped and is used only as limbs.
  ScratchWords scratch(2 * (4 * n + n / 2));
  Limb* res = reinterpret_cast<Limb*>(scratch.data());
  Limb* other = res + 3 * n;
  Limb* table = other + n;
  for (int j = 0; j < 3; ++j) {
    Convolve(res + j * n, other, table, n, log_n, x, xn, y, yn, square, kFields[j]);
  }

  const Garner g = MakeGarner(log_n);
  const Field& f0 = kFields[0];
  const Field& f1 = kFields[1];
  const Field& f2 = kFields[2];
  const Limb p1 = f1.p();
  const Limb p2 = f2.p();
  const Limb* r0 = res;
  const Limb* r1 = res + n;
  const Limb* r2 = res + 2 * n;
  // Coefficient i spans limbs i .. i + 2; c0 and c1 carry what is pending for limbs i and i + 1.
  Limb c0 = 0;
  Limb c1 = 0;
  const std::size_t zn = xn + yn;
  for (std::size_t i = 0; 2 * i < zn; ++i) {
    Limb v0 = 0;
    Limb v1 = 0;
    Limb v2 = 0;
    if (i < terms) {
      const Limb a = f0.Canonical(f0.Mul(r0[i], g.scale[0]));
      const Limb b = f1.Canonical(f1.Mul(r1[i], g.scale[1]));
      const Limb c = f2.Canonical(f2.Mul(r2[i], g.scale[2]));  // times R^-1
      // x01 = a + p0 ((b - a) p0^-1 mod p1), the value modulo p0 p1.
      const Limb a1 = a >= p1 ? a - p1 : a;
      const Limb t1 = f1.Canonical(f1.Mul(b - a1 + p1, g.inv_p0_mod_p1));
      const Wide x01 = static_cast<Wide>(t1) * f0.p() + a;
      // t2 = (value - x01) (p0 p1)^-1 mod p2, from (c - x01 R^-1) R (p0 p1)^-1.
      const Limb t2 = f2.Canonical(f2.Mul(c + 2 * p2 - f2.Reduce(x01), g.inv_p01_mod_p2));
      const Wide lo = static_cast<Wide>(t2) * Lo(g.p01);
      const Wide hi = static_cast<Wide>(t2) * Hi(g.p01);
      Limb k = 0;
      v0 = AddCarry(Lo(lo), Lo(x01), k);
      const Wide mid = static_cast<Wide>(Hi(lo)) + Lo(hi) + Hi(x01) + k;
      v1 = Lo(mid);
      v2 = Hi(hi) + Hi(mid);
    }
    Limb k = 0;
    const Limb out = AddCarry(v0, c0, k);
    const Wide next = static_cast<Wide>(v1) + c1 + k;
    c0 = Lo(next);
    c1 = v2 + Hi(next);
    if (2 * i + 1 < zn) {
      StoreLimb(z + 2 * i, out);
    } else {
      z[2 * i] = static_cast<Word>(out);
    }
  }
}

}  // namespace quilix::kernel

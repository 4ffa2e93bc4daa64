// The half-GCD's matrix products. Winograd's form of Strassen's algorithm trades one of the eight
// entry products for fifteen additions. Its gain on the matrices alone is at most 8 / 7 and
// turns into a loss only below some 40 words an entry, where the matrices cost nothing next to
// the GCD around them: whole GCDs took the same time with any switch between 24 and 96 words
// (bench/calibrate.sh, docs/bench/thresholds.md), so every matrix product takes this form.
//
// With L = [[a, b], [c, d]] and R = [[A, C], [B, D]]:
//   s1 = c + d, s2 = s1 - a, s3 = a - c, s4 = b - s2,
//   t1 = C - A, t2 = D - t1, t3 = D - C, t4 = t2 - B,
//   p1 = a A, p2 = b B, p3 = s4 D, p4 = d t4, p5 = s1 t1, p6 = s2 t2, p7 = s3 t3,
//   u2 = p1 + p6, u3 = u2 + p7,
//   L R = [[p1 + p2, u2 + p5 + p3], [u3 - p4, u3 + p5]],
// which multiplying out confirms term by term. The entries may carry signs (the inverse of a
// reduction has two negative ones) and the differences may be negative: all are kept as signs and
// magnitudes. Every entry of L is below B^ln in magnitude and each s is a signed sum of at most
// four of them (s4 = a + b - c - d), so ln + 1 limbs hold it, and likewise rn + 1 limbs each t.
// The products' signed sums are taken modulo B^k, k = ln + rn + 2, in two's complement: each
// result is a sum of two entry products, below 2 B^(ln + rn) in magnitude, so its residue is its
// value (read as negative when the top bit is set) even where a partial sum went further. For
// non-negative matrices the results are non-negative and the residues are the entries.
#include "bigint/kernel/gcd_half_matrix.h"

#include <algorithm>

#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/word_ops.h"

namespace quilix::kernel {
namespace {

// The product entry of `e` limbs into out[0..cap) limbs, zero above.
void Store(Word* out, std::size_t cap, const Word* e, std::size_t n) {
  const std::size_t en = std::min(cap, NormalizedLimbs(e, n));
  CopyWords(out, e, WordsOf(en));
  ZeroWords(out + WordsOf(en), WordsOf(cap - en));
}

// z = x + y for signed magnitudes of w words each (x negative when xneg, y when yneg) whose sum
// fits; returns z's sign. z may be x or y.
bool SignedSum(Word* z, const Word* x, bool xneg, const Word* y, bool yneg, std::size_t w) {
  if (xneg == yneg) {
    AddN(z, x, y, w);
    return xneg;
  }
  if (CompareN(x, y, w) >= 0) {
    SubN(z, x, y, w);
    return xneg;
  }
  SubN(z, y, x, w);
  return yneg;
}

// acc += x y, or -= when negative, modulo B^k for acc and t of k limbs; t is working space.
void AccumulateProduct(Word* acc, Word* t, std::size_t k, const Word* x, std::size_t xn,
                       const Word* y, std::size_t yn, bool negative) {
  xn = NormalizedLimbs(x, xn);
  yn = NormalizedLimbs(y, yn);
  if (xn == 0 || yn == 0) {
    return;
  }
  MulLimbs(t, x, xn, y, yn);
  const std::size_t pn = xn + yn;
  if (negative) {
    SubFrom(acc, WordsOf(k), t, WordsOf(pn));
  } else {
    AddInto(acc, WordsOf(k), t, WordsOf(pn));
  }
}

// res = L R for entries with signs (negative where lneg, rneg say), each result in two's
// complement over k = ln + rn + 2 limbs; res holds four arrays of k limbs.
void StrassenSigned(Word* const res[4], const Word* const l[4], const bool lneg[4], std::size_t ln,
                    const Word* const r[4], const bool rneg[4], std::size_t rn) {
  const std::size_t k = ln + rn + 2;
  const std::size_t lw = WordsOf(ln + 1);
  const std::size_t rw = WordsOf(rn + 1);
  const std::size_t kw = WordsOf(k);
  ScratchWords storage(8 * lw + 8 * rw + 3 * kw);
  Word* next = storage.data();
  auto take = [&next](std::size_t w) {
    Word* p = next;
    next += w;
    return p;
  };
  // The entries widened by a zero limb, so that every sum below runs over one length; the
  // operands are not read again after these copies.
  Word* lp[4];
  Word* rp[4];
  for (int i = 0; i < 4; ++i) {
    lp[i] = take(lw);
    CopyWords(lp[i], l[i], WordsOf(ln));
    SetLimbAt(lp[i], ln, 0);
    rp[i] = take(rw);
    CopyWords(rp[i], r[i], WordsOf(rn));
    SetLimbAt(rp[i], rn, 0);
  }
  Word* s1 = take(lw);
  Word* s2 = take(lw);
  Word* s3 = take(lw);
  Word* s4 = take(lw);
  Word* t1 = take(rw);
  Word* t2 = take(rw);
  Word* t3 = take(rw);
  Word* t4 = take(rw);
  const bool s1neg = SignedSum(s1, lp[2], lneg[2], lp[3], lneg[3], lw);
  const bool s2neg = SignedSum(s2, s1, s1neg, lp[0], !lneg[0], lw);
  const bool s3neg = SignedSum(s3, lp[0], lneg[0], lp[2], !lneg[2], lw);
  const bool s4neg = SignedSum(s4, lp[1], lneg[1], s2, !s2neg, lw);
  const bool t1neg = SignedSum(t1, rp[1], rneg[1], rp[0], !rneg[0], rw);
  const bool t2neg = SignedSum(t2, rp[3], rneg[3], t1, !t1neg, rw);
  const bool t3neg = SignedSum(t3, rp[3], rneg[3], rp[1], !rneg[1], rw);
  const bool t4neg = SignedSum(t4, t2, t2neg, rp[2], !rneg[2], rw);

  Word* x = take(kw);
  Word* y = take(kw);
  Word* t = take(kw);
  ZeroWords(x, 2 * kw);
  AccumulateProduct(x, t, k, lp[0], ln, rp[0], rn, lneg[0] != rneg[0]);
  CopyWords(res[0], x, kw);
  AccumulateProduct(res[0], t, k, lp[1], ln, rp[2], rn, lneg[1] != rneg[2]);
  AccumulateProduct(x, t, k, s2, ln + 1, t2, rn + 1, s2neg != t2neg);
  AccumulateProduct(y, t, k, s1, ln + 1, t1, rn + 1, s1neg != t1neg);
  AddN(res[1], x, y, kw);
  AccumulateProduct(res[1], t, k, s4, ln + 1, rp[3], rn, s4neg != rneg[3]);
  AccumulateProduct(x, t, k, s3, ln + 1, t3, rn + 1, s3neg != t3neg);
  AddN(res[3], x, y, kw);
  CopyWords(res[2], x, kw);
  AccumulateProduct(res[2], t, k, lp[3], ln, t4, rn + 1, lneg[3] == t4neg);
}

// x += v B^off modulo B^n for v in two's complement over k limbs, its magnitude below B^(k - 1).
void AddSignedAt(Word* x, std::size_t n, std::size_t off, const Word* v, std::size_t k) {
  if (off >= n) {
    return;
  }
  AddInto(x + WordsOf(off), WordsOf(n - off), v, WordsOf(std::min(k, n - off)));
  // A negative v is held as v + B^k.
  if (LimbAt(v, k - 1) >> 63 != 0 && off + k < n) {
    SubWord(x + WordsOf(off + k), x + WordsOf(off + k), WordsOf(n - off - k), 1);
  }
}

}  // namespace

void MatrixProduct(Word* const out[4], std::size_t cap, const Word* const l[4], std::size_t ln,
                   const Word* const r[4], std::size_t rn) {
  const std::size_t k = ln + rn + 2;
  ScratchWords storage(WordsOf(4 * k));
  Word* const res[4] = {storage.data(), storage.data() + WordsOf(k),
                        storage.data() + WordsOf(2 * k), storage.data() + WordsOf(3 * k)};
  const bool positive[4] = {false, false, false, false};
  StrassenSigned(res, l, positive, ln, r, positive, rn);
  for (int i = 0; i < 4; ++i) {
    Store(out[i], cap, res[i], k);
  }
}

void ApplyToLowPlain(Word* a, Word* b, std::size_t p, std::size_t n, const Word* const m[4],
                     std::size_t e) {
  const std::size_t tn = e + p;
  ScratchWords tp(WordsOf(4 * tn));
  Word* t[4];
  for (int i = 0; i < 4; ++i) {
    t[i] = tp.data() + WordsOf(i * tn);
  }
  MulLimbs(t[0], m[3], e, a, p);
  MulLimbs(t[1], m[1], e, b, p);
  MulLimbs(t[2], m[0], e, b, p);
  MulLimbs(t[3], m[2], e, a, p);
  Word* out[2] = {a, b};
  const std::size_t hn = n - p;
  const std::size_t en = std::min(e, hn);
  for (std::size_t k = 0; k < 2; ++k) {
    // Modulo B^n, where the result lies: the low limbs from the products' difference, the high
    // ones plus that difference's upper part and its borrow.
    const Word* plus = t[2 * k];
    const Word* minus = t[2 * k + 1];
    Word* x = out[k];
    Word* high = x + WordsOf(p);
    const Word borrow = SubN(x, plus, minus, WordsOf(p));
    AddInto(high, WordsOf(hn), plus + WordsOf(p), WordsOf(en));
    SubFrom(high, WordsOf(hn), minus + WordsOf(p), WordsOf(en));
    SubWord(high, high, WordsOf(hn), borrow);
  }
}

// With the low parts cut at h = ceil(p / 2), a_low = a1 B^h + a0 and b_low = b1 B^h + b0, the
// four brackets are the entries of [[u11, -u01], [-u10, u00]] [[a0, a1], [b0, b1]] = X, and
// alpha = alpha_top B^p + X00 + X01 B^h, beta = beta_top B^p + X10 + X11 B^h, all modulo B^n.
// Each X is a sum of two products of e by h limbs, below 2 B^(e + h) in magnitude.
void ApplyToLowStrassen(Word* a, Word* b, std::size_t p, std::size_t n, const Word* const m[4],
                        std::size_t e) {
  const std::size_t h = (p + 1) / 2;
  const std::size_t k = e + h + 2;
  ScratchWords storage(WordsOf(2 * h + 4 * k));
  // The upper halves of the low parts, widened to h limbs.
  Word* a1 = storage.data();
  Word* b1 = a1 + WordsOf(h);
  ZeroWords(a1, WordsOf(2 * h));
  CopyWords(a1, a + WordsOf(h), WordsOf(p - h));
  CopyWords(b1, b + WordsOf(h), WordsOf(p - h));
  Word* x = b1 + WordsOf(h);
  Word* const res[4] = {x, x + WordsOf(k), x + WordsOf(2 * k), x + WordsOf(3 * k)};
  const Word* const inverse[4] = {m[3], m[1], m[2], m[0]};
  const bool inverse_neg[4] = {false, true, true, false};
  const Word* const low[4] = {a, a1, b, b1};
  const bool low_neg[4] = {false, false, false, false};
  StrassenSigned(res, inverse, inverse_neg, e, low, low_neg, h);
  Word* out[2] = {a, b};
  for (std::size_t row = 0; row < 2; ++row) {
    ZeroWords(out[row], WordsOf(p));
    AddSignedAt(out[row], n, 0, res[2 * row], k);
    AddSignedAt(out[row], n, h, res[2 * row + 1], k);
  }
}

void ApplyToLow(Word* a, Word* b, std::size_t p, std::size_t n, const Word* const m[4],
                std::size_t e) {
  // On whole GCDs, entries of any length took the seven equally fast (bench/calibrate.sh): the
  // shape alone decides.
  if (8 * ((p + 1) / 2) >= 7 * e) {
    ApplyToLowStrassen(a, b, p, n, m, e);
  } else {
    ApplyToLowPlain(a, b, p, n, m, e);
  }
}

}  // namespace quilix::kernel

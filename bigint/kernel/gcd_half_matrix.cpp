// The half-GCD's matrix products. Winograd's form of Strassen's algorithm trades one of the eight
// entry products for fifteen additions, which pays once the entries are long enough for a
// product to cost well over the additions' passes.
//
// With L = [[a, b], [c, d]] and R = [[A, C], [B, D]]:
//   s1 = c + d, s2 = s1 - a, s3 = a - c, s4 = b - s2,
//   t1 = C - A, t2 = D - t1, t3 = D - C, t4 = t2 - B,
//   p1 = a A, p2 = b B, p3 = s4 D, p4 = d t4, p5 = s1 t1, p6 = s2 t2, p7 = s3 t3,
//   u2 = p1 + p6, u3 = u2 + p7,
//   L R = [[p1 + p2, u2 + p5 + p3], [u3 - p4, u3 + p5]],
// which multiplying out confirms term by term. The differences may be negative: they are kept as
// signs and magnitudes, and as every entry of L lies in [0, B^ln), each s lies strictly between
// -2 B^ln and 2 B^ln (s4 = a + b - c - d being the widest), so ln + 1 limbs hold it, and likewise
// rn + 1 limbs each t. The products' signed sums are taken modulo B^k, k = ln + rn + 2, in two's
// complement: the four results lie in [0, B^(ln + rn + 1)), so their residues are their values
// even where a partial sum was negative.
#include "bigint/kernel/gcd_half_matrix.h"

#include <algorithm>

#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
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

}  // namespace

void MatrixProductPlain(Word* const out[4], std::size_t cap, const Word* const l[4], std::size_t ln,
                        const Word* const r[4], std::size_t rn) {
  const std::size_t pn = ln + rn + 1;
  ScratchWords tp(WordsOf(2 * pn));
  Word* p = tp.data();
  Word* q = p + WordsOf(pn);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      MulLimbs(p, l[2 * row], ln, r[col], rn);
      MulLimbs(q, l[2 * row + 1], ln, r[2 + col], rn);
      SetLimbAt(p, pn - 1, AddN(p, p, q, WordsOf(pn - 1)));
      Store(out[2 * row + col], cap, p, pn);
    }
  }
}

void MatrixProductStrassen(Word* const out[4], std::size_t cap, const Word* const l[4],
                           std::size_t ln, const Word* const r[4], std::size_t rn) {
  const std::size_t k = ln + rn + 2;
  const std::size_t lw = WordsOf(ln + 1);
  const std::size_t rw = WordsOf(rn + 1);
  ScratchWords storage(8 * lw + 8 * rw + WordsOf(4 * k));
  Word* next = storage.data();
  auto take = [&next](std::size_t w) {
    Word* p = next;
    next += w;
    return p;
  };
  // The entries widened by a zero limb, so that every sum below runs over one length.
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
  const Word* a = lp[0];
  const Word* b = lp[1];
  const Word* c = lp[2];
  const Word* d = lp[3];
  const Word* ra = rp[0];
  const Word* rc = rp[1];
  const Word* rb = rp[2];
  const Word* rd = rp[3];
  Word* s1 = take(lw);
  Word* s2 = take(lw);
  Word* s3 = take(lw);
  Word* s4 = take(lw);
  Word* t1 = take(rw);
  Word* t2 = take(rw);
  Word* t3 = take(rw);
  Word* t4 = take(rw);
  SignedSum(s1, c, false, d, false, lw);
  const bool s2neg = SignedSum(s2, s1, false, a, true, lw);
  const bool s3neg = SignedSum(s3, a, false, c, true, lw);
  const bool s4neg = SignedSum(s4, b, false, s2, !s2neg, lw);
  const bool t1neg = SignedSum(t1, rc, false, ra, true, rw);
  const bool t2neg = SignedSum(t2, rd, false, t1, !t1neg, rw);
  const bool t3neg = SignedSum(t3, rd, false, rc, true, rw);
  const bool t4neg = SignedSum(t4, t2, t2neg, rb, true, rw);

  const std::size_t kw = WordsOf(k);
  Word* x = take(kw);
  Word* y = take(kw);
  Word* z = take(kw);
  Word* t = take(kw);
  ZeroWords(x, 3 * kw);
  AccumulateProduct(x, t, k, a, ln, ra, rn, false);
  CopyWords(z, x, kw);
  AccumulateProduct(z, t, k, b, ln, rb, rn, false);
  Store(out[0], cap, z, k);
  AccumulateProduct(x, t, k, s2, ln + 1, t2, rn + 1, s2neg != t2neg);
  AccumulateProduct(y, t, k, s1, ln + 1, t1, rn + 1, t1neg);
  AddN(z, x, y, kw);
  AccumulateProduct(z, t, k, s4, ln + 1, rd, rn, s4neg);
  Store(out[1], cap, z, k);
  AccumulateProduct(x, t, k, s3, ln + 1, t3, rn + 1, s3neg != t3neg);
  AddN(z, x, y, kw);
  Store(out[3], cap, z, k);
  AccumulateProduct(x, t, k, d, ln, t4, rn + 1, !t4neg);
  Store(out[2], cap, x, k);
}

void MatrixProduct(Word* const out[4], std::size_t cap, const Word* const l[4], std::size_t ln,
                   const Word* const r[4], std::size_t rn) {
  if (WordsOf(std::min(ln, rn)) >= kGcdHalfStrassenThreshold) {
    MatrixProductStrassen(out, cap, l, ln, r, rn);
  } else {
    MatrixProductPlain(out, cap, l, ln, r, rn);
  }
}

}  // namespace quilix::kernel

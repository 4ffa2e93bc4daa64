// Products modulo B^n - 1 (B = 2^64, a limb) for any even n, from two products of half the
// length: B^n - 1 = (B^m - 1)(B^m + 1) for m = n / 2, two factors that are coprime (both odd,
// two apart). The product is taken modulo each (the operands folded first) and put back
// together by the Chinese remainder theorem: with R- = x y mod (B^m - 1) and R+ = x y mod
// (B^m + 1), z = R+ + (B^m + 1) t for t = (R- - R+) / 2 modulo B^m - 1, as B^m + 1 = 2 there,
// satisfies z = R+ modulo B^m + 1 and z = R+ + 2 t = R- modulo B^m - 1. The product modulo
// B^m - 1 is the same problem again when m is even. Below the length where the transform's cyclic
// convolution pays, this is the short remainder's product at about two thirds of a whole one's
// cost or less, and for any even length, not only powers of two.
#include <cstddef>

#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

// r[0..m) = x[0..xn) modulo B^m - 1, some value below B^m; xn <= 2m.
void FoldMinus(Word* r, const Word* x, std::size_t xn, std::size_t m) {
  if (xn <= m) {
    CopyWords(r, x, WordsOf(xn));
    ZeroWords(r + WordsOf(xn), WordsOf(m - xn));
    return;
  }
  CopyWords(r, x, WordsOf(m));
  Word up = AddInto(r, WordsOf(m), x + WordsOf(m), WordsOf(xn - m));
  while (up != 0) {
    up = AddWord(r, r, WordsOf(m), up);
  }
}

// r[0..m] = x[0..xn) modulo B^m + 1, in [0, B^m]; xn <= 2m.
void FoldPlus(Word* r, const Word* x, std::size_t xn, std::size_t m) {
  SetLimbAt(r, m, 0);
  if (xn <= m) {
    CopyWords(r, x, WordsOf(xn));
    ZeroWords(r + WordsOf(xn), WordsOf(m - xn));
    return;
  }
  CopyWords(r, x, WordsOf(m));
  if (SubFrom(r, WordsOf(m), x + WordsOf(m), WordsOf(xn - m)) != 0) {
    // Below zero by B^m: B^m + 1 more is one more, which may reach B^m itself.
    SetLimbAt(r, m, AddWord(r, r, WordsOf(m), 1));
  }
}

// r[0..m] = a b modulo B^m + 1 for a, b in [0, B^m] (m + 1 limbs each), in [0, B^m]. tp holds
// 2m limbs.
void MulPlus(Word* r, const Word* a, const Word* b, std::size_t m, Word* tp) {
  const bool a_top = LimbAt(a, m) != 0;
  const bool b_top = LimbAt(b, m) != 0;
  if (!a_top && !b_top) {
    MulLimbs(tp, a, m, b, m);
    FoldPlus(r, tp, 2 * m, m);
    return;
  }
  ZeroWords(r, WordsOf(m + 1));
  if (a_top && b_top) {
    r[0] = 1;  // (-1)(-1)
    return;
  }
  // B^m is -1, so the product is -c for the other operand c < B^m: B^m + 1 - c, or 0.
  const Word* c = a_top ? b : a;
  if (NormalizedLimbs(c, m) == 0) {
    return;
  }
  for (std::size_t i = 0; i < WordsOf(m); ++i) {
    r[i] = ~c[i];
  }
  SetLimbAt(r, m, AddWord(r, r, WordsOf(m), 2));
}

}  // namespace

void MulWrapLimbs(Word* z, std::size_t n, const Word* x, std::size_t xn, const Word* y,
                  std::size_t yn) {
  QUILIX_CHECK(n >= 2 && n % 2 == 0 && xn >= 1 && xn <= n && yn >= 1 && yn <= n);
  const std::size_t m = n / 2;
  ScratchWords buffer(WordsOf(3 * m + 3 * (m + 1) + 2 * m));
  Word* xm = buffer.data();
  Word* ym = xm + WordsOf(m);
  Word* rm = ym + WordsOf(m);
  Word* xp = rm + WordsOf(m);
  Word* yp = xp + WordsOf(m + 1);
  Word* rp = yp + WordsOf(m + 1);
  Word* tp = rp + WordsOf(m + 1);
  FoldMinus(xm, x, xn, m);
  FoldMinus(ym, y, yn, m);
  if (m % 2 == 0 && WordsOf(m) >= kDivWrapThreshold) {
    // Modulo B^m - 1 is the same problem of half the size.
    MulWrapLimbs(rm, m, xm, m, ym, m);
  } else {
    MulLimbs(tp, xm, m, ym, m);
    FoldMinus(rm, tp, 2 * m, m);
  }
  FoldPlus(xp, x, xn, m);
  FoldPlus(yp, y, yn, m);
  MulPlus(rp, xp, yp, m, tp);
  // t = R- - R+ modulo B^m - 1, into z's low half: R+'s top limb, B^m, is 1 there, and so is a
  // borrow out of limb m.
  Word* t = z;
  Word sub = SubN(t, rm, rp, WordsOf(m)) + static_cast<Word>(LimbAt(rp, m));
  while (sub != 0) {
    sub = SubWord(t, t, WordsOf(m), sub);
  }
  // Halved modulo the odd B^m - 1: an odd t becomes (t + B^m - 1) / 2 = (t - 1) / 2 + B^m / 2.
  const bool odd = (t[0] & 1) != 0;
  ShiftRightLimbs(t, t, m, 1);
  if (odd) {
    t[WordsOf(m) - 1] |= Word{1} << 31;
  }
  // z = t (B^m + 1) + R+ < B^n + B^m, the carry out of limb n coming back in at limb 0.
  CopyWords(z + WordsOf(m), t, WordsOf(m));
  Word carry = AddInto(z, WordsOf(n), rp, WordsOf(m + 1));
  while (carry != 0) {
    carry = AddWord(z, z, WordsOf(n), carry);
  }
}

}  // namespace quilix::kernel

// Toom-Cook 5 by 3, for the pieces of an unbalanced product: x as a polynomial of degree 4 in
// B = 2^(32k), y of degree 2, so their product has degree 6 and the seven values of Toom-4 (at 0,
// 1, -1, 2, -2, 1/2 and infinity) give its coefficients through Toom-4's interpolation. Seven
// products of k words for 5k words of x, where pieces of y's length, 3k words, through Toom-3
// would take 5 for every 3k: about a sixth fewer products for the same length of x.
//
// 64 W(1/2) is 16 x(1/2) times 4 y(1/2), both whole numbers. Every value fits in k + 1 words
// (x(2) and 16 x(1/2) are below 31 B^k, y's values below 7 B^k), and every coefficient and value
// of the product stays below 2^8 B^(2k), far within the 2k + 2 words whose two's complement the
// interpolation relies on.
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel::detail {
namespace {

// v[0..e) = even + odd and v[e..2e) = |even - odd| (odd of n <= e words); returns whether the
// difference is negative.
bool SumAndDistance(Word* v, const Word* even, const Word* odd, std::size_t n,
                    std::size_t e) noexcept {
  Add(v, even, e, odd, n);
  return AbsDiff(v + e, even, e, odd, n);
}

// v[0..k] = 2^d a(1/2) = a_d + 2 a_(d-1) + ... + 2^d a_0 for the d + 1 pieces of a, k words each
// but the top one of n words.
void ScaledHalfPoint(Word* v, const Word* a, std::size_t k, std::size_t d, std::size_t n) noexcept {
  CopyWords(v, a + d * k, n);
  ZeroWords(v + n, k + 1 - n);
  for (std::size_t i = d; i-- > 0;) {
    AddMulSmall(v, k + 1, a + i * k, k, Limb{1} << (d - i), false);
  }
}

// The values at 1, -1, 2, -2 (magnitudes, their signs in neg1 and neg2) and 16 a(1/2) of
// a0 + a1 B + ... + a4 B^4 into v[0..5), k + 1 words each; a0..a3 have k words, a4 has n4.
// even and odd are k + 1 words of working memory.
void EvaluateDegreeFour(Word* v, bool& neg1, bool& neg2, const Word* a, std::size_t k,
                        std::size_t n4, Word* even, Word* odd) noexcept {
  const std::size_t e = k + 1;
  const Word* a0 = a;
  const Word* a1 = a + k;
  const Word* a2 = a + 2 * k;
  const Word* a3 = a + 3 * k;
  const Word* a4 = a + 4 * k;
  // a0 + a2 + a4 against a1 + a3, then a0 + 4 a2 + 16 a4 against 2 a1 + 8 a3 = 2 (a1 + 4 a3).
  even[k] = AddN(even, a0, a2, k);
  AddInto(even, e, a4, n4);
  odd[k] = AddN(odd, a1, a3, k);
  neg1 = SumAndDistance(v, even, odd, e, e);
  CopyWords(even, a0, k);
  even[k] = 0;
  AddMulSmall(even, e, a2, k, 4, false);
  AddMulSmall(even, e, a4, n4, 16, false);
  CopyWords(odd, a1, k);
  odd[k] = 0;
  AddMulSmall(odd, e, a3, k, 4, false);
  ShiftLeft(odd, odd, e, 1);
  neg2 = SumAndDistance(v + 2 * e, even, odd, e, e);
  ScaledHalfPoint(v + 4 * e, a, k, 4, n4);
}

// The same five values of b0 + b1 B + b2 B^2, the last as 4 b(1/2); b0, b1 have k words, b2
// has n2.
void EvaluateDegreeTwo(Word* v, bool& neg1, bool& neg2, const Word* b, std::size_t k,
                       std::size_t n2, Word* even) noexcept {
  const std::size_t e = k + 1;
  const Word* b0 = b;
  const Word* b1 = b + k;
  const Word* b2 = b + 2 * k;
  // b0 + b2 against b1, then b0 + 4 b2 against 2 b1 (held in the last value's place meanwhile).
  even[k] = Add(even, b0, k, b2, n2);
  neg1 = SumAndDistance(v, even, b1, k, e);
  CopyWords(even, b0, k);
  even[k] = 0;
  AddMulSmall(even, e, b2, n2, 4, false);
  Word* odd = v + 4 * e;
  odd[k] = ShiftLeft(odd, b1, k, 1);
  neg2 = SumAndDistance(v + 2 * e, even, odd, e, e);
  ScaledHalfPoint(v + 4 * e, b, k, 2, n2);
}

}  // namespace

// Scratch: the five inner values of both operands (10 (k + 1) words, which the interpolation
// reuses), the five products there (5 (2k + 2)) and the sub-products' own 6 (2k + 2).
void Toom53Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                Scratch scratch) {
  const std::size_t k = (xn + 4) / 5;
  QUILIX_CHECK(xn > 4 * k && yn > 2 * k && yn <= 3 * k);
  const std::size_t xh = xn - 4 * k;
  const std::size_t yh = yn - 2 * k;
  const std::size_t e = k + 1;
  const std::size_t w = 2 * k + 2;
  Word* px = scratch.words;
  Word* py = px + 5 * e;
  Word* r = px + 10 * e;
  const Scratch rest = Take(scratch, 10 * e + 5 * w);

  bool x_neg1 = false;
  bool x_neg2 = false;
  EvaluateDegreeFour(px, x_neg1, x_neg2, x, k, xh, r, r + e);
  bool y_neg1 = false;
  bool y_neg2 = false;
  EvaluateDegreeTwo(py, y_neg1, y_neg2, y, k, yh, r);
  for (std::size_t i = 0; i < 5; ++i) {
    MulDispatch(r + i * w, px + i * e, e, py + i * e, e, rest);
  }
  MulDispatch(z, x, k, y, k, rest);
  MulDispatch(z + 6 * k, x + 4 * k, xh, y + 2 * k, yh, rest);
  InterpolateSevenPoints(z, xn + yn, k, r, x_neg1 != y_neg1, x_neg2 != y_neg2, xh + yh, px);
}

}  // namespace quilix::kernel::detail

// Toom-Cook 4 by 2, for the pieces of unbalanced products twice as long as their shorter
// operand: x as a polynomial of degree 3 in B = 2^(32k), y of degree 1, evaluated at 0, 1, -1, 2
// and infinity, as Toom-3 is, and interpolated the same way (InterpolateFivePoints). Five
// products of k words for 4k words of x, where Toom-5.3's pieces leave a third of y's length
// over, whose product with y costs nearly what two of those five do.
//
// x(2) = x0 + 2 x1 + 4 x2 + 8 x3 is below 15 B^k and y(2) = y0 + 2 y1 below 3 B^k, so every value
// fits in k + 1 words and every product in 2k + 2, as the interpolation needs.
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel::detail {

// Scratch: the six values (6 (k + 1) words, the first of them reused by the interpolation), the
// three products at 1, -1 and 2 (3 (2k + 2)) and the sub-products' own 12 (k + 1).
void Toom42Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                Scratch scratch) {
  const std::size_t k = (xn + 3) / 4;
  QUILIX_CHECK(xn > 3 * k && yn > k && yn <= 2 * k);
  const std::size_t xh = xn - 3 * k;
  const std::size_t yh = yn - k;
  const std::size_t e = k + 1;
  const std::size_t w = 2 * k + 2;
  Word* x1 = scratch.words;
  Word* xm = x1 + e;
  Word* x2 = xm + e;
  Word* y1 = x2 + e;
  Word* ym = y1 + e;
  Word* y2 = ym + e;
  Word* r = y2 + e;  // the products at 1, -1 and 2, w words each
  const Scratch rest = Take(scratch, 6 * e + 3 * w);

  // x0 + x2 against x1 + x3 (both in the product buffers meanwhile), then x(2) by Horner's rule.
  Word* even = r;
  Word* odd = r + e;
  even[k] = AddN(even, x, x + 2 * k, k);
  odd[k] = Add(odd, x + k, k, x + 3 * k, xh);
  AddN(x1, even, odd, e);
  const bool x_neg = AbsDiff(xm, even, e, odd, e);
  CopyWords(x2, x + 3 * k, xh);
  ZeroWords(x2 + xh, e - xh);
  for (std::size_t i = 3; i-- > 0;) {
    ShiftLeft(x2, x2, e, 1);
    AddInto(x2, e, x + i * k, k);
  }
  y1[k] = Add(y1, y, k, y + k, yh);
  const bool y_neg = AbsDiff(ym, y, k, y + k, yh);
  ym[k] = 0;
  CopyWords(y2, y, k);
  y2[k] = 0;
  AddMulSmall(y2, e, y + k, yh, 2, false);

  MulDispatch(r, x1, e, y1, e, rest);
  MulDispatch(r + w, xm, e, ym, e, rest);
  MulDispatch(r + 2 * w, x2, e, y2, e, rest);
  MulDispatch(z, x, k, y, k, rest);
  MulDispatch(z + 4 * k, x + 3 * k, xh, y + k, yh, rest);
  InterpolateFivePoints(z, xn + yn, k, r, x_neg != y_neg, xh + yh, x1);
}

}  // namespace quilix::kernel::detail

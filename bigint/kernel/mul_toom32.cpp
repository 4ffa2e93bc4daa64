// Toom-Cook 3 by 2, for the pieces of an unbalanced product: x as a polynomial of degree 2 in
// B = 2^(32k), y of degree 1, evaluated at 0, 1, -1 and infinity. Four products of k words for
// 3k words of x, where pieces of y's length (2k words) through Karatsuba would take three for
// every 2k: a ninth fewer products, with an interpolation cheaper than Karatsuba's.
//
// With W = x y = c0 + c1 t + c2 t^2 + c3 t^3, (W(1) + W(-1)) / 2 = c0 + c2 and
// (W(1) - W(-1)) / 2 = c1 + c3, so c2 and c1 follow by taking off c0 and c3. Every coefficient
// is a sum of products of non-negative pieces, below 2 B^(2k); the values at 1 and -1 are below
// 3 B^k and 2 B^k and fit in k + 1 words.
#include <utility>

#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel::detail {

// Scratch: the four values (4 (k + 1) words, reused for the sum of the two products), the
// products at 1 and -1 (2 (2k + 2)) and the sub-products' own 12 (k + 1): 20 (k + 1) words.
void Toom32Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                Scratch scratch) {
  const std::size_t k = (xn + 2) / 3;
  QUILIX_CHECK(xn > 2 * k && yn > k && yn <= 2 * k);
  const std::size_t xh = xn - 2 * k;
  const std::size_t yh = yn - k;
  const std::size_t e = k + 1;
  const std::size_t w = 2 * k + 2;
  const std::size_t zn = xn + yn;
  Word* x1 = scratch.words;
  Word* xm = x1 + e;
  Word* y1 = xm + e;
  Word* ym = y1 + e;
  Word* r1 = x1 + 4 * e;
  Word* rm = r1 + w;
  const Scratch rest = Take(scratch, 4 * e + 2 * w);

  // x0 + x2 against x1; y0 against y1.
  Word* even = rm;  // free until the products
  even[k] = Add(even, x, k, x + 2 * k, xh);
  Add(x1, even, e, x + k, k);
  const bool x_neg = AbsDiff(xm, even, e, x + k, k);
  y1[k] = Add(y1, y, k, y + k, yh);
  const bool y_neg = AbsDiff(ym, y, k, y + k, yh);
  ym[k] = 0;
  MulDispatch(r1, x1, e, y1, e, rest);
  MulDispatch(rm, xm, e, ym, e, rest);
  MulDispatch(z, x, k, y, k, rest);
  MulDispatch(z + 3 * k, x + 2 * k, xh, y + k, yh, rest);

  // r1, rm = c0 + c2, c1 + c3 (the sum and difference swap places when W(-1) is negative).
  Word* sum = x1;
  AddN(sum, r1, rm, w);
  SubN(rm, r1, rm, w);
  Word* even_part = sum;
  Word* odd_part = rm;
  if (x_neg != y_neg) {
    std::swap(even_part, odd_part);
  }
  ShiftRight(even_part, even_part, w, 1);
  ShiftRight(odd_part, odd_part, w, 1);
  SubFrom(even_part, w, z, 2 * k);
  SubFrom(odd_part, w, z + 3 * k, xh + yh);
  // c0 and c3 are in place; c2 fills the gap between them and runs into c3, then c1 is added.
  CopyWords(z + 2 * k, even_part, k);
  AddInto(z + 3 * k, zn - 3 * k, even_part + k, w - k);
  AddInto(z + k, zn - k, odd_part, w);
}

}  // namespace quilix::kernel::detail

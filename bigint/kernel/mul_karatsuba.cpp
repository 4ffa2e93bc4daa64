// Karatsuba: with x = x0 + x1 B^m and y = y0 + y1 B^m,
//   x y = x0 y0 + (x0 y0 + x1 y1 - (x0 - x1)(y0 - y1)) B^m + x1 y1 B^2m,
// three half-size products. The differences are taken as magnitude and sign, so no operand
// grows by a carry word.
#include <utility>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace detail {

// Scratch: the product of the differences (2m words) and the differences themselves (m each);
// the sub-products get the rest. With s = xn + yn >= 3m, 4m + 6 * 2m <= 6s holds for every m.
void KaratsubaStep(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                   Scratch scratch) {
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  if (yn < 2) {
    MulSchoolbook(z, x, xn, y, yn);
    return;
  }
  // Halves of whole limbs where the upper product still reaches past the middle (xh + yh >= m,
  // which the sums below need).
  std::size_t m = (xn + 1) / 2;
  if (WholeLimbs(m) != m && xn + yn >= 3 * WholeLimbs(m)) {
    m = WholeLimbs(m);
  }
  if (yn <= m) {
    MulByChunks(z, x, xn, y, yn, scratch);
    return;
  }
  const bool square = IsSquare(x, xn, y, yn);
  const std::size_t xh = xn - m;
  const std::size_t yh = yn - m;
  const std::size_t zn = xn + yn;
  Word* d = scratch.words;
  Word* dx = d + 2 * m;
  Word* dy = dx + m;
  const Scratch rest = Take(scratch, 4 * m);

  MulDispatch(z, x, m, y, m, rest);
  MulDispatch(z + 2 * m, x + m, xh, y + m, yh, rest);

  const bool x_neg = AbsDiff(dx, x, m, x + m, xh);
  bool d_neg = false;
  if (square) {
    MulDispatch(d, dx, m, dx, m, rest);
  } else {
    d_neg = x_neg != AbsDiff(dy, y, m, y + m, yh);
    MulDispatch(d, dx, m, dy, m, rest);
  }

  // z += (A + C) B^m -/+ D B^m for A = x0 y0 = A0 + A1 B^m in z[0..2m) and C = x1 y1 = C0 + C1 B^m
  // in z[2m..), without forming the middle sum: with H = A1 + C0 = Hl + h B^m,
  //   z = A0 + (Hl + A0) B^m + (Hl + C1 + h) B^2m + (C1 + h) B^3m,
  // the words of A1 and C0 replaced by the sums above them. C has xh + yh >= m words, so C0 is
  // whole. The steps work modulo B^(xn + yn): a carry lost while D is still to be taken off comes
  // back as that subtraction's borrow, as the final value fits.
  Word* z1 = z + m;
  Word* z2 = z + 2 * m;
  Word* z3 = z + 3 * m;
  const Word h = AddN(z2, z1, z2, m);
  const Word c1 = AddN(z1, z2, z, m);
  Word c2 = AddInto(z2, m, z3, zn - 3 * m);
  c2 += AddWord(z2, z2, m, c1 + h);
  AddWord(z3, z3, zn - 3 * m, c2 + h);
  if (d_neg) {
    AddInto(z1, zn - m, d, 2 * m);
  } else {
    SubFrom(z1, zn - m, d, 2 * m);
  }
}

}  // namespace detail

void MulKaratsuba(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  ScratchWords scratch(detail::MulScratchWords(xn, yn));
  detail::KaratsubaStep(z, x, xn, y, yn, {scratch.data(), scratch.size()});
}

}  // namespace quilix::kernel

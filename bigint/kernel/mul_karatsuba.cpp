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

// Scratch: the product of the differences (2m words) and the differences themselves (m each),
// then the middle sum (2m + 1 words) over the dead differences; the sub-products get the rest.
// With s = xn + yn >= 3m, 4m + 1 + 6 * 2m <= 6s holds for every m >= 1.
void KaratsubaStep(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                   Word* scratch) {
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  if (yn < 2) {
    MulSchoolbook(z, x, xn, y, yn);
    return;
  }
  const std::size_t m = (xn + 1) / 2;
  if (yn <= m) {
    MulByChunks(z, x, xn, y, yn, scratch);
    return;
  }
  const bool square = IsSquare(x, xn, y, yn);
  const std::size_t xh = xn - m;
  const std::size_t yh = yn - m;
  Word* d = scratch;
  Word* dx = scratch + 2 * m;
  Word* dy = dx + m;
  Word* mid = dx;
  Word* rest = scratch + 4 * m + 1;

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

  // mid = x0 y0 + x1 y1 - (x0 - x1)(y0 - y1) = x0 y1 + x1 y0.
  mid[2 * m] = Add(mid, z, 2 * m, z + 2 * m, xh + yh);
  if (d_neg) {
    AddInto(mid, 2 * m + 1, d, 2 * m);
  } else {
    SubFrom(mid, 2 * m + 1, d, 2 * m);
  }
  AddInto(z + m, xn + yn - m, mid, 2 * m + 1);
}

}  // namespace detail

void MulKaratsuba(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  ScratchWords scratch(detail::MulScratchWords(xn, yn));
  detail::KaratsubaStep(z, x, xn, y, yn, scratch.data());
}

}  // namespace quilix::kernel

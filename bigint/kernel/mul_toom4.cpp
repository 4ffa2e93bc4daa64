// Toom-Cook 4-way: x and y as polynomials of degree 3 in B = 2^(32k), evaluated at 0, 1, -1, 2,
// -2, 1/2 (as 8 x(1/2), whole) and infinity; seven products instead of Toom-3's five, on pieces
// a quarter shorter, interpolated by InterpolateSevenPoints (mul_toom_common.cpp).
#include <utility>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace detail {

namespace {

// Below this the pieces are too short for the scratch bound (and for the method to pay).
constexpr std::size_t kToom4MinWords = 48;

// The values at 1, -1 (magnitude; returns its sign in neg1), 2, -2 (magnitude and sign in neg2)
// and 8 a(1/2) of a0 + a1 B + a2 B^2 + a3 B^3, each in k + 1 words; a0..a2 have k words, a3
// has n3 words. even and odd are k + 1 words of working memory.
void Evaluate(Word* at1, Word* atm1, Word* at2, Word* atm2, Word* ath, bool& neg1, bool& neg2,
              const Word* a, std::size_t k, std::size_t n3, Word* even, Word* odd) noexcept {
  const Word* a0 = a;
  const Word* a1 = a + k;
  const Word* a2 = a + 2 * k;
  const Word* a3 = a + 3 * k;
  const std::size_t e = k + 1;
  // a0 + a2 and a1 + a3.
  even[k] = AddN(even, a0, a2, k);
  odd[k] = Add(odd, a1, k, a3, n3);
  AddN(at1, even, odd, e);
  neg1 = AbsDiff(atm1, even, e, odd, e);
  // a0 + 4 a2 and 2 a1 + 8 a3 = 2 (a1 + 4 a3).
  CopyWords(even, a0, k);
  even[k] = 0;
  AddMulSmall(even, e, a2, k, 4, false);
  CopyWords(odd, a1, k);
  odd[k] = 0;
  AddMulSmall(odd, e, a3, n3, 4, false);
  ShiftLeft(odd, odd, e, 1);
  AddN(at2, even, odd, e);
  neg2 = AbsDiff(atm2, even, e, odd, e);
  // 8 a0 + 4 a1 + 2 a2 + a3.
  CopyWords(ath, a3, n3);
  ZeroWords(ath + n3, e - n3);
  AddMulSmall(ath, e, a2, k, 2, false);
  AddMulSmall(ath, e, a1, k, 4, false);
  AddMulSmall(ath, e, a0, k, 8, false);
}

}  // namespace

// Scratch: the values at the five inner points for both operands (10 (k + 1) words, which the
// interpolation reuses), the five products there (5 (2k + 2)), then the sub-products' own
// 6 (2k + 2). With s = xn + yn >= 6k + 2 that is within 6s for every k >= 5.
void Toom4Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
               Scratch scratch) {
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  const std::size_t k = WholeLimbs((xn + 3) / 4);
  if (yn < kToom4MinWords || yn <= 3 * k) {
    Toom3Step(z, x, xn, y, yn, scratch);
    return;
  }
  const bool square = IsSquare(x, xn, y, yn);
  const std::size_t xh = xn - 3 * k;
  const std::size_t yh = yn - 3 * k;
  const std::size_t e = k + 1;
  const std::size_t w = 2 * k + 2;
  Word* px = scratch.words;  // x at 1, -1, 2, -2 and 1/2, e words each
  Word* py = square ? px : px + 5 * e;
  Word* r = px + 10 * e;  // the products at 1, -1, 2, -2 and 1/2, w words each
  const Scratch rest = Take(scratch, 10 * e + 5 * w);

  bool x_neg1 = false;
  bool x_neg2 = false;
  Evaluate(px, px + e, px + 2 * e, px + 3 * e, px + 4 * e, x_neg1, x_neg2, x, k, xh, r, r + e);
  bool neg1 = false;
  bool neg2 = false;
  if (!square) {
    bool y_neg1 = false;
    bool y_neg2 = false;
    Evaluate(py, py + e, py + 2 * e, py + 3 * e, py + 4 * e, y_neg1, y_neg2, y, k, yh, r, r + e);
    neg1 = x_neg1 != y_neg1;
    neg2 = x_neg2 != y_neg2;
  }
  for (std::size_t i = 0; i < 5; ++i) {
    MulDispatch(r + i * w, px + i * e, e, py + i * e, e, rest);
  }
  MulDispatch(z, x, k, y, k, rest);
  MulDispatch(z + 6 * k, x + 3 * k, xh, y + 3 * k, yh, rest);
  InterpolateSevenPoints(z, xn + yn, k, r, neg1, neg2, xh + yh, px);
}

}  // namespace detail

void MulToom4(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  ScratchWords scratch(detail::MulScratchWords(xn, yn));
  detail::Toom4Step(z, x, xn, y, yn, {scratch.data(), scratch.size()});
}

}  // namespace quilix::kernel

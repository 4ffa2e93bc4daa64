// Toom-Cook 3-way: x and y as polynomials of degree 2 in B = 2^(32k), evaluated at 0, 1, -1, 2
// and infinity; the five products give the five coefficients c0..c4 of the product. The point 2
// (rather than -2) keeps every value but the one at -1 non-negative, so only that one carries
// a sign.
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
constexpr std::size_t kToom3MinWords = 16;

// Values at 1, -1 (magnitude; returns true when negative) and 2 of a0 + a1 B + a2 B^2, each in
// k + 1 words; a0, a1 have k words, a2 has n2 words.
bool Evaluate(Word* at1, Word* at_minus1, Word* at2, const Word* a, std::size_t k,
              std::size_t n2) noexcept {
  at1[k] = Add(at1, a, k, a + 2 * k, n2);
  const bool neg = AbsDiff(at_minus1, at1, k + 1, a + k, k);
  AddInto(at1, k + 1, a + k, k);
  // 2 (a0 + a1 + a2 + a2) - a0
  Add(at2, at1, k + 1, a + 2 * k, n2);
  ShiftLeft(at2, at2, k + 1, 1);
  SubFrom(at2, k + 1, a, k);
  return neg;
}

}  // namespace

// Scratch: the values at the points for both operands (6 (k + 1) words), the three products
// at 1, -1 and 2 (3 (2k + 2)), then the sub-products' own 6 (2k + 2). With s = xn + yn >= 5k - 1
// that is within 6s once k >= 5, which kToom3MinWords ensures.
void Toom3Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
               Scratch scratch) {
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  if (yn < kToom3MinWords) {
    KaratsubaStep(z, x, xn, y, yn, scratch);
    return;
  }
  const std::size_t k = WholeLimbs((xn + 2) / 3);
  if (yn <= 2 * k) {
    MulByChunks(z, x, xn, y, yn, scratch);
    return;
  }
  const bool square = IsSquare(x, xn, y, yn);
  const std::size_t xh = xn - 2 * k;
  const std::size_t yh = yn - 2 * k;
  const std::size_t e = k + 1;
  const std::size_t w = 2 * k + 2;
  // The values of x at 1, -1 and 2, then those of y (a square uses x's).
  Word* px1 = scratch.words;
  Word* pxm = px1 + e;
  Word* px2 = pxm + e;
  Word* py1 = square ? px1 : px2 + e;
  Word* pym = square ? pxm : px2 + 2 * e;
  Word* py2 = square ? px2 : px2 + 3 * e;
  Word* r1 = scratch.words + 6 * e;
  Word* rm = r1 + w;
  Word* r2 = rm + w;
  const Scratch rest = Take(scratch, 6 * e + 3 * w);

  const bool x_neg = Evaluate(px1, pxm, px2, x, k, xh);
  const bool rm_neg = !square && x_neg != Evaluate(py1, pym, py2, y, k, yh);
  MulDispatch(r1, px1, e, py1, e, rest);
  MulDispatch(rm, pxm, e, pym, e, rest);
  MulDispatch(r2, px2, e, py2, e, rest);
  MulDispatch(z, x, k, y, k, rest);
  MulDispatch(z + 4 * k, x + 2 * k, xh, y + 2 * k, yh, rest);
  InterpolateFivePoints(z, xn + yn, k, r1, rm_neg, xh + yh, scratch.words);
}

}  // namespace detail

void MulToom3(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  ScratchWords scratch(detail::MulScratchWords(xn, yn));
  detail::Toom3Step(z, x, xn, y, yn, {scratch.data(), scratch.size()});
}

}  // namespace quilix::kernel

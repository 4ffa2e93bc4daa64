// Toom-Cook 3-way: x and y as polynomials of degree 2 in B = 2^(32k), evaluated at 0, 1, -1, 2
// and infinity; the five products give the five coefficients c0..c4 of the product. The point 2
// (rather than -2) keeps every value but the one at -1 non-negative, so only that one carries
// a sign.
#include <utility>

#include "bigint/mul_internal.h"
#include "bigint/scratch.h"
#include "bigint/word_ops.h"

namespace quilix::kernel {
namespace detail {
namespace {

// Below this the pieces are too short for the scratch bound (and for the method to pay).
constexpr std::size_t kToom3MinWords = 16;

// z[0..n) = x / 3 for x a multiple of 3: multiplication by the inverse of 3 modulo 2^64, with
// the borrow of each limb's remainder carried upwards.
void DivExact3(Word* z, const Word* x, std::size_t n) noexcept {
  constexpr Limb kInverse3 = 0xAAAAAAAAAAAAAAABull;
  Limb b = 0;
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const Limb v = LoadLimb(x + i);
    const Limb s = v - b;
    const Limb q = s * kInverse3;
    StoreLimb(z + i, q);
    b = Hi(static_cast<Wide>(q) * 3) + (v < b ? 1 : 0);
  }
  if (i < n) {
    z[i] = (x[i] - static_cast<Word>(b)) * 0xAAAAAAABu;
  }
}

// Values at 1, -1 (magnitude; returns true when negative) and 2 of a0 + a1 B + a2 B^2, each in
// k + 1 words; a0, a1 have k words, a2 has n2 words.
bool Evaluate(Word* at1, Word* at_minus1, Word* at2, const Word* a, std::size_t k,
              std::size_t n2) noexcept {
  at1[k] = Add(at1, a, k, a + 2 * k, n2);
  const bool neg = AbsDiff(at_minus1, at1, k + 1, a + k, k);
  AddInto(at1, k + 1, a + k, k);
  // a0 + 2 (a1 + 2 a2)
  CopyWords(at2, a + 2 * k, n2);
  ZeroWords(at2 + n2, k + 1 - n2);
  ShiftLeft(at2, at2, k + 1, 1);
  AddInto(at2, k + 1, a + k, k);
  ShiftLeft(at2, at2, k + 1, 1);
  AddInto(at2, k + 1, a, k);
  return neg;
}

}  // namespace

// Scratch: the values at the points for both operands (6 (k + 1) words), the three products
// at 1, -1 and 2 (3 (2k + 2)), then the sub-products' own 6 (2k + 2). With s = xn + yn >= 5k - 1
// that is within 6s once k >= 5, which kToom3MinWords ensures.
void Toom3Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
               Word* scratch) {
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  if (yn < kToom3MinWords) {
    KaratsubaStep(z, x, xn, y, yn, scratch);
    return;
  }
  const std::size_t k = (xn + 2) / 3;
  if (yn <= 2 * k) {
    MulByChunks(z, x, xn, y, yn, scratch);
    return;
  }
  const bool square = IsSquare(x, xn, y, yn);
  const std::size_t xh = xn - 2 * k;
  const std::size_t yh = yn - 2 * k;
  const std::size_t e = k + 1;
  const std::size_t w = 2 * k + 2;
  Word* px1 = scratch;
  Word* pxm = px1 + e;
  Word* px2 = pxm + e;
  Word* py1 = px2 + e;
  Word* pym = square ? pxm : py1 + e;
  Word* py2 = square ? px2 : pym + e;
  if (square) {
    py1 = px1;
  }
  Word* r1 = scratch + 6 * e;
  Word* rm = r1 + w;
  Word* r2 = rm + w;
  Word* rest = r2 + w;

  const bool x_neg = Evaluate(px1, pxm, px2, x, k, xh);
  const bool rm_neg = !square && x_neg != Evaluate(py1, pym, py2, y, k, yh);
  MulDispatch(r1, px1, e, py1, e, rest);
  MulDispatch(rm, pxm, e, pym, e, rest);
  MulDispatch(r2, px2, e, py2, e, rest);
  MulDispatch(z, x, k, y, k, rest);
  MulDispatch(z + 4 * k, x + 2 * k, xh, y + 2 * k, yh, rest);
  const Word* c0 = z;
  const Word* c4 = z + 4 * k;
  const std::size_t c4n = xh + yh;

  // r1 = c0 + c1 + c2 + c3 + c4, rm = c0 - c1 + c2 - c3 + c4, r2 = c0 + 2c1 + 4c2 + 8c3 + 16c4.
  // rm becomes (r1 - rm) / 2 = c1 + c3.
  if (rm_neg) {
    AddN(rm, r1, rm, w);
  } else {
    SubN(rm, r1, rm, w);
  }
  ShiftRight(rm, rm, w, 1);
  // r1 becomes c2 = r1 - (c1 + c3) - c0 - c4.
  SubN(r1, r1, rm, w);
  SubFrom(r1, w, c0, 2 * k);
  SubFrom(r1, w, c4, c4n);
  // r2 becomes (r2 - c0 - 4c2 - 16c4) / 2 = c1 + 4c3, then c3 = (that - (c1 + c3)) / 3. The
  // evaluation buffers are free now and hold the shifted terms.
  Word* shifted = scratch;
  SubFrom(r2, w, c0, 2 * k);
  ShiftLeft(shifted, r1, w, 2);
  SubN(r2, r2, shifted, w);
  shifted[c4n] = ShiftLeft(shifted, c4, c4n, 4);
  SubFrom(r2, w, shifted, c4n + 1);
  ShiftRight(r2, r2, w, 1);
  SubN(r2, r2, rm, w);
  DivExact3(r2, r2, w);
  // rm becomes c1.
  SubN(rm, rm, r2, w);

  // c0 and c4 are in place; c2 fills the gap between them and runs into c4.
  CopyWords(z + 2 * k, r1, 2 * k);
  const std::size_t zn = xn + yn;
  AddInto(z + 4 * k, zn - 4 * k, r1 + 2 * k, w - 2 * k);
  AddInto(z + k, zn - k, rm, w);
  AddInto(z + 3 * k, zn - 3 * k, r2, w);
}

}  // namespace detail

void MulToom3(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  ScratchWords scratch(detail::MulScratchWords(xn, yn));
  detail::Toom3Step(z, x, xn, y, yn, scratch.data());
}

}  // namespace quilix::kernel

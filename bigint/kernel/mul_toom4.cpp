// Toom-Cook 4-way: x and y as polynomials of degree 3 in B = 2^(32k), evaluated at 0, 1, -1, 2,
// -2, 1/2 (as 8 x(1/2), whole) and infinity; seven products instead of Toom-3's five, on pieces
// a quarter shorter. The interpolation runs modulo 2^(32w) on w-word values read as two's
// complement, so that the one difference that can go negative needs no sign of its own; every
// true intermediate is far below 2^(32w - 1).
#include <utility>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace detail {

void AddMulSmall(Word* z, std::size_t zn, const Word* x, std::size_t xn, Limb m,
                 bool subtract) noexcept {
  const std::size_t limbs = xn / 2;
  Limb c = subtract ? SubMul1(z, x, limbs, m) : AddMul1(z, x, limbs, m);
  std::size_t at = WordsOf(limbs);
  if (xn % 2 != 0) {
    const Limb t = static_cast<Limb>(x[xn - 1]) * m + c;
    const Limb v = z[at];
    z[at] = static_cast<Word>(subtract ? v - t : v + t);
    c = (t >> 32) +
        (subtract ? (v < static_cast<Word>(t) ? 1 : 0) : (static_cast<Word>(v + t) < v ? 1 : 0));
    ++at;
  }
  const Word carry[2] = {static_cast<Word>(c), static_cast<Word>(c >> 32)};
  const std::size_t n = zn - at < 2 ? zn - at : 2;
  if (subtract) {
    const Word borrow = SubN(z + at, z + at, carry, n);
    SubWord(z + at + n, z + at + n, zn - at - n, borrow);
  } else {
    const Word up = AddN(z + at, z + at, carry, n);
    AddWord(z + at + n, z + at + n, zn - at - n, up);
  }
}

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

// a, b = a + b, a - b, both w words.
void SumAndDifference(Word* a, Word* b, Word* spare, std::size_t w) noexcept {
  AddN(spare, a, b, w);
  SubN(b, a, b, w);
  CopyWords(a, spare, w);
}

}  // namespace

void InterpolateSevenPoints(Word* z, std::size_t zn, std::size_t k, Word* r, bool neg1, bool neg2,
                            std::size_t c6n, Word* spare) noexcept {
  const std::size_t w = 2 * k + 2;
  Word* r1 = r;
  Word* rm1 = r + w;
  Word* r2 = r + 2 * w;
  Word* rm2 = r + 3 * w;
  Word* rh = r + 4 * w;
  const Word* c0 = z;
  const Word* c6 = z + 6 * k;

  // The products at -1 and -2 with their signs: W(t) = sum c_i t^i.
  // r1, rm1 = (W(1) + W(-1)) / 2, (W(1) - W(-1)) / 2 = c0 + c2 + c4 + c6, c1 + c3 + c5.
  SumAndDifference(r1, rm1, spare, w);
  if (neg1) {
    std::swap(r1, rm1);
  }
  ShiftRight(r1, r1, w, 1);
  ShiftRight(rm1, rm1, w, 1);
  // r2, rm2 = (W(2) + W(-2)) / 2, (W(2) - W(-2)) / 4 = c0 + 4c2 + 16c4 + 64c6, c1 + 4c3 + 16c5.
  SumAndDifference(r2, rm2, spare, w);
  if (neg2) {
    std::swap(r2, rm2);
  }
  ShiftRight(r2, r2, w, 1);
  ShiftRight(rm2, rm2, w, 2);
  // r1 = c2 + c4; r2 = (r2 - c0 - 64c6) / 4 = c2 + 4c4.
  SubFrom(r1, w, c0, 2 * k);
  SubFrom(r1, w, c6, c6n);
  SubFrom(r2, w, c0, 2 * k);
  AddMulSmall(r2, w, c6, c6n, 64, true);
  ShiftRight(r2, r2, w, 2);
  // r2 = (r2 - r1) / 3 = c4; r1 = r1 - c4 = c2.
  SubN(r2, r2, r1, w);
  DivExactByFactor(r2, r2, w, 3);
  SubN(r1, r1, r2, w);
  // rh = (rh - 64c0 - 16c2 - 4c4 - c6) / 2 = 16c1 + 4c3 + c5.
  AddMulSmall(rh, w, c0, 2 * k, 64, true);
  AddMulSmall(rh, w, r1, w - 1, 16, true);
  AddMulSmall(rh, w, r2, w - 1, 4, true);
  SubFrom(rh, w, c6, c6n);
  ShiftRight(rh, rh, w, 1);
  // rh = (rh - rm2) / 15 = c1 - c5, which may be negative; rm2 = (rm2 - rm1) / 3 = c3 + 5c5.
  SubN(rh, rh, rm2, w);
  DivExactByFactor(rh, rh, w, 15);
  SubN(rm2, rm2, rm1, w);
  DivExactByFactor(rm2, rm2, w, 3);
  // rm1 = (rh + rm2 - rm1) / 3 = c5; rh = rh + c5 = c1; rm2 = rm2 - 5c5 = c3.
  SubN(rm1, rh, rm1, w);
  AddN(rm1, rm1, rm2, w);
  DivExactByFactor(rm1, rm1, w, 3);
  AddN(rh, rh, rm1, w);
  AddMulSmall(rm2, w, rm1, w - 1, 5, true);

  // c0 and c6 are in place; c2 and c4 fill the gaps between them, each running into the next.
  CopyWords(z + 2 * k, r1, 2 * k);
  CopyWords(z + 4 * k, r2, 2 * k);
  AddInto(z + 4 * k, zn - 4 * k, r1 + 2 * k, w - 2 * k);
  AddInto(z + 6 * k, zn - 6 * k, r2 + 2 * k, w - 2 * k);
  AddInto(z + k, zn - k, rh, w);
  AddInto(z + 3 * k, zn - 3 * k, rm2, w);
  AddInto(z + 5 * k, zn - 5 * k, rm1, w);
}

// Scratch: the values at the five inner points for both operands (10 (k + 1) words, which the
// interpolation reuses), the five products there (5 (2k + 2)), then the sub-products' own
// 6 (2k + 2). With s = xn + yn >= 6k + 2 that is within 6s for every k >= 5.
void Toom4Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
               Word* scratch) {
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  const std::size_t k = (xn + 3) / 4;
  if (yn < kToom4MinWords || yn <= 3 * k) {
    Toom3Step(z, x, xn, y, yn, scratch);
    return;
  }
  const bool square = IsSquare(x, xn, y, yn);
  const std::size_t xh = xn - 3 * k;
  const std::size_t yh = yn - 3 * k;
  const std::size_t e = k + 1;
  const std::size_t w = 2 * k + 2;
  Word* px = scratch;  // x at 1, -1, 2, -2 and 1/2, e words each
  Word* py = square ? px : px + 5 * e;
  Word* r = scratch + 10 * e;  // the products at 1, -1, 2, -2 and 1/2, w words each
  Word* rest = r + 5 * w;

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
  InterpolateSevenPoints(z, xn + yn, k, r, neg1, neg2, xh + yh, scratch);
}

}  // namespace detail

void MulToom4(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  ScratchWords scratch(detail::MulScratchWords(xn, yn));
  detail::Toom4Step(z, x, xn, y, yn, scratch.data());
}

}  // namespace quilix::kernel

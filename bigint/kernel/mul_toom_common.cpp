// Pieces shared by the Toom-Cook products: exact division by the small factors that the
// interpolations divide by, the product of a row by a small multiplier added or taken off, the
// interpolation of a product of degree 4 from its values at 0, 1, -1, 2 and infinity, which
// Toom-3 and Toom-4.2 share, and that of a product of degree 6 from its seven values, which
// Toom-4 and Toom-5.3 share. The five-point one keeps every intermediate non-negative; the
// seven-point one runs modulo 2^(32w) on w-word values read as two's complement, so
// that the one difference that can go negative needs no sign of its own; every true
// intermediate is far below 2^(32w - 1).
#include <utility>

#include "bigint/kernel/arch.h"
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel::detail {
namespace {

// a, b = a + b, a - b, both w words.
void SumAndDifference(Word* a, Word* b, Word* spare, std::size_t w) noexcept {
  AddN(spare, a, b, w);
  SubN(b, a, b, w);
  CopyWords(a, spare, w);
}

// z[0..n) = (x + y) / 2 or (x - y) / 2 (subtract set), for the sum or difference even and not
// negative.
void Halve(Word* z, const Word* x, const Word* y, std::size_t n, bool subtract) noexcept {
  QUILIX_CHECK(((x[0] ^ y[0]) & 1) == 0);
  const Word c = subtract ? SubN(z, x, y, n) : AddN(z, x, y, n);
  // A difference that is not negative has no borrow; a sum's carry is its top bit.
  QUILIX_CHECK(!subtract || c == 0);
  ShiftRight(z, z, n, 1);
  z[n - 1] |= subtract ? 0 : c << 31;
}

}  // namespace

// With m = (2^64 - 1) / d the quotient q satisfies q 2^64 - q = x m, so each limb of q is the
// one below it minus a limb of x m: the products stand apart from the chain, which is one
// subtraction a limb, where multiplying by the inverse of d would put two products on it.
Limb DivExactByFactor(Word* z, const Word* x, std::size_t n, Limb d) noexcept {
  const Limb m = ~Limb{0} / d;
#if defined(QUILIX_KERNEL_X86_64)
  if (UseAdx()) {
    return DivExactByFactorAdx(z, x, LimbsOf(n), m);
  }
#endif
  Limb q = 0;
  Limb high = 0;  // the high limb of the product below, with the carry of its sum
  Limb borrow = 0;
  for (std::size_t i = 0; i < n; i += 2) {
    const Wide p = static_cast<Wide>(LoadLimb(x + i)) * m;
    const Limb t = Low(p) + high;
    high = High(p) + (t < high ? 1 : 0);
    const Limb diff = q - t;
    const Limb next = diff - borrow;
    borrow = (q < t ? 1 : 0) | (diff < borrow ? 1 : 0);
    q = next;
    StoreLimb(z + i, q);
  }
  return q - high - borrow;
}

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

void InterpolateFivePoints(Word* z, std::size_t zn, std::size_t k, Word* r, bool rm_neg,
                           std::size_t c4n, Word* spare) noexcept {
  const std::size_t w = 2 * k + 2;
  Word* r1 = r;
  Word* rm = r + w;
  Word* r2 = r + 2 * w;
  const Word* c0 = z;
  const Word* c4 = z + 4 * k;

  // r1 = c0 + c1 + c2 + c3 + c4, rm = c0 - c1 + c2 - c3 + c4 (magnitude and sign),
  // r2 = c0 + 2c1 + 4c2 + 8c3 + 16c4. Every step leaves a value that is not negative.
  // r2 = (r2 - rm) / 3 = c1 + c2 + 3c3 + 5c4
  if (rm_neg) {
    AddN(r2, r2, rm, w);
  } else {
    SubN(r2, r2, rm, w);
  }
  const Limb left = DivExactByFactor(r2, r2, w, 3);
  // Anything left over means r2 was not a multiple of 3: an interpolation step went wrong.
  QUILIX_CHECK(left == 0);
  // rm = (r1 - rm) / 2 = c1 + c3
  Halve(rm, r1, rm, w, !rm_neg);
  // r1 = r1 - c0 = c1 + c2 + c3 + c4
  SubFrom(r1, w, c0, 2 * k);
  // r2 = (r2 - r1) / 2 = c3 + 2c4
  Halve(r2, r2, r1, w, true);
  // r1 = r1 - (c1 + c3) - c4 = c2
  SubN(r1, r1, rm, w);
  SubFrom(r1, w, c4, c4n);
  // r2 = r2 - 2c4 = c3
  spare[c4n] = ShiftLeft(spare, c4, c4n, 1);
  SubFrom(r2, w, spare, c4n + 1);
  // rm = (c1 + c3) - c3 = c1
  SubN(rm, rm, r2, w);

  // c0 and c4 are in place; c2 fills the gap between them and runs into c4.
  CopyWords(z + 2 * k, r1, 2 * k);
  AddInto(z + 4 * k, zn - 4 * k, r1 + 2 * k, w - 2 * k);
  AddInto(z + k, zn - k, rm, w);
  AddInto(z + 3 * k, zn - 3 * k, r2, w);
}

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

}  // namespace quilix::kernel::detail

// The Euclid steps of two 128-bit tops, for Lehmer's GCD and the half-GCD's base case.
//
// Steps on 128-bit values cost twice the instructions of steps on single limbs and keep more
// values live than the registers hold, so the tops are reduced in two passes of single-limb
// steps, each on the top 64 bits of the exact values the pass before left.
//
// A pass works on x = a >> s, y = b >> s of exact values a, b. By the condition of
// gcd_internal.h (with p = s), a step whose remainder r and new column entries (largest
// v) satisfy r >= v leaves the exact value alpha above (r - v) 2^s. The caller asks for more:
// the reduction of the original tops by M = M1 M2 (M1 the first pass's matrix, identity for
// the first pass) must leave alpha >= max(column of M) + lo. A column of M is M1 times the
// column of M2, so its entries are at most R v, R the larger row sum of M1. Hence
//   (r - v) 2^s >= R v + lo   <=   r >= (1 + ceil(R / 2^s)) v + ceil(lo / 2^s),
// the condition each step must meet (Pass turns it into a bound on the remainder alone), and
// v <= (2^64 - 1) / R keeps M's entries within a limb. The same holds for a pass after two or
// more, M1 then the product of the passes before. The first pass starts from 128-bit tops with
// the top bit set, so s = 64 and the pass stops near 32-bit cofactors; its exact result has
// about 96 bits or a few more, whose top 64 the second pass takes; the two remove about 56 bits
// from random tops, the 128-bit steps 61.
//
// When the first pass takes no step (its quotient does not fit, or the tops are too close to
// the bound), the 128-bit steps decide.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "bigint/kernel/gcd_internal.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

int BitLength(Wide x) noexcept {
  const Limb h = High(x);
  return h != 0 ? 128 - std::countl_zero(h) : 64 - std::countl_zero(Low(x));
}

// Quotient a / b and remainder into a, for a >= 2 b > 0 whose bit lengths differ by `gap` < 47.
// Both are cut to their top 63 bits by the same shift for a floating-point estimate; for gaps
// below 31 it is at most one too large, and one more subtraction or two finish the job. Longer
// quotients are rare enough for a full division.
Limb Quotient(Wide& a, Wide b, int bits_a, int gap) noexcept {
  Limb q;
  if (gap < 31) {
    const int shift = bits_a > 63 ? bits_a - 63 : 0;
    const auto x = static_cast<std::int64_t>(Low(a >> shift));
    const auto y = static_cast<std::int64_t>(Low(b >> shift));
    q = static_cast<Limb>(
        static_cast<std::int64_t>(static_cast<double>(x) / static_cast<double>(y)));
    q -= q != 0 ? 1 : 0;
  } else {
    q = Low(a / b);
  }
  a -= static_cast<Wide>(q) * b;
  while (a >= b) {
    a -= b;
    ++q;
  }
  return q;
}

// One Euclid step x = x mod y for x >= y, the column (e0, e1) of x's cofactors growing by q times
// the column (f0, f1) of y's, kept only when x stays at least lo above the new column's entries.
// A quotient of one, the commonest, costs one subtraction.
bool StepWide(Wide& x, Wide y, Limb& e0, Limb& e1, Limb f0, Limb f1, Wide lo) noexcept {
  if (y == 0) {
    return false;
  }
  Wide r = x - y;
  Limb q = 1;
  if (r >= y) {
    const int bits_x = BitLength(x);
    const int gap = bits_x - BitLength(y);
    if (gap > 46) {
      return false;
    }
    r = x;
    q = Quotient(r, y, bits_x, gap);
  }
  const Wide n0 = static_cast<Wide>(q) * f0 + e0;
  const Wide n1 = static_cast<Wide>(q) * f1 + e1;
  if (High(n0 | n1) != 0 || r < std::max(n0, n1) + lo) {
    return false;
  }
  x = r;
  e0 = Low(n0);
  e1 = Low(n1);
  return true;
}

// One Euclid step x = x mod y for x >= y > 0, kept when the remainder is at least t; the column
// (e0, e1) of x's cofactors grows by q times the column (f0, f1) of y's. Quotients of one and
// two, more than half of all, by subtraction; the others by the hardware division, which on the
// machine measured beats a quotient of the halves in double precision with its correction
// (GcdManyVsGmp 0.72 to 1.02 against 1.26 to 1.39 at 16 words, 0.91 against 1.11 at 256).
// Inlined by force: called, it costs a quarter of the reduction's time (GcdManyVsGmp 1.61
// against 1.44 at 16 words, 1.26 against 1.11 at 256).
[[gnu::always_inline]] inline bool StepLimb(Limb& x, Limb y, Limb& e0, Limb& e1, Limb f0, Limb f1,
                                            Limb t) noexcept {
  Limb r = x - y;
  Limb q = 1;
  if (r >= y) {
    r -= y;
    q = 2;
    if (r >= y) {
      q = x / y;
      r = x - q * y;
    }
  }
  if (r < t) {
    return false;
  }
  x = r;
  e0 += q * f0;
  e1 += q * f1;
  return true;
}

// The Euclid steps on x, y that keep both at least t; a step on x adds to the second column of
// m, one on y to the first. False when not one step qualifies.
bool ReduceLimbPair(Limb x, Limb y, Limb t, Cofactors& m) noexcept {
  if (std::min(x, y) < t) {
    return false;
  }
  Limb u00 = 1;
  Limb u01 = 0;
  Limb u10 = 0;
  Limb u11 = 1;
  bool moved = false;
  // After a step on the larger value it is the smaller, so the two kinds of step alternate.
  if (x >= y) {
    goto on_x;  // NOLINT(cppcoreguidelines-avoid-goto): enters the alternation at its first half
  }
  for (;;) {
    if (!StepLimb(y, x, u00, u10, u01, u11, t)) {
      break;
    }
    moved = true;
  on_x:
    if (!StepLimb(x, y, u01, u11, u00, u10, t)) {
      break;
    }
    moved = true;
  }
  m = {u00, u01, u10, u11};
  return moved;
}

// ceil(x / 2^s), s <= 64, for x well below 2^128.
Wide CeilShift(Wide x, int s) noexcept {
  return (x + ((Wide{1} << s) - 1)) >> s;
}

// The pass on the top 64 bits of a, b after the passes before it, whose matrix has larger row
// sum `rows` (one for the first pass).
//
// A step must leave r >= k v + add with k = 1 + ceil(rows / 2^s), add = ceil(lo / 2^s) (see the
// file comment), and v rows <= 2^64 - 1. Testing that on every step costs products the
// cofactors do not need; a bound on the remainder alone is cheaper. The pass's matrix M2 writes
// (x; y) = M2 (x'; y') with non-negative entries, so an entry v of x''s column has
// v x' <= X = max(x, y), and likewise for y'. Hence x' >= t with t (t - add) >= k X and
// (2^64 - 1) t >= X rows gives v <= X / x' <= X / t <= (2^64 - 1) / rows and
// x' (x' - add) >= t (t - add) >= k X >= k v x', that is x' >= k v + add; the untouched value,
// with a column entry of one, is at least t >= k + add as well. It also bounds every entry of
// M2 by X / t < 2^64, so the cofactors are updated in limbs. The bound gives up about a step on
// the exact test (56.4 bits a reduction against 58.0 on random tops) and saves more.
bool Pass(Wide a, Wide b, Limb rows, Wide lo, Cofactors& m) noexcept {
  const int s = std::max(0, BitLength(std::max(a, b)) - 64);
  const Limb x = Low(a >> s);
  const Limb y = Low(b >> s);
  const Limb big = std::max(x, y);
  const Wide add_wide = CeilShift(lo, s);
  const Wide k_wide = 1 + CeilShift(rows, s);
  if (High(add_wide | k_wide) != 0) {
    return false;
  }
  const Limb add = Low(add_wide);
  const Limb k = Low(k_wide);
  // t (t - add) >= k X holds from t = add / 2 + sqrt(add^2 / 4 + k X) up. In double precision
  // that root comes out within six roundings, a factor (1 - 2^-53)^6 > 1 - 2^-50, of its value
  // (the conversions, the square, the product and the sum under the root, the root, the sum;
  // the halvings are exact and nothing leaves the exponent range), and raising it by 2^-49 of
  // itself, rounded once more, leaves at least 1 + 2^-50 - 2^-53 of the computed value, so
  // above the true root. Every remainder is below X / 2, so a larger t allows no step.
  const double half_add = 0.5 * static_cast<double>(add);
  const double root =
      half_add + std::sqrt(half_add * half_add + static_cast<double>(k) * static_cast<double>(big));
  if (!(root < 0.5 * static_cast<double>(big))) {
    return false;
  }
  Limb t = std::max(static_cast<Limb>(root + root * 0x1p-49), add) + 1;
  QUILIX_CHECK(static_cast<Wide>(t) * (t - add) >= static_cast<Wide>(k) * big);
  // X rows <= (2^64 - 1) t for t = h + 2, h the high limb of X rows: (h + 2)(2^64 - 1) exceeds
  // h 2^64 + 2^64 - 1.
  const Limb h = High(static_cast<Wide>(big) * rows);
  if (h >= big / 2) {
    return false;
  }
  t = std::max(t, h + 2);
  return ReduceLimbPair(x, y, t, m);
}

}  // namespace

bool ReduceTopWide(Wide a, Wide b, Wide lo, Cofactors& m) noexcept {
  Limb u00 = 1;
  Limb u01 = 0;
  Limb u10 = 0;
  Limb u11 = 1;
  bool moved = false;
  // A step on a adds to the second column, one on b to the first.
  while (a >= b ? StepWide(a, b, u01, u11, u00, u10, lo) : StepWide(b, a, u00, u10, u01, u11, lo)) {
    moved = true;
  }
  m = {u00, u01, u10, u11};
  return moved;
}

// Two passes take about 56.4 bits off random tops, three 60.5 (the 128-bit steps 61.5), but the
// third's set-up costs about what its two or so steps save on short numbers: GcdManyVsGmp 0.72
// against 0.84 at 16 words, 0.86 against 0.90 at 256, 0.81 against 0.80 at 1024; with a common
// factor of 90%, 1.18 against 1.08 at 16 words, 0.86 against 0.87 at 256, 0.78 against 0.76 at
// 1024. Where it ends a long GCD a pass early it saves a whole pass over the numbers
// (kGcdLehmerDeepTopWords).
bool ReduceTop(Wide a, Wide b, Wide lo, Cofactors& m, int passes) noexcept {
  if (!Pass(a, b, 1, lo, m)) {
    return ReduceTopWide(a, b, lo, m);
  }
  for (int pass = 1; pass < passes; ++pass) {
    // The exact values so far, alpha = u11 a - u01 b and beta = u00 b - u10 a, below 2^128 and
    // so right modulo 2^128.
    const Wide alpha = static_cast<Wide>(m.u11) * a - static_cast<Wide>(m.u01) * b;
    const Wide beta = static_cast<Wide>(m.u00) * b - static_cast<Wide>(m.u10) * a;
    const Wide rows = std::max(static_cast<Wide>(m.u00) + m.u01, static_cast<Wide>(m.u10) + m.u11);
    Cofactors next;
    if (High(rows) != 0 || !Pass(alpha, beta, Low(rows), lo, next)) {
      break;
    }
    // Each entry is at most rows times an entry of next, which the bounds keep within a limb.
    m = {m.u00 * next.u00 + m.u01 * next.u10, m.u00 * next.u01 + m.u01 * next.u11,
         m.u10 * next.u00 + m.u11 * next.u10, m.u10 * next.u01 + m.u11 * next.u11};
  }
  return true;
}

}  // namespace quilix::kernel

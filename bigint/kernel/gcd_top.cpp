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
// the test each step makes, and v <= (2^64 - 1) / R keeps M's entries within a limb. The first
// pass starts from 128-bit tops with the top bit set, so s = 64 and the pass stops near 32-bit
// cofactors; its exact result has about 96 bits, whose top 64 the second pass takes, ending near
// 64-bit cofactors as the 128-bit steps do. The two rounded-up terms cost a step or two of
// the 37 or so a full reduction takes.
//
// When the first pass takes no step (its quotient does not fit, or the tops are too close to
// the bound), the 128-bit steps decide.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "bigint/kernel/gcd_internal.h"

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

// x / y and the remainder into x, for single limbs x >= 3 y > 0. Below a quotient of 2^20 and
// with y of 33 bits or more, the quotient of the halves in double precision is off by less
// than 2^-10, so its floor is at most one too large; the rest takes the hardware division.
Limb QuotientLimb(Limb& x, Limb y) noexcept {
  Limb q;
  if (y >> 32 != 0 && x >> 20 < y) {
    const auto xh = static_cast<std::int64_t>(x >> 1);
    const auto yh = static_cast<std::int64_t>(y >> 1);
    q = static_cast<Limb>(
        static_cast<std::int64_t>(static_cast<double>(xh) / static_cast<double>(yh)));
    q -= q != 0 ? 1 : 0;
    x -= q * y;
    while (x >= y) {
      x -= y;
      ++q;
    }
  } else {
    q = x / y;
    x -= q * y;
  }
  return q;
}

// The limits of a single-limb pass: a step is kept when r >= k v + add and v <= limit.
struct PassBounds {
  Limb k;
  Wide add;
  Limb limit;
};

bool StepLimb(Limb& x, Limb y, Limb& e0, Limb& e1, Limb f0, Limb f1,
              const PassBounds& bounds) noexcept {
  if (y == 0) {
    return false;
  }
  // Quotients of one and two, more than half of all, by subtraction.
  Limb r = x - y;
  Limb q = 1;
  if (r >= y) {
    r -= y;
    q = 2;
    if (r >= y) {
      r = x;
      q = QuotientLimb(r, y);
    }
  }
  const Wide n0 = static_cast<Wide>(q) * f0 + e0;
  const Wide n1 = static_cast<Wide>(q) * f1 + e1;
  const Wide v = std::max(n0, n1);
  if (v > bounds.limit || r < static_cast<Wide>(bounds.k) * v + bounds.add) {
    return false;
  }
  x = r;
  e0 = Low(n0);
  e1 = Low(n1);
  return true;
}

// The Euclid steps on x, y under the bounds; a step on x adds to the second column of m, one on
// y to the first. False when not one step qualifies.
bool ReduceLimbPair(Limb x, Limb y, const PassBounds& bounds, Cofactors& m) noexcept {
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
    if (!StepLimb(y, x, u00, u10, u01, u11, bounds)) {
      break;
    }
    moved = true;
  on_x:
    if (!StepLimb(x, y, u01, u11, u00, u10, bounds)) {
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

// The pass on the top 64 bits of a, b after a first reduction with larger row sum `rows`.
bool Pass(Wide a, Wide b, Limb rows, Wide lo, Cofactors& m) noexcept {
  const int s = std::max(0, BitLength(std::max(a, b)) - 64);
  const PassBounds bounds{1 + Low(CeilShift(rows, s)), CeilShift(lo, s), ~Limb{0} / rows};
  return ReduceLimbPair(Low(a >> s), Low(b >> s), bounds, m);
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

bool ReduceTop(Wide a, Wide b, Wide lo, Cofactors& m) noexcept {
  Cofactors m1;
  if (!Pass(a, b, 1, lo, m1)) {
    return ReduceTopWide(a, b, lo, m);
  }
  // The exact values the first pass leaves, alpha = u11 a - u01 b and beta = u00 b - u10 a.
  const Wide a1 = static_cast<Wide>(m1.u11) * a - static_cast<Wide>(m1.u01) * b;
  const Wide b1 = static_cast<Wide>(m1.u00) * b - static_cast<Wide>(m1.u10) * a;
  const Limb rows = std::max(m1.u00 + m1.u01, m1.u10 + m1.u11);
  Cofactors m2;
  if (!Pass(a1, b1, rows, lo, m2)) {
    m = m1;
    return true;
  }
  // Each entry is at most rows times an entry of m2, which the bounds keep within a limb.
  m = {m1.u00 * m2.u00 + m1.u01 * m2.u10, m1.u00 * m2.u01 + m1.u01 * m2.u11,
       m1.u10 * m2.u00 + m1.u11 * m2.u10, m1.u10 * m2.u01 + m1.u11 * m2.u11};
  return true;
}

}  // namespace quilix::kernel

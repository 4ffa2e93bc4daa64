// Bounds on the values of the series' partial sums and terms, which are far too long to build
// pass by pass. Internal.
//
// A RealInterval holds a real number between two ends, each a long double significand with an
// exponent of its own, so that no magnitude a series reaches overflows. Every operation rounds
// its ends outward by more than its own rounding error, so the true value never leaves the
// interval; cancellation widens an interval relative to its value, and a caller that needs a
// sign or a logarithm from one that holds zero gets nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <quilix/bigint.h>
#include "series/log2_bound.h"

namespace quilix::detail {

class RealInterval {
 public:
  // Exactly zero.
  RealInterval() = default;
  // v exactly, or as tightly as 64 bits of it allow.
  static RealInterval Of(const BigInt& v);
  static RealInterval Of(std::int64_t v);
  // n / d, d nonzero.
  static RealInterval Quotient(const RealInterval& n, const RealInterval& d);

  friend RealInterval operator+(const RealInterval& a, const RealInterval& b);
  friend RealInterval operator-(const RealInterval& a);
  friend RealInterval operator-(const RealInterval& a, const RealInterval& b) { return a + -b; }
  friend RealInterval operator*(const RealInterval& a, const RealInterval& b);

  // The values both intervals hold; both must hold the true value.
  static RealInterval Intersection(const RealInterval& a, const RealInterval& b);

  bool HoldsZero() const noexcept;
  // log2 of the magnitude, when the interval holds no zero.
  std::optional<Log2Bound> Log2Magnitude() const;
  // The sign, when the interval holds no zero.
  bool Negative() const noexcept { return hi_.m < 0; }

 private:
  // m * 2^e with m zero or 0.5 <= |m| < 1.
  struct Ext {
    long double m = 0;
    std::int64_t e = 0;
    static Ext Normal(long double m, std::int64_t e);
    // The one of larger magnitude's exponent and the other's significand at it.
    static long double Aligned(const Ext& x, std::int64_t e);
  };
  // a + b rounded toward minus infinity (down) or plus infinity.
  static Ext Sum(const Ext& a, const Ext& b, bool up);
  static Ext Product(const Ext& a, const Ext& b, bool up);
  static Ext Ratio(const Ext& a, const Ext& b, bool up);
  static bool Less(const Ext& a, const Ext& b);

  Ext lo_;
  Ext hi_;
};

// The partial sums of a series as intervals, pass by pass: summed forward from the sum before
// the first pass, and backward from the exact sum after the last, each pass holding what both
// hold. Where the terms grow, the forward sums keep their relative precision (each sum is about
// its last term) and the backward ones lose it; where the terms fall after a peak, the sums
// forward cancel ever more bits and the backward differences, each about the larger term, keep
// theirs. So the intersection stays narrow on both sides of a peak.
class SumBounds {
 public:
  // terms[j - 1] holds the term of pass j.
  SumBounds(const RealInterval& start, const std::vector<RealInterval>& terms,
            const RealInterval& last);
  // The sum after `pass` passes, from 1.
  const RealInterval& After(std::uint64_t pass) const { return sums_[pass - 1]; }

 private:
  std::vector<RealInterval> sums_;
};

}  // namespace quilix::detail

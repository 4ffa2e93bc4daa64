/*
 * Does outward-rounded arithmetic on the two ends of an interval. Sum, Product and Ratio compute
 * on significands, move the result by kMargin in the direction `up` asks for and renormalize it
 * through Normal, which Less relies on to compare exponents. The operators choose which ends to
 * combine, and Log2Magnitude turns an interval's ends into a logarithm bound. SumBounds adds a
 * list of terms forward, subtracts them backward from the last sum, and intersects the two.
 */
#include "series/real_interval.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bigint/bits.h"

namespace quilix::detail {
namespace {

constexpr long double kEpsilon = std::numeric_limits<long double>::epsilon();
// Outward margins in units of the operands' scale: an operation rounded to nearest errs by half
// a unit in the last place, adding the margin errs by another, and shifting an operand far
// below the other's scale drops less than a unit.
constexpr long double kMargin = 4 * kEpsilon;

}  // namespace

RealInterval::Ext RealInterval::Ext::Normal(long double m, std::int64_t e) {
  if (m == 0) {
    return {};
  }
  int k = 0;
  // The significand moves into 0.5 <= |f| < 1: 3 * 2^5 comes back as 0.75 * 2^7.
  const long double f = std::frexp(m, &k);
  return {f, e + k};
}

long double RealInterval::Ext::Aligned(const Ext& x, std::int64_t e) {
  const std::int64_t shift = x.e - e;
  // Far below the scale the value vanishes; what is lost is below the margin.
  if (x.m == 0 || shift < -std::numeric_limits<long double>::max_exponent) {
    return 0;
  }
  return std::ldexp(x.m, static_cast<int>(shift));
}

RealInterval::Ext RealInterval::Sum(const Ext& a, const Ext& b, bool up) {
  // Zero has exponent 0, which would become the scale next to an operand such as 2^-1000, and the
  // margin at that scale would swamp it.
  if (a.m == 0) {
    return b;
  }
  if (b.m == 0) {
    return a;
  }
  const std::int64_t e = std::max(a.e, b.e);
  // The margin is absolute at the larger operand's scale, so x + -x gives an end kMargin * 2^e
  // away from zero, not zero itself.
  const long double s = Ext::Aligned(a, e) + Ext::Aligned(b, e);
  return Ext::Normal(up ? s + kMargin : s - kMargin, e);
}

RealInterval::Ext RealInterval::Product(const Ext& a, const Ext& b, bool up) {
  if (a.m == 0 || b.m == 0) {
    return {};
  }
  const long double p = a.m * b.m;
  // The margin is relative here, and fabs keeps it pointing the way `up` asks when p is negative.
  return Ext::Normal(up ? p + kMargin * std::fabs(p) : p - kMargin * std::fabs(p), a.e + b.e);
}

RealInterval::Ext RealInterval::Ratio(const Ext& a, const Ext& b, bool up) {
  if (a.m == 0) {
    return {};
  }
  const long double q = a.m / b.m;
  return Ext::Normal(up ? q + kMargin * std::fabs(q) : q - kMargin * std::fabs(q), a.e - b.e);
}

bool RealInterval::Less(const Ext& a, const Ext& b) {
  if ((a.m < 0) != (b.m < 0) || a.m == 0 || b.m == 0) {
    return a.m < b.m;
  }
  // Same sign: the larger exponent is the larger magnitude.
  if (a.e != b.e) {
    // For negative values the order turns round: -0.5 * 2^3 is less than -0.5 * 2^1, as -4 < -1.
    return (a.e < b.e) != (a.m < 0);
  }
  return a.m < b.m;
}

RealInterval RealInterval::Of(std::int64_t v) {
  return Of(BigInt(v));
}

RealInterval RealInterval::Of(const BigInt& v) {
  RealInterval r;
  if (v.IsZero()) {
    return r;
  }
  const std::uint64_t bits = BitLength(v);
  const std::uint64_t top = bits <= 64 ? LowBits64(v) : LeadingBits64(v);
  const std::int64_t shift = bits <= 64 ? 0 : static_cast<std::int64_t>(bits - 64);
  const auto t = static_cast<long double>(top);
  // |v| lies in [top, top + 1] * 2^shift, exactly top when nothing was cut and top converts
  // exactly.
  const bool exact = bits <= 64 && static_cast<std::uint64_t>(t) == top && t < 0x1p64L;
  Ext low = Ext::Normal(t, shift);
  Ext high = low;
  if (!exact) {
    low = Ext::Normal(t - kMargin * t, shift);
    high = Ext::Normal(t + 1 + kMargin * (t + 1), shift);
  }
  if (v.IsNegative()) {
    r.lo_ = {-high.m, high.e};
    r.hi_ = {-low.m, low.e};
  } else {
    r.lo_ = low;
    r.hi_ = high;
  }
  return r;
}

RealInterval operator+(const RealInterval& a, const RealInterval& b) {
  RealInterval r;
  r.lo_ = RealInterval::Sum(a.lo_, b.lo_, false);
  r.hi_ = RealInterval::Sum(a.hi_, b.hi_, true);
  return r;
}

RealInterval operator-(const RealInterval& a) {
  RealInterval r;
  r.lo_ = {-a.hi_.m, a.hi_.e};
  r.hi_ = {-a.lo_.m, a.lo_.e};
  return r;
}

RealInterval operator*(const RealInterval& a, const RealInterval& b) {
  using Ext = RealInterval::Ext;
  // The signs decide which ends give the extremes, so all four pairs are tried: [-2, 3] times [-5,
  // 1] gives 10, -2, -15 and 3, hence about [-15, 10].
  const Ext* ends_a[2] = {&a.lo_, &a.hi_};
  const Ext* ends_b[2] = {&b.lo_, &b.hi_};
  RealInterval r;
  bool first = true;
  for (const Ext* x : ends_a) {
    for (const Ext* y : ends_b) {
      const Ext low = RealInterval::Product(*x, *y, false);
      const Ext high = RealInterval::Product(*x, *y, true);
      if (first || RealInterval::Less(low, r.lo_)) {
        r.lo_ = low;
      }
      if (first || RealInterval::Less(r.hi_, high)) {
        r.hi_ = high;
      }
      first = false;
    }
  }
  return r;
}

RealInterval RealInterval::Quotient(const RealInterval& n, const RealInterval& d) {
  const Ext* ends_n[2] = {&n.lo_, &n.hi_};
  const Ext* ends_d[2] = {&d.lo_, &d.hi_};
  RealInterval r;
  // r starts as [0, 0], so the first pair must replace both ends or zero would stay in the result.
  bool first = true;
  for (const Ext* x : ends_n) {
    for (const Ext* y : ends_d) {
      const Ext low = Ratio(*x, *y, false);
      const Ext high = Ratio(*x, *y, true);
      if (first || Less(low, r.lo_)) {
        r.lo_ = low;
      }
      if (first || Less(r.hi_, high)) {
        r.hi_ = high;
      }
      first = false;
    }
  }
  return r;
}

RealInterval RealInterval::Intersection(const RealInterval& a, const RealInterval& b) {
  RealInterval r;
  // The larger low end and the smaller high end; disjoint inputs would leave the ends crossed.
  r.lo_ = Less(a.lo_, b.lo_) ? b.lo_ : a.lo_;
  r.hi_ = Less(a.hi_, b.hi_) ? a.hi_ : b.hi_;
  return r;
}

bool RealInterval::HoldsZero() const noexcept {
  return lo_.m <= 0 && hi_.m >= 0;
}

std::optional<Log2Bound> RealInterval::Log2Magnitude() const {
  if (HoldsZero()) {
    return std::nullopt;
  }
  // In a negative interval hi_ is nearer zero: [-8, -2] gives logarithms from 1 to 3.
  const Ext& small = lo_.m > 0 ? lo_ : hi_;
  const Ext& large = lo_.m > 0 ? hi_ : lo_;
  const long double low = std::log2(std::fabs(small.m)) + static_cast<long double>(small.e);
  const long double high = std::log2(std::fabs(large.m)) + static_cast<long double>(large.e);
  // The + 1 keeps the widening above zero where a logarithm is itself near 0.
  return Log2Bound::Between(low - 16 * kEpsilon * (std::fabs(low) + 1),
                            high + 16 * kEpsilon * (std::fabs(high) + 1));
}

SumBounds::SumBounds(const RealInterval& start, const std::vector<RealInterval>& terms,
                     const RealInterval& last) {
  sums_.reserve(terms.size());
  RealInterval forward = start;
  for (const RealInterval& t : terms) {
    forward = forward + t;
    sums_.push_back(forward);
  }
  RealInterval backward = last;
  for (std::size_t j = terms.size(); j > 0; --j) {
    // Here backward still bounds the sum after pass j; only then is term j taken off, for pass j -
    // 1.
    sums_[j - 1] = RealInterval::Intersection(sums_[j - 1], backward);
    backward = backward - terms[j - 1];
  }
}

}  // namespace quilix::detail

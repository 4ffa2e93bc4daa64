#include "series/log2_bound.h"

#include <bit>
#include <cmath>
#include <limits>

#include "bigint/bits.h"

namespace quilix::detail {
namespace {

constexpr long double kEpsilon = std::numeric_limits<long double>::epsilon();

// More than the error of one rounded operation on values up to |v|, plus the error of the
// library's log2 on such values, with room: a few units in the last place, and one of the
// smallest normal number's.
long double Slack(long double v) {
  return 4 * kEpsilon * std::fabs(v) + std::numeric_limits<long double>::min();
}

bool IsPowerOfTwo(std::uint64_t v) {
  return v != 0 && (v & (v - 1)) == 0;
}

}  // namespace

Log2Bound Log2Bound::Widened(long double lo, long double hi) {
  return {lo - Slack(lo), hi + Slack(hi), false};
}

Log2Bound Log2Bound::Of(std::uint64_t v) {
  if (IsPowerOfTwo(v)) {
    const auto k = static_cast<long double>(std::countr_zero(v));
    return {k, k, true};
  }
  // The conversion to long double may round v itself by one part in 2^53 (where long double is
  // double): log2 moves by less than 2^-52 for that, which the slack of the value itself (16
  // units, at least 1 for v >= 2) covers with the library's own error.
  const long double l = std::log2(static_cast<long double>(v));
  const long double slack = 16 * kEpsilon * (std::fabs(l) + 1);
  return {l - slack, l + slack, false};
}

Log2Bound Log2Bound::Of(const BigInt& v) {
  const std::uint64_t bits = BitLength(v);
  if (bits <= 64) {
    return Of(LowBits64(v));
  }
  // |v| = top * 2^shift + rest with top the leading 64 bits, so top * 2^shift <= |v| <
  // (top + 1) * 2^shift.
  const std::uint64_t shift = bits - 64;
  if (LowestSetBit(v) == bits - 1) {
    const auto k = static_cast<long double>(bits - 1);
    return {k, k, true};
  }
  const std::uint64_t top = LeadingBits64(v);
  const auto s = static_cast<long double>(shift);
  const Log2Bound low = Of(top);
  const Log2Bound high = Of(top == ~std::uint64_t{0} ? top : top + 1);
  return Widened(low.lo_ + s, (top == ~std::uint64_t{0} ? 64 : high.hi_) + s);
}

Log2Bound Log2Bound::operator+(const Log2Bound& other) const {
  if (exact_ && other.exact_) {
    return {lo_ + other.lo_, lo_ + other.lo_, true};
  }
  return Widened(lo_ + other.lo_, hi_ + other.hi_);
}

Log2Bound Log2Bound::operator-(const Log2Bound& other) const {
  if (exact_ && other.exact_) {
    return {lo_ - other.lo_, lo_ - other.lo_, true};
  }
  return Widened(lo_ - other.hi_, hi_ - other.lo_);
}

Log2Bound Log2Bound::Times(std::uint64_t k) const {
  const auto f = static_cast<long double>(k);
  if (exact_) {
    return {lo_ * f, lo_ * f, true};
  }
  return Widened(lo_ * f, hi_ * f);
}

void Log2Sum::Compensated::Add(long double v) {
  const long double y = v - carry;
  const long double t = sum + y;
  carry = (t - sum) - y;
  sum = t;
}

void Log2Sum::Add(const Log2Bound& b) {
  lo_.Add(b.lo_);
  hi_.Add(b.hi_);
  magnitudes_ += std::fabs(b.lo_) + std::fabs(b.hi_);
  exact_ = exact_ && b.exact_;
  ++count_;
}

// Compensated summation of n terms errs by at most 2 eps |sum| + O(n eps^2) sum |x_i|; the bound
// below doubles both, with the magnitudes' own rounding folded into the second.
Log2Bound Log2Sum::Total() const {
  if (exact_) {
    return {lo_.sum, lo_.sum, true};
  }
  const auto n = static_cast<long double>(count_ + 1);
  const long double spread = 4 * n * kEpsilon * kEpsilon * magnitudes_ * 2;
  return {lo_.sum - 4 * kEpsilon * std::fabs(lo_.sum) - spread,
          hi_.sum + 4 * kEpsilon * std::fabs(hi_.sum) + spread, false};
}

std::optional<std::uint64_t> Log2Bound::Bits() const {
  if (exact_) {
    return static_cast<std::uint64_t>(lo_) + 1;
  }
  // Closed ends with one floor between them hold a logarithm with that floor; a power of two
  // sitting on an end is covered too, since its logarithm is the end itself.
  const long double f = std::floor(lo_);
  if (f < 0 || std::floor(hi_) != f) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(f) + 1;
}

std::optional<std::uint64_t> Log2Bound::Words() const {
  if (const std::optional<std::uint64_t> bits = Bits()) {
    return *bits / 32 + 1;
  }
  // Two neighbouring bit counts can still share their word count.
  const long double f = std::floor(lo_);
  if (f < 0 || std::floor(hi_) != f + 1) {
    return std::nullopt;
  }
  const auto low = static_cast<std::uint64_t>(f) + 1;
  if (low / 32 != (low + 1) / 32) {
    return std::nullopt;
  }
  return low / 32 + 1;
}

}  // namespace quilix::detail

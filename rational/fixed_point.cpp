#include <quilix/fixed_point.h>

#include <cmath>
#include <utility>

#include <quilix/configuration.h>
#include <quilix/errors.h>
#include "rational/reduction.h"

namespace quilix {

std::uint32_t GcdThreshold = 512;

FixedPoint::FixedPoint(BigInt b) : numerator(std::move(b)), denominator(1) {}

FixedPoint::FixedPoint(BigInt n, BigInt d) : numerator(std::move(n)), denominator(std::move(d)) {}

FixedPoint::FixedPoint(long double x) {
  // Only the 53 bits of the double reach the fraction; the digit count follows its exact value.
  const double value = static_cast<double>(x);
  // The digit loop below would never end for an infinity or a NaN.
  if (!std::isfinite(value)) {
    throw EConvertError("FixedPoint::FixedPoint");
  }
  double whole = 0.0;
  double fraction = std::modf(value, &whole);
  std::int32_t count = 0;
  double ignored = 0.0;
  while (std::modf(fraction, &ignored) != 0.0) {
    fraction *= 10.0;
    ++count;
  }
  numerator = BigInt(whole);
  denominator = Pow10(count);
  numerator *= denominator;
  numerator += BigInt(fraction);
}

FixedPoint& FixedPoint::Simplify() {
  if (detail::NeedsReduction(*this)) {
    detail::ReduceBy(*this, BigInt::NodNok(numerator, denominator, nullptr));
  }
  return *this;
}

namespace detail {

std::uint32_t ReductionThreshold() noexcept {
  const Configuration* active = ActiveConfiguration();
  return active != nullptr ? active->gcd_threshold : GcdThreshold;
}

bool NeedsReduction(const FixedPoint& r) noexcept {
  // Only the numerator's stored size counts, redundant sign words included.
  return !r.numerator.IsZero() && 4 * std::uint64_t{r.numerator.Size()} > ReductionThreshold();
}

void ReduceBy(FixedPoint& r, const BigInt& g) {
  // Both divisions leave no remainder; the exact form gives what /= gives, faster.
  r.numerator = BigInt::DivExact(r.numerator, g);
  r.denominator = BigInt::DivExact(r.denominator, g);
}

}  // namespace detail

}  // namespace quilix

// The engine-dependent steps of the fractions, one table per engine: the shortcuts the fast
// engine takes above the integers, beside the reference steps they reproduce. Internal.
#pragma once

#include <cstddef>
#include <string>

#include <quilix/fixed_point.h>

namespace quilix::detail {

struct FractionAlgorithms {
  // Simplify for a result whose denominator was built as the product d1 * d2.
  void (*reduce_over)(FixedPoint& r, const BigInt& d1, const BigInt& d2);
  // The fractional digits of r / d for 0 <= r < d as the long division prints them: limit + 1
  // digits, or fewer when the expansion ends, but at least one.
  std::string (*fraction_digits)(const BigInt& r, const BigInt& d, std::size_t limit);
};

const FractionAlgorithms& CurrentFractionAlgorithms() noexcept;

namespace plain {
std::string FractionDigits(const BigInt& r, const BigInt& d, std::size_t limit);
}  // namespace plain

namespace fast {
void ReduceOver(FixedPoint& r, const BigInt& d1, const BigInt& d2);
std::string FractionDigits(const BigInt& r, const BigInt& d, std::size_t limit);
}  // namespace fast

}  // namespace quilix::detail

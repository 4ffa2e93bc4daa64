// The steps of the operators that the fractions with a known common factor share with them.
// Internal.
#pragma once

#include <quilix/fixed_point.h>

namespace quilix::detail {

// The threshold Simplify compares with: the active scope's, or GcdThreshold outside scopes.
std::uint32_t ReductionThreshold() noexcept;
// Whether Simplify reduces r: a nonzero numerator holding more than the threshold's bytes,
// redundant sign words included.
bool NeedsReduction(const FixedPoint& r) noexcept;
// Divides both parts of r exactly by g, their GCD.
void ReduceBy(FixedPoint& r, const BigInt& g);
// Simplify for a result whose denominator was built as the product d1 * d2, as the operators
// reduce their results.
void ReduceOver(FixedPoint& r, const BigInt& d1, const BigInt& d2);

// The results of operator+ (operator- for a difference), operator* and operator/ before any
// reduction. The quotient also gives
// |b's numerator|, the factor its denominator took from b, and raises EDivByZero
// "FixedPoint::operator /" when that is zero.
FixedPoint UnreducedSum(const FixedPoint& a, const FixedPoint& b, bool difference);
FixedPoint UnreducedProduct(const FixedPoint& a, const FixedPoint& b);
struct Quotient {
  FixedPoint result;
  BigInt divisor;
};
Quotient UnreducedQuotient(const FixedPoint& a, const FixedPoint& b);

}  // namespace quilix::detail

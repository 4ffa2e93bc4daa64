#include <utility>

#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include "rational/algorithms.h"
#include "rational/reduction.h"

namespace quilix {
namespace detail {

void ReduceOver(FixedPoint& r, const BigInt& d1, const BigInt& d2) {
  CurrentFractionAlgorithms().reduce_over(r, d1, d2);
}

FixedPoint UnreducedSum(const FixedPoint& a, const FixedPoint& b, bool difference) {
  BigInt d = a.denominator * b.denominator;
  const BigInt q = b.numerator * a.denominator;
  const BigInt p = a.numerator * b.denominator;
  return FixedPoint(difference ? p - q : p + q, std::move(d));
}

FixedPoint UnreducedProduct(const FixedPoint& a, const FixedPoint& b) {
  BigInt d = a.denominator * b.denominator;
  BigInt n = a.numerator * b.numerator;
  return FixedPoint(std::move(n), std::move(d));
}

Quotient UnreducedQuotient(const FixedPoint& a, const FixedPoint& b) {
  if (b.numerator.IsZero()) {
    throw EDivByZero("FixedPoint::operator /");
  }
  BigInt divisor = Abs(b.numerator);
  BigInt d = a.denominator * divisor;
  BigInt n = Abs(a.numerator) * b.denominator;
  // The signs come from the operands; the denominator stays positive.
  if (a.numerator.IsNegative() != b.numerator.IsNegative()) {
    n = -n;
  }
  return {FixedPoint(std::move(n), std::move(d)), std::move(divisor)};
}

}  // namespace detail

// The common denominator is always the plain product, also for equal denominators.
FixedPoint operator+(const FixedPoint& a, const FixedPoint& b) {
  FixedPoint result = detail::UnreducedSum(a, b, false);
  detail::ReduceOver(result, a.denominator, b.denominator);
  return result;
}

FixedPoint operator-(const FixedPoint& a, const FixedPoint& b) {
  FixedPoint result = detail::UnreducedSum(a, b, true);
  detail::ReduceOver(result, a.denominator, b.denominator);
  return result;
}

FixedPoint operator*(const FixedPoint& a, const FixedPoint& b) {
  FixedPoint result = detail::UnreducedProduct(a, b);
  detail::ReduceOver(result, a.denominator, b.denominator);
  return result;
}

FixedPoint operator/(const FixedPoint& a, const FixedPoint& b) {
  detail::Quotient q = detail::UnreducedQuotient(a, b);
  detail::ReduceOver(q.result, a.denominator, q.divisor);
  return q.result;
}

// Each compound form finishes its result before assigning, so a op= a works and a failure
// leaves the target as it was.
FixedPoint& FixedPoint::operator+=(const FixedPoint& b) {
  *this = *this + b;
  return *this;
}

FixedPoint& FixedPoint::operator-=(const FixedPoint& b) {
  *this = *this - b;
  return *this;
}

FixedPoint& FixedPoint::operator*=(const FixedPoint& b) {
  *this = *this * b;
  return *this;
}

FixedPoint& FixedPoint::operator/=(const FixedPoint& b) {
  *this = *this / b;
  return *this;
}

FixedPoint Abs(const FixedPoint& a) {
  return FixedPoint(Abs(a.numerator), a.denominator);
}

// One full operator per step, never by squaring, so every step is reduced on its own.
FixedPoint Pow(const FixedPoint& a, std::int32_t k) {
  FixedPoint acc(1);
  while (k < 0) {
    acc /= a;
    ++k;
  }
  while (k > 0) {
    acc *= a;
    --k;
  }
  return acc;
}

FixedPoint MulPow2(const FixedPoint& a, std::uint32_t k) {
  FixedPoint t = a;
  t.numerator <<= k;  // detaches t's numerator first, so a keeps its block
  return t;
}

}  // namespace quilix

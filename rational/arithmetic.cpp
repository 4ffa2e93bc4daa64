#include "engine/configuration.h"
#include "platform/errors.h"
#include "rational/fixed_point.h"
#include "rational/reduction.h"

namespace quilix {
namespace detail {

// For every prime with exponents x, y and z in the numerator n, d1 and d2,
// min(x, y + z) = min(x, y) + min(x - min(x, y), z), so gcd(n, d1 d2) = g1 * g2 with
// g1 = gcd(n, d1) and g2 = gcd(n / g1, d2). The fast engine finds the same divisor from two GCDs
// on numbers about half as long, which is most of the work of a reduction. Dividing exactly by g1
// and then by g2 leaves each part with the word count of one division by g1 * g2: the fewest
// words of the quotient when the divisor exceeds one, the part's own Abs count when g1 and g2
// are both one.
void ReduceOver(FixedPoint& r, const BigInt& d1, const BigInt& d2) {
  if (CurrentEngine() != Engine::kFast || !NeedsReduction(r)) {
    r.Simplify();
    return;
  }
  const BigInt g1 = BigInt::NodNok(r.numerator, d1, nullptr);
  const BigInt n1 = BigInt::DivExact(r.numerator, g1);
  const BigInt g2 = BigInt::NodNok(n1, d2, nullptr);
  r.numerator = BigInt::DivExact(n1, g2);
  r.denominator = BigInt::DivExact(BigInt::DivExact(r.denominator, g1), g2);
}

FixedPoint UnreducedProduct(const FixedPoint& a, const FixedPoint& b) {
  const BigInt d = a.denominator * b.denominator;
  const BigInt n = a.numerator * b.numerator;
  return FixedPoint(n, d);
}

Quotient UnreducedQuotient(const FixedPoint& a, const FixedPoint& b) {
  if (b.numerator.IsZero()) {
    throw EDivByZero("FixedPoint::operator /");
  }
  const BigInt divisor = Abs(b.numerator);
  const BigInt d = a.denominator * divisor;
  BigInt n = Abs(a.numerator) * b.denominator;
  // The signs come from the operands; the denominator stays positive.
  if (a.numerator.IsNegative() != b.numerator.IsNegative()) {
    n = -n;
  }
  return {FixedPoint(n, d), divisor};
}

}  // namespace detail

// The common denominator is always the plain product, also for equal denominators.
FixedPoint operator+(const FixedPoint& a, const FixedPoint& b) {
  const BigInt d = a.denominator * b.denominator;
  const BigInt q = b.numerator * a.denominator;
  const BigInt p = a.numerator * b.denominator;
  FixedPoint result(p + q, d);
  detail::ReduceOver(result, a.denominator, b.denominator);
  return result;
}

FixedPoint operator-(const FixedPoint& a, const FixedPoint& b) {
  const BigInt d = a.denominator * b.denominator;
  const BigInt q = b.numerator * a.denominator;
  const BigInt p = a.numerator * b.denominator;
  FixedPoint result(p - q, d);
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

/*
 * Multiplies and divides fractions while carrying their common factor, so that a reduction can use
 * cross GCDs of the operands' reduced parts. A result too short to need reduction is kept as
 * built, its factor usually unknown. One such operand sends the next reduction through ReduceOver
 * instead.
 */
#include "rational/factored.h"

#include <utility>

#include "rational/reduction.h"

namespace quilix::detail {
namespace {

BigInt Gcd(const BigInt& a, const BigInt& b) {
  return BigInt::NodNok(a, b, nullptr);
}

}  // namespace

FactoredFraction::FactoredFraction(FixedPoint v) : value_(std::move(v)) {
  if (value_.denominator.IsOne() || value_.numerator.IsOne()) {
    KnowLowest();
  }
}

FactoredFraction FactoredFraction::Found(const FixedPoint& v) {
  FactoredFraction f(v);
  // Zero can stay unknown, since a result with a zero numerator is never reduced.
  if (f.known_ || v.numerator.IsZero()) {
    return f;
  }
  f.known_ = true;
  f.factor_ = Gcd(v.numerator, v.denominator);
  f.top_ = BigInt::DivExact(v.numerator, f.factor_);
  f.bottom_ = BigInt::DivExact(v.denominator, f.factor_);
  return f;
}

// The factor must be the whole GCD, or later products stay partly unreduced yet are marked lowest.
FactoredFraction FactoredFraction::WithFactor(const FixedPoint& v, const BigInt& factor) {
  FactoredFraction f(v);
  f.known_ = true;
  f.factor_ = factor;
  f.top_ = BigInt::DivExact(v.numerator, factor);
  f.bottom_ = BigInt::DivExact(v.denominator, factor);
  return f;
}

FactoredFraction FactoredFraction::Lowest(FixedPoint v) {
  FactoredFraction f(std::move(v));
  if (!f.known_) {
    f.KnowLowest();
  }
  return f;
}

void FactoredFraction::KnowLowest() {
  known_ = true;
  factor_ = BigInt(1);
  top_ = value_.numerator;
  bottom_ = value_.denominator;
}

FactoredFraction operator*(const FactoredFraction& a, const FactoredFraction& b) {
  FixedPoint r = UnreducedProduct(a.value_, b.value_);
  if (!NeedsReduction(r)) {
    return FactoredFraction(std::move(r));
  }
  if (a.known_ && b.known_) {
    // For 6/4 * 10/9 the factors are 2 and 1 and the cross GCDs 3 and 2, so 60/36 is divided by 12
    // to give 5/3.
    ReduceBy(r, a.factor_ * b.factor_ * Gcd(a.top_, b.bottom_) * Gcd(b.top_, a.bottom_));
  } else {
    ReduceOver(r, a.value_.denominator, b.value_.denominator);
  }
  return FactoredFraction::Lowest(std::move(r));
}

// a / b = a * (w / y) for b = y / w, with |y| as the denominator's factor.
FactoredFraction operator/(const FactoredFraction& a, const FactoredFraction& b) {
  Quotient q = UnreducedQuotient(a.value_, b.value_);
  if (!NeedsReduction(q.result)) {
    return FactoredFraction(std::move(q.result));
  }
  if (a.known_ && b.known_) {
    // Dividing inverts b, so its top and bottom trade places in the cross GCDs.
    ReduceBy(q.result, a.factor_ * b.factor_ * Gcd(a.top_, b.top_) * Gcd(b.bottom_, a.bottom_));
  } else {
    ReduceOver(q.result, a.value_.denominator, q.divisor);
  }
  return FactoredFraction::Lowest(std::move(q.result));
}

}  // namespace quilix::detail

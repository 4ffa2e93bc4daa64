// Fractions whose common factor is known, for the fast engine's arctangent.
//
// A series knows the GCD of the numerator and denominator of its constants (found once) and of
// every result that was reduced (one). For a product or quotient of two such fractions the GCD
// of the result then follows from cross GCDs of the operands' reduced parts: with
// a = ca (x / z) and b = cb (y / w) in lowest terms,
//   gcd(ca cb x y, ca cb z w) = ca cb gcd(x, w) gcd(y, z),
// since after taking out g1 = gcd(x, w) and g2 = gcd(y, z) every factor left on top is coprime
// to every factor left below. Those GCDs pair a long part with a short one, where the operators
// must find the GCD of the long numerator and the long denominator. Values and word counts are
// those of operator* and operator/: the same unreduced parts, divided exactly by the same GCD.
#pragma once

#include <quilix/fixed_point.h>

namespace quilix::detail {

class FactoredFraction {
 public:
  // v with nothing known of its common factor, unless its denominator or numerator is one.
  explicit FactoredFraction(FixedPoint v);
  // v with its common factor found now, for constants.
  static FactoredFraction Found(const FixedPoint& v);
  // v whose two parts are known to share exactly `factor`.
  static FactoredFraction WithFactor(const FixedPoint& v, const BigInt& factor);

  const FixedPoint& value() const noexcept { return value_; }

  friend FactoredFraction operator*(const FactoredFraction& a, const FactoredFraction& b);
  // Raises EDivByZero "FixedPoint::operator /" when b is zero.
  friend FactoredFraction operator/(const FactoredFraction& a, const FactoredFraction& b);

 private:
  // A reduced result: its own parts, common factor one.
  static FactoredFraction Lowest(FixedPoint v);
  void KnowLowest();

  FixedPoint value_;
  bool known_ = false;
  // When known: the common factor and the parts divided by it.
  BigInt factor_;
  BigInt top_;
  BigInt bottom_;
};

}  // namespace quilix::detail

// Fractions compared by value, without reducing either: a/b against c/d is a*d against c*b,
// reversed when exactly one denominator is negative.
#include <compare>

#include <quilix/errors.h>
#include <quilix/fixed_point.h>

namespace quilix {
namespace {

// -1, 0 or 1 for a nonzero denominator.
int SignOf(const FixedPoint& x) {
  if (x.numerator.IsZero()) {
    return 0;
  }
  return x.numerator.IsNegative() == x.denominator.IsNegative() ? 1 : -1;
}

std::strong_ordering Compare(const FixedPoint& a, const FixedPoint& b, const char* operation) {
  if (a.denominator.IsZero() || b.denominator.IsZero()) {
    throw EDivByZero(operation);
  }
  const int sa = SignOf(a);
  const int sb = SignOf(b);
  if (sa != sb || sa == 0) {
    return sa <=> sb;
  }
  // Products never extend their operands, so both values keep their words. One negative
  // denominator reverses the order by swapping the products: naming std::strong_ordering's
  // constants instead would make the shared library define and export them.
  const BigInt ad = a.numerator * b.denominator;
  const BigInt cb = b.numerator * a.denominator;
  return a.denominator.IsNegative() == b.denominator.IsNegative() ? ad <=> cb : cb <=> ad;
}

}  // namespace

bool operator==(const FixedPoint& a, const FixedPoint& b) {
  return std::is_eq(Compare(a, b, "FixedPoint::operator =="));
}

std::strong_ordering operator<=>(const FixedPoint& a, const FixedPoint& b) {
  return Compare(a, b, "FixedPoint::operator <=>");
}

}  // namespace quilix

// Exact fractions over big integers, reduced only when the numerator's storage outgrows the
// reduction threshold.
#pragma once

#include <cstdint>
#include <string>

#include <quilix/bigint.h>

namespace quilix {

// Bytes of numerator storage (four per word) above which Simplify reduces a fraction, outside
// every ConfigurationScope; inside one, the scope's gcd_threshold holds.
extern std::uint32_t GcdThreshold;

class FixedPoint {
 public:
  FixedPoint(std::int32_t a);  // NOLINT(google-explicit-constructor): a/1
  explicit FixedPoint(const BigInt& b);
  FixedPoint(const BigInt& n, const BigInt& d);
  // Narrowed to double, then the exact value of that double as digits over a power of ten.
  explicit FixedPoint(long double x);

  // Reduces by the GCD of the two parts when the numerator is nonzero and holds more than the
  // threshold's bytes.
  FixedPoint& Simplify();

  FixedPoint& operator+=(const FixedPoint& b);
  FixedPoint& operator-=(const FixedPoint& b);
  FixedPoint& operator*=(const FixedPoint& b);
  FixedPoint& operator/=(const FixedPoint& b);

  BigInt numerator;
  BigInt denominator;
};

FixedPoint operator+(const FixedPoint& a, const FixedPoint& b);
FixedPoint operator-(const FixedPoint& a, const FixedPoint& b);
FixedPoint operator*(const FixedPoint& a, const FixedPoint& b);
// Raises EDivByZero "FixedPoint::operator /" when b's numerator is zero.
FixedPoint operator/(const FixedPoint& a, const FixedPoint& b);

FixedPoint Abs(const FixedPoint& a);
FixedPoint Pow(const FixedPoint& a, std::int32_t k);
FixedPoint MulPow2(const FixedPoint& a, std::uint32_t k);

// Integer part, ".", and the fractional digits, cut after 5 * (numerator words + denominator
// words) + 1 places or where the expansion ends.
std::string ToString(const FixedPoint& x);

}  // namespace quilix

// Exact fractions over big integers, reduced only when the numerator's storage outgrows the
// reduction threshold.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "bigint/bigint.h"

namespace quilix {

// Bytes of numerator storage (four per word) above which Simplify reduces a fraction, outside
// every ConfigurationScope; inside one, the scope's gcd_threshold holds.
extern std::uint32_t GcdThreshold;

class FixedPoint {
 public:
  // a/1, both in the words that BigInt gives them. Floating-point values take the explicit
  // constructor below, never this one.
  template <std::integral T>
  FixedPoint(T a)  // NOLINT(google-explicit-constructor): a/1
      : numerator(a), denominator(1) {}
  explicit FixedPoint(const BigInt& b);
  FixedPoint(const BigInt& n, const BigInt& d);
  // Narrowed to double, then the exact value of that double as digits over a power of ten.
  explicit FixedPoint(long double x);

  // The exact value of a decimal text: an optional "+" or "-", one or more digits, and
  // optionally "." and one or more digits; no exponent, no blanks. "-0.1244" is -1244/10000: the
  // numerator holds every digit in its fewest words, the denominator is Pow10 of the count of
  // digits after the point. Raises EConvertError
  // "FixedPoint::Parse: '<text>' is not a valid decimal number", and EOutOfMemory for more than
  // 2^31 - 1 digits after the point.
  static FixedPoint Parse(std::string_view text);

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

// By value: a/b against c/d by the signs and the products a * d and c * b, with denominators
// of either sign and no reduction. A zero denominator raises EDivByZero "FixedPoint::operator =="
// or "FixedPoint::operator <=>". Neither operand changes.
bool operator==(const FixedPoint& a, const FixedPoint& b);
std::strong_ordering operator<=>(const FixedPoint& a, const FixedPoint& b);

// The same value in lowest terms with a positive denominator, both parts in their fewest words;
// zero is 0/1. Raises EDivByZero "FixedPoint::LowestTerms" for a zero denominator.
FixedPoint LowestTerms(const FixedPoint& x);

FixedPoint Abs(const FixedPoint& a);
FixedPoint Pow(const FixedPoint& a, std::int32_t k);
FixedPoint MulPow2(const FixedPoint& a, std::uint32_t k);

// Integer part, ".", and the fractional digits, cut after 5 * (numerator words + denominator
// words) + 1 places or where the expansion ends.
std::string ToString(const FixedPoint& x);
// The value rounded to `digits` places after the point, half to even: the integer part, and
// for digits > 0 a "." and exactly that many digits. A "-" only when the rounded value is not
// zero. Raises EDivByZero "FixedPoint::ToString" for a zero denominator, and EOutOfMemory for
// more than 2^31 - 1 places.
std::string ToString(const FixedPoint& x, std::uint32_t digits);
// ToString(x); with std::fixed set on the stream, ToString(x, precision) instead. Width and fill
// apply to the whole text.
std::ostream& operator<<(std::ostream& os, const FixedPoint& x);

}  // namespace quilix

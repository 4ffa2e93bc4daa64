/// \file
/// Exact fractions over big integers, reduced only when the numerator's storage outgrows the
/// reduction threshold.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include <quilix/bigint.h>
#include <quilix/export.h>

namespace quilix {

/// Bytes of numerator storage (four per word) above which FixedPoint::Simplify() reduces a
/// fraction, outside every ConfigurationScope; inside one, the scope's gcd_threshold holds.
/// 512 at start: a numerator is reduced once it holds 129 words or more.
extern QUILIX_API std::uint32_t GcdThreshold;

/// An exact fraction numerator / denominator, not held in lowest terms: zero has many forms,
/// and 1/2 + 1/2 is 4/4. The denominator is positive in every value the library builds. Word
/// counts matter: the numerator's decides when Simplify() reduces, and both decide how many
/// digits ToString(const FixedPoint&) prints.
///
/// The operations never change an operand; the compound forms assign a finished result, so a
/// failure (EOutOfMemory, ECancelled) leaves the target as it was.
class QUILIX_API FixedPoint {
 public:
  /// a/1 for any built-in integer a: the numerator in the words BigInt(a) gives it, the
  /// denominator 1 in one word. Floating-point values take the explicit constructor from a
  /// long double, never this one.
  template <detail::Integer T>
  FixedPoint(T a)  // NOLINT(google-explicit-constructor): a/1
      : numerator(a), denominator(1) {}
  /// b/1: the numerator shares b's block, the denominator is 1 in one word.
  explicit FixedPoint(BigInt b);
  /// n/d as given, sharing both blocks; not reduced and not checked, so d must be positive.
  FixedPoint(BigInt n, BigInt d);
  /// `x` narrowed to double, then as the reference procedure forms it, which is not the
  /// double's exact value: the fraction part is multiplied by ten in double precision until it
  /// is whole, count times, and the result is (whole part * 10^count + that number) / 10^count,
  /// both parts converted as BigInt(double) converts. 0.1244 gives 1244/10000 (the double
  /// itself is 0.12439999999999999724...), 123.456 gives 1234560000000000031/10^16. Raises
  /// EConvertError "FixedPoint::FixedPoint" for an infinity or a NaN.
  explicit FixedPoint(long double x);

  /// The exact value of a decimal text: an optional "+" or "-", one or more digits, and
  /// optionally "." and one or more digits; no exponent, no blanks, no ".5" or "5.". "-0.1244"
  /// is -1244/10000: the numerator holds every digit in its fewest words, the denominator is
  /// Pow10() of the count of digits after the point. Raises EConvertError
  /// "FixedPoint::Parse: '<text>' is not a valid decimal number" for any other text (its
  /// control characters shown as \\xNN, backslashes doubled), and EOutOfMemory for more than
  /// 2^31 - 1 digits after the point.
  static FixedPoint Parse(std::string_view text);

  /// Reduces by the GCD of the two parts when the numerator is nonzero and holds more than the
  /// threshold's bytes (GcdThreshold or the scope's), and returns this value. Raises
  /// EDivByZero "BigInt::NodNok" when it reduces a zero denominator.
  FixedPoint& Simplify();

  /// Assigns *this + b; returns this value.
  FixedPoint& operator+=(const FixedPoint& b);
  /// Assigns *this - b; returns this value.
  FixedPoint& operator-=(const FixedPoint& b);
  /// Assigns *this * b; returns this value.
  FixedPoint& operator*=(const FixedPoint& b);
  /// Assigns *this / b; returns this value. Raises EDivByZero "FixedPoint::operator /" when b's
  /// numerator is zero, and then leaves the value as it was.
  FixedPoint& operator/=(const FixedPoint& b);

  /// The numerator; it carries the sign.
  BigInt numerator;
  /// The denominator; positive.
  BigInt denominator;
};

/// Returns (a.num * b.den + b.num * a.den) / (a.den * b.den), through Simplify(): the common
/// denominator is always the product of the two, even for equal denominators.
QUILIX_API FixedPoint operator+(const FixedPoint& a, const FixedPoint& b);
/// Returns (a.num * b.den - b.num * a.den) / (a.den * b.den), through Simplify().
QUILIX_API FixedPoint operator-(const FixedPoint& a, const FixedPoint& b);
/// Returns (a.num * b.num) / (a.den * b.den), through Simplify().
QUILIX_API FixedPoint operator*(const FixedPoint& a, const FixedPoint& b);
/// Returns (|a.num| * b.den) / (a.den * |b.num|), negative when exactly one numerator is, through
/// Simplify(). Raises EDivByZero "FixedPoint::operator /" when b's numerator is zero.
QUILIX_API FixedPoint operator/(const FixedPoint& a, const FixedPoint& b);

/// True when a and b have the same value: a/b against c/d by the signs and the products a * d
/// and c * b, with denominators of either sign and no reduction; neither operand changes.
/// Raises EDivByZero "FixedPoint::operator ==" for a zero denominator.
QUILIX_API bool operator==(const FixedPoint& a, const FixedPoint& b);
/// The order of the values of a and b, compared as by operator==(); gives <, <=, >, >= and !=.
/// Raises EDivByZero "FixedPoint::operator <=>" for a zero denominator.
QUILIX_API std::strong_ordering operator<=>(const FixedPoint& a, const FixedPoint& b);

/// Returns x in lowest terms with a positive denominator, both parts in their fewest words;
/// zero is 0/1. Raises EDivByZero "FixedPoint::LowestTerms" for a zero denominator.
QUILIX_API FixedPoint LowestTerms(const FixedPoint& x);

/// Returns |a.num| / a.den, sharing the denominator; not reduced.
QUILIX_API FixedPoint Abs(const FixedPoint& a);
/// Returns a^k from 1/1 by |k| single products by a (quotients by a, for k < 0), each through
/// Simplify(); 1/1 for k = 0. Raises EDivByZero "FixedPoint::operator /" for a zero base and
/// a negative k.
QUILIX_API FixedPoint Pow(const FixedPoint& a, std::int32_t k);
/// Returns a * 2^k: the numerator shifted left by k bits, the denominator shared; not reduced.
QUILIX_API FixedPoint MulPow2(const FixedPoint& a, std::uint32_t k);

/// The decimal text of x: "-" for a negative value, the integer part, ".", and the fractional
/// digits, cut after 5 * (numerator words + denominator words) + 1 places or where the
/// expansion ends (1/8 gives "0.125").
QUILIX_API std::string ToString(const FixedPoint& x);
/// The value of x rounded to `digits` places after the point, half to even: "-" when the
/// rounded value is below zero, the integer part, and for digits > 0 a "." and exactly that
/// many digits (2/3 to 3 places gives "0.667", -1/1000 to 2 places "0.00"). Raises EDivByZero
/// "FixedPoint::ToString" for a zero denominator, and EOutOfMemory for more than 2^31 - 1
/// places.
QUILIX_API std::string ToString(const FixedPoint& x, std::uint32_t digits);
/// Writes ToString(const FixedPoint&), or with std::fixed set on the stream ToString(x,
/// precision), as the stream writes a string, so width and fill apply; returns `os`.
QUILIX_API std::ostream& operator<<(std::ostream& os, const FixedPoint& x);

}  // namespace quilix

// Signed arbitrary-precision integers in shared, copy-on-write blocks.
//
// Word counts are part of a value's observable state: sizes only grow, two-operand operations
// first extend the shorter operand with sign words, and every operation sizes its result by a
// fixed rule. Extending an operand never changes its value, so operands are taken by const
// reference and the block pointer is mutable.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "bigint/container.h"
#include "bigint/smart_pointer.h"

namespace quilix {

class BigInt {
 public:
  // One word. Its value is 0, though callers must not rely on that.
  BigInt();
  // The exact value of any built-in integer in the fewest words that hold it in two's
  // complement: one for every 32-bit signed value, two up to 64 bits, three for the unsigned
  // 64-bit values from 2^63. Floating-point values take the explicit constructor below, never
  // this one.
  template <std::integral T>
  BigInt(T value)  // NOLINT(google-explicit-constructor): a number literal is a value
      : block_(BlockOf(value)) {}
  // The integer part of x, truncated toward zero, digit by digit in decimal.
  explicit BigInt(double x);
  BigInt(const BigInt&) = default;
  BigInt& operator=(const BigInt&) = default;
  ~BigInt() = default;

  // Keeps the word count, growing it only to the fewest words that hold value: the low words
  // hold value, every higher word its sign word. A 32-bit signed value never grows the target.
  template <std::integral T>
  BigInt& operator=(T value) {
    if constexpr (std::is_signed_v<T>) {
      AssignSigned(value);
    } else {
      AssignUnsigned(value);
    }
    return *this;
  }
  // The integer part of x as the constructor from a double takes it, in the target's words.
  BigInt& operator=(double x);

  // A value holding exactly these words. Raises EConvertError "BigInt::FromWords" for a count of
  // zero or no words.
  static BigInt FromWords(const std::uint32_t* words, std::uint32_t count);

  // An optional "+" or "-" and one or more decimal digits, nothing else (no blanks), in the
  // fewest words. Raises EConvertError "BigInt::Parse: '<text>' is not a valid integer value".
  static BigInt Parse(std::string_view text);

  // The value itself; EConvertError "BigInt::ToInt64" outside the 64-bit signed range.
  std::int64_t ToInt64() const;
  // The nearest double, ties to even, so exact below 2^53 in magnitude. EConvertError
  // "BigInt::ToDouble" when that is beyond the largest finite double.
  double ToDouble() const;

  std::uint32_t Size() const noexcept { return block_->size; }
  const std::uint32_t* Words() const noexcept { return block_->words(); }
  bool IsNegative() const noexcept { return block_->IsNegative(); }
  bool IsZero() const noexcept { return BigIntContainer::IsZero(block_.get()); }
  bool IsOne() const noexcept { return BigIntContainer::IsOne(block_.get()); }
  const BigIntContainer* Block() const noexcept { return block_.get(); }
  std::uint32_t RefCount() const noexcept { return block_->refCount; }

  // Gives the value a block of its own when it shares one.
  void MakeUnique() const;
  // Extends the shorter of a and b with sign words to the other's count.
  static void MatchSizes(const BigInt& a, const BigInt& b);

  BigInt& operator+=(const BigInt& b);
  BigInt& operator-=(const BigInt& b);
  BigInt& operator<<=(std::uint32_t k);
  BigInt& operator*=(const BigInt& y);
  template <std::integral T>
  BigInt& operator*=(T k);
  BigInt& operator/=(const BigInt& divisor);
  // The target becomes target % divisor once the division has returned.
  BigInt& operator%=(const BigInt& divisor);

  // Quotient truncated toward zero; the remainder takes the sign of the exact fraction.
  // Raises EDivByZero "BigInt::Div" for a zero divisor before writing anything.
  static BigInt Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder);
  // The quotient of a division known to leave no remainder, with the value and word count that
  // Div gives it; cheaper in the fast engine.
  static BigInt DivExact(const BigInt& dividend, const BigInt& divisor);
  // GCD of |a| and |b| (0 when a is 0); the LCM too when lcm is given. Raises EDivByZero
  // "BigInt::NodNok" when b is zero.
  static BigInt NodNok(const BigInt& a, const BigInt& b, BigInt* lcm);

 private:
  explicit BigInt(BigIntContainer* fresh) : block_(fresh) {}
  friend class BigIntAccess;

  template <std::integral T>
  static BigIntContainer* BlockOf(T value) {
    if constexpr (std::is_signed_v<T>) {
      return SignedBlock(value);
    } else {
      return UnsignedBlock(value);
    }
  }
  static BigIntContainer* SignedBlock(std::int64_t value);
  static BigIntContainer* UnsignedBlock(std::uint64_t value);
  void AssignSigned(std::int64_t value);
  void AssignUnsigned(std::uint64_t value);

  mutable SmartPointer<BigIntContainer> block_;
};

BigInt operator+(const BigInt& a, const BigInt& b);
BigInt operator-(const BigInt& a, const BigInt& b);
// A copy of a, sharing its block.
BigInt operator+(const BigInt& a);
// A new block with a's word count; the most negative value of that count, whose magnitude does
// not fit in it, takes one more word, as in Abs.
BigInt operator-(const BigInt& a);
BigInt Abs(const BigInt& a);
BigInt operator<<(const BigInt& a, std::uint32_t k);
BigInt operator>>(const BigInt& a, std::uint32_t k);
// These two extend the shorter operand to the other's word count first.
bool operator>=(const BigInt& a, const BigInt& b);
bool operator<=(const BigInt& a, const BigInt& b);
// By value, whatever the word counts; unlike >= and <= they leave both operands as they are.
bool operator==(const BigInt& a, const BigInt& b) noexcept;
std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) noexcept;

// Products never extend their operands.
BigInt operator*(const BigInt& a, const BigInt& b);
BigInt operator*(const BigInt& a, std::int64_t s);
// By a built-in integer of any width: the value and word count of a * BigInt(k), which depend
// only on the bits of |k|.
template <std::integral T>
BigInt operator*(const BigInt& a, T k) {
  if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)) {
    return a * static_cast<std::int64_t>(k);
  } else {
    return k <= static_cast<T>(std::numeric_limits<std::int64_t>::max())
               ? a * static_cast<std::int64_t>(k)
               : a * BigInt(k);
  }
}
// The 64-bit factor would take a floating-point one by truncation.
template <std::floating_point F>
BigInt operator*(const BigInt& a, F k) = delete;

template <std::integral T>
BigInt& BigInt::operator*=(T k) {
  *this = *this * k;
  return *this;
}

// The quotient and the remainder of Div, truncated toward zero, with the remainder taking the
// dividend's sign so that a == (a / b) * b + a % b for every sign. For a positive divisor this is
// Div's remainder; for a negative one, Div's negated. Both keep Div's word counts, and a zero
// divisor raises EDivByZero "BigInt::Div" before anything is written.
struct BigIntDivision {
  BigInt quotient;
  BigInt remainder;
};
BigIntDivision DivMod(const BigInt& a, const BigInt& b);
BigInt operator/(const BigInt& a, const BigInt& b);
BigInt operator%(const BigInt& a, const BigInt& b);

BigInt MulPow10(const BigInt& x, std::int32_t n);
BigInt Pow10(std::int32_t n);
BigInt Factorial(std::int32_t n);

std::string ToString(const BigInt& x);
// The text of ToString, through the stream's string output (so width and fill apply).
std::ostream& operator<<(std::ostream& os, const BigInt& x);

}  // namespace quilix

// Equal values hash alike whatever their word counts.
template <>
struct std::hash<quilix::BigInt> {
  std::size_t operator()(const quilix::BigInt& x) const noexcept;
};

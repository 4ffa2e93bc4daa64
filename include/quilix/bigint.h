// Signed arbitrary-precision integers in shared, copy-on-write blocks.
//
// Word counts are part of a value's observable state: sizes only grow, two-operand operations
// first extend the shorter operand with sign words, and every operation sizes its result by a
// fixed rule. Extending an operand never changes its value, so operands are taken by const
// reference and the block pointer is mutable.
#pragma once

#include <cstdint>
#include <string>

#include <quilix/detail/container.h>
#include <quilix/detail/smart_pointer.h>

namespace quilix {

class BigInt {
 public:
  // One word. Its value is 0, though callers must not rely on that.
  BigInt();
  BigInt(std::int32_t value);  // NOLINT(google-explicit-constructor): a number literal is a value
  // The integer part of x, truncated toward zero, digit by digit in decimal.
  explicit BigInt(double x);
  BigInt(const BigInt&) = default;
  BigInt& operator=(const BigInt&) = default;
  ~BigInt() = default;

  // Keeps the word count: word 0 = value, every higher word its sign word.
  BigInt& operator=(std::int32_t value);
  BigInt& operator=(double x);

  // A value holding exactly these words (count >= 1).
  static BigInt FromWords(const std::uint32_t* words, std::uint32_t count);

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
  BigInt& operator*=(std::int64_t s);
  BigInt& operator*=(std::int32_t k);
  BigInt& operator/=(const BigInt& divisor);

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

  mutable SmartPointer<BigIntContainer> block_;
};

BigInt operator+(const BigInt& a, const BigInt& b);
BigInt operator-(const BigInt& a, const BigInt& b);
BigInt operator-(const BigInt& a);
BigInt Abs(const BigInt& a);
BigInt operator<<(const BigInt& a, std::uint32_t k);
BigInt operator>>(const BigInt& a, std::uint32_t k);
bool operator>=(const BigInt& a, const BigInt& b);
bool operator<=(const BigInt& a, const BigInt& b);

// Products never extend their operands.
BigInt operator*(const BigInt& a, const BigInt& b);
BigInt operator*(const BigInt& a, std::int64_t s);
BigInt operator*(const BigInt& a, std::int32_t k);

BigInt MulPow10(const BigInt& x, std::int32_t n);
BigInt Pow10(std::int32_t n);
BigInt Factorial(std::int32_t n);

std::string ToString(const BigInt& x);

}  // namespace quilix

/// \file
/// Signed arbitrary-precision integers in shared, copy-on-write blocks.
///
/// Word counts are part of a value's observable state: sizes only grow, the arithmetic's
/// two-operand operations first extend the shorter operand with sign words (==, <=> and the
/// comparisons they give do not), and every operation sizes its result by a fixed rule, given
/// with each operation below. Extending an operand never changes its value, so operands are
/// taken by const reference and the block pointer is mutable.
///
/// Every operation that makes or grows a block can raise EOutOfMemory; the long ones raise
/// ECancelled when the thread's cancellation token is cancelled (<quilix/configuration.h>).
///
/// Threads: a value and every copy sharing its block belong to one thread at a time, for
/// reading too. Reference counts are plain counters, and an operation may widen a const operand
/// in place (the extension is part of the observable result, so it cannot go to a private copy).
/// To use one number on several threads at once, give each thread a value of its own before the
/// threads start: a copy on which MakeUnique() has been called. The same holds for FixedPoint.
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

#include <quilix/detail/container.h>
#include <quilix/detail/smart_pointer.h>
#include <quilix/export.h>

namespace quilix {

namespace detail {
class BigIntAccess;

/// True for the 128-bit integers of GCC and Clang, which the standard library counts as integral
/// only with GNU extensions on.
template <class T>
inline constexpr bool kInt128 = false;
#ifdef __SIZEOF_INT128__
/// The signed 128-bit integer, named without a warning under -pedantic.
__extension__ typedef __int128 Int128;
/// The unsigned 128-bit integer.
__extension__ typedef unsigned __int128 Uint128;
template <>
inline constexpr bool kInt128<Int128> = true;
template <>
inline constexpr bool kInt128<Uint128> = true;
#endif

/// The built-in integer types: std::integral, and the 128-bit integers of GCC and Clang also
/// where the standard library leaves them out of it (-std=c++20 rather than gnu++20).
template <class T>
concept Integer = std::integral<T> || kInt128<std::remove_cv_t<T>>;

/// True for the signed ones of Integer, 128-bit included.
template <Integer T>
inline constexpr bool kSignedInteger = static_cast<T>(-1) < static_cast<T>(0);

}  // namespace detail

/// A signed integer of any size: a shared block of n 32-bit two's-complement words (n >= 1),
/// least significant first. Copies share the block; an operation that changes a value in place
/// first gives it a block of its own, so a change never shows in a copy.
class QUILIX_API BigInt {
 public:
  /// One word. Its value is 0, though callers must not rely on that.
  BigInt();
  /// The exact value of any built-in integer, 128-bit ones included, in the fewest words that
  /// hold it in two's complement: one for every 32-bit signed value, two up to 64 bits, three
  /// for the unsigned 64-bit values from 2^63. Floating-point values take the explicit
  /// constructor below, never this one.
  template <detail::Integer T>
  BigInt(T value)  // NOLINT(google-explicit-constructor): a number literal is a value
      : block_(BlockOf(value)) {}
  /// The integer part of `x`, truncated toward zero, as the reference procedure forms it: one
  /// decimal digit at a time from the lowest, each the remainder of the running value by ten,
  /// which is then multiplied by the extended-precision value nearest 0.1 and rounded to
  /// double. This is exact below 2^53 in magnitude; above, the low digits are those of the
  /// steps, not of the double (1e300 gives 10000000000000008082..., the double's exact value
  /// being 1000000000000000052504...), and ExactIntegerPart() gives the exact value. At least
  /// one word, and as many as the digits' sum needs. Raises EConvertError "BigInt::BigInt" for
  /// an infinity or a NaN.
  explicit BigInt(double x);
  /// A copy that shares `other`'s block.
  BigInt(const BigInt& other) = default;
  /// Takes over `other`'s block without a change of its count. `other` is left without a block:
  /// it may only be assigned to or destroyed.
  BigInt(BigInt&& other) noexcept = default;
  /// Shares `other`'s block, releasing this value's own.
  BigInt& operator=(const BigInt& other) = default;
  /// Releases this value's block and takes over `other`'s without a change of its count;
  /// `other` is left without a block, as by the move constructor.
  BigInt& operator=(BigInt&& other) noexcept = default;
  /// Releases the block, freeing it with its last holder.
  ~BigInt() = default;

  /// Assigns the exact value of any built-in integer. Keeps the word count, growing it only to
  /// the fewest words that hold `value`: the low words hold `value`, every higher word its sign
  /// word. A 32-bit signed value never grows the target.
  template <detail::Integer T>
  BigInt& operator=(T value) {
    if constexpr (sizeof(T) > sizeof(std::uint64_t)) {
      const WideWords<T> w(value);
      AssignWords(w.words, w.kCount);
    } else if constexpr (std::is_signed_v<T>) {
      AssignSigned(value);
    } else {
      AssignUnsigned(value);
    }
    return *this;
  }
  /// The integer part of `x` as the constructor from a double forms it, in at least the
  /// value's word count. Raises EConvertError "BigInt::operator =" for an infinity or a NaN,
  /// and then leaves the value as it was.
  BigInt& operator=(double x);

  /// The exact integer part of `x`, truncated toward zero (1e300 gives the 301 digits of the
  /// double's own value), in the fewest words that hold it. Raises EConvertError
  /// "BigInt::ExactIntegerPart" for an infinity or a NaN.
  static BigInt ExactIntegerPart(double x);

  /// A value holding exactly the `count` words at `words`, least significant first, in two's
  /// complement. Raises EConvertError "BigInt::FromWords" for a count of zero or null `words`.
  static BigInt FromWords(const std::uint32_t* words, std::uint32_t count);

  /// The value of a decimal text: an optional "+" or "-" and one or more decimal digits,
  /// nothing else (no blanks, no separators), in the fewest words that hold it. Raises
  /// EConvertError "BigInt::Parse: '<text>' is not a valid integer value" for any other text,
  /// the empty one included, with its control characters shown as \\xNN and backslashes
  /// doubled.
  static BigInt Parse(std::string_view text);

  /// The value as a 64-bit integer. Raises EConvertError "BigInt::ToInt64" outside the range
  /// of std::int64_t.
  std::int64_t ToInt64() const;
  /// The nearest double, ties to even, so exact below 2^53 in magnitude. Raises EConvertError
  /// "BigInt::ToDouble" when that is beyond the largest finite double.
  double ToDouble() const;
  /// A hash of the value: equal values hash alike whatever their word counts.
  std::size_t Hash() const noexcept;

  /// The word count n of the value's block.
  std::uint32_t Size() const noexcept { return block_->size; }
  /// The n words of the value, least significant first; valid until the value changes.
  const std::uint32_t* Words() const noexcept { return block_->words(); }
  /// True for a value below zero: the top bit of the top word.
  bool IsNegative() const noexcept { return block_->IsNegative(); }
  /// True for zero, in any word count.
  bool IsZero() const noexcept;
  /// True for one, in any word count.
  bool IsOne() const noexcept;
  /// The number of values that share the block.
  std::uint32_t RefCount() const noexcept { return block_->refCount; }

  /// Gives the value a block of its own when it shares one.
  void MakeUnique() const;
  /// Extends the shorter of `a` and `b` with sign words to the other's count; the values stay.
  static void MatchSizes(const BigInt& a, const BigInt& b);

  /// Adds `b` in place. Both operands are first extended to the longer count n; the sum has n
  /// words, or n + 1 when it needs them.
  BigInt& operator+=(const BigInt& b);
  /// Subtracts `b` in place, with the word counts of operator+=().
  BigInt& operator-=(const BigInt& b);
  /// Multiplies by 2^k in place, growing to the words the result needs.
  BigInt& operator<<=(std::uint32_t k);
  /// Assigns the product with `y`, sized as operator*(const BigInt&, const BigInt&).
  BigInt& operator*=(const BigInt& y);
  /// Assigns the product with the built-in integer `k`, with the value and word count of
  /// *this * BigInt(k).
  template <detail::Integer T>
  BigInt& operator*=(T k);
  /// Assigns the quotient of Div(). Raises EDivByZero "BigInt::Div" for a zero divisor and then
  /// leaves the value as it was.
  BigInt& operator/=(const BigInt& divisor);
  /// Assigns *this % `divisor`, with its word count. Raises EDivByZero "BigInt::Div" for a zero
  /// divisor and then leaves the value as it was.
  BigInt& operator%=(const BigInt& divisor);

  /// Returns the quotient, truncated toward zero, and stores the remainder in `remainder`. A
  /// nonzero remainder takes the sign of the exact fraction: negative exactly when the operands'
  /// signs differ (7 / -2 gives -3 and remainder -1). The quotient has the fewest words that
  /// hold it with a clear sign bit (the dividend's count when the divisor is 1 or -1); the
  /// remainder has at least the dividend's word count. The operands keep their blocks and word
  /// counts. Raises EDivByZero "BigInt::Div" for a zero divisor before writing anything.
  static BigInt Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder);
  /// The quotient of a division known to leave no remainder, with the value and word count that
  /// Div() gives it; cheaper in the fast engine. A dividend that is not a multiple of the
  /// divisor is outside its contract.
  static BigInt DivExact(const BigInt& dividend, const BigInt& divisor);
  /// Returns the GCD of |a| and |b| (0 when `a` is 0), in at least the longer operand's word
  /// count; stores the LCM in `*lcm` when `lcm` is not null. Raises EDivByZero "BigInt::NodNok"
  /// when `b` is zero.
  static BigInt NodNok(const BigInt& a, const BigInt& b, BigInt* lcm);

 private:
  // The library's own operations reach the block through detail::BigIntAccess.
  friend class detail::BigIntAccess;
  explicit BigInt(BigIntContainer* fresh) : block_(fresh) {}

  // The two's-complement words of an integer wider than 64 bits, with one word more than the
  // type has, so that the top word is the sign word.
  template <detail::Integer T>
  struct WideWords {
    static constexpr std::uint32_t kCount = sizeof(T) / sizeof(std::uint32_t) + 1;
    explicit WideWords(T value) {
      for (std::uint32_t i = 0; i + 1 < kCount; ++i) {
        words[i] = static_cast<std::uint32_t>(value >> (32 * i));
      }
      if constexpr (detail::kSignedInteger<T>) {
        words[kCount - 1] = value < 0 ? ~0u : 0u;
      } else {
        words[kCount - 1] = 0;
      }
    }
    std::uint32_t words[kCount];
  };

  template <detail::Integer T>
  static BigIntContainer* BlockOf(T value) {
    if constexpr (sizeof(T) > sizeof(std::uint64_t)) {
      const WideWords<T> w(value);
      return FewestWordsBlock(w.words, w.kCount);
    } else if constexpr (std::is_signed_v<T>) {
      return SignedBlock(value);
    } else {
      return UnsignedBlock(value);
    }
  }
  static BigIntContainer* SignedBlock(std::int64_t value);
  static BigIntContainer* UnsignedBlock(std::uint64_t value);
  // A block of the fewest words that hold the value of the `count` words at `words`.
  static BigIntContainer* FewestWordsBlock(const std::uint32_t* words, std::uint32_t count);
  void AssignSigned(std::int64_t value);
  void AssignUnsigned(std::uint64_t value);
  // Assigns the value of the `count` words at `words`, growing only to its fewest words.
  void AssignWords(const std::uint32_t* words, std::uint32_t count);

  mutable SmartPointer<BigIntContainer> block_;
};

/// Returns a + b. Both operands are first extended to the longer count n; the sum has n words,
/// or n + 1 when it needs them.
QUILIX_API BigInt operator+(const BigInt& a, const BigInt& b);
/// Returns a - b, with the word counts of operator+().
QUILIX_API BigInt operator-(const BigInt& a, const BigInt& b);
/// Returns a itself: a copy sharing a's block.
QUILIX_API BigInt operator+(const BigInt& a);
/// Returns -a in a fresh block of a's word count, or one more word for the most negative
/// value of that count, as in Abs() (-2^31 in one word gives 2^31 in two).
QUILIX_API BigInt operator-(const BigInt& a);
/// Returns |a| in a fresh block of a's word count, or one more word for the most negative
/// value of that count (-2^31 in one word gives 2^31 in two).
QUILIX_API BigInt Abs(const BigInt& a);
/// Returns a * 2^k, in a's word count or the more words it needs.
QUILIX_API BigInt operator<<(const BigInt& a, std::uint32_t k);
/// Returns a / 2^k rounded toward minus infinity, in a's word count.
QUILIX_API BigInt operator>>(const BigInt& a, std::uint32_t k);
/// True when a >= b; extends the shorter operand to the other's word count.
QUILIX_API bool operator>=(const BigInt& a, const BigInt& b);
/// True when a <= b; extends the shorter operand to the other's word count.
QUILIX_API bool operator<=(const BigInt& a, const BigInt& b);
/// True when a and b have the same value, whatever their word counts; unlike >= and <= it
/// leaves both operands as they are.
QUILIX_API bool operator==(const BigInt& a, const BigInt& b) noexcept;
/// The order of the values of a and b, whatever their word counts; the < and > it gives, unlike
/// >= and <=, leave both operands as they are.
QUILIX_API std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) noexcept;

/// Returns a * b, leaving both operands as they were (products never extend their operands).
/// The product has one word when b is zero, and otherwise at least a's word count: b's word
/// count plays no part, only its bits.
QUILIX_API BigInt operator*(const BigInt& a, const BigInt& b);
/// Returns a * s, sized as the product with s held as a BigInt.
QUILIX_API BigInt operator*(const BigInt& a, std::int64_t s);
/// Returns a * k for a built-in integer k of any width, with the value and word count of
/// a * BigInt(k), which depend only on the bits of |k|.
template <detail::Integer T>
BigInt operator*(const BigInt& a, T k) {
  if constexpr (sizeof(T) > sizeof(std::int64_t)) {
    return a * BigInt(k);
  } else if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)) {
    return a * static_cast<std::int64_t>(k);
  } else {
    return k <= static_cast<T>(std::numeric_limits<std::int64_t>::max())
               ? a * static_cast<std::int64_t>(k)
               : a * BigInt(k);
  }
}
/// No product by a floating-point value: the 64-bit factor would take it by truncation.
template <std::floating_point F>
BigInt operator*(const BigInt& a, F k) = delete;

template <detail::Integer T>
BigInt& BigInt::operator*=(T k) {
  *this = *this * k;
  return *this;
}

/// The quotient and the remainder of DivMod().
struct BigIntDivision {
  /// The quotient, truncated toward zero.
  BigInt quotient;
  /// The remainder, zero or with the dividend's sign.
  BigInt remainder;
};
/// Returns the quotient of a / b truncated toward zero and the remainder with the dividend's
/// sign, so that a == (a / b) * b + a % b for every sign: for a positive divisor Div()'s
/// remainder, for a negative one Div()'s negated. Both keep Div()'s word counts. Raises
/// EDivByZero "BigInt::Div" for a zero divisor.
QUILIX_API BigIntDivision DivMod(const BigInt& a, const BigInt& b);
/// Returns the quotient of DivMod(). Raises EDivByZero "BigInt::Div" for a zero divisor.
QUILIX_API BigInt operator/(const BigInt& a, const BigInt& b);
/// Returns the remainder of DivMod(), with the dividend's sign. Raises EDivByZero
/// "BigInt::Div" for a zero divisor.
QUILIX_API BigInt operator%(const BigInt& a, const BigInt& b);

/// Returns x * 10^n; for n <= 0 the result shares x's block.
QUILIX_API BigInt MulPow10(const BigInt& x, std::int32_t n);
/// Returns 10^n, or 1 for n <= 0, in the words it needs (10^9 fits one, 10^10 takes two).
QUILIX_API BigInt Pow10(std::int32_t n);
/// Returns n!, or 1 for n <= 1 (20! takes two words, 25! three).
QUILIX_API BigInt Factorial(std::int32_t n);

/// The decimal text of x: "-" for a negative value, then the digits, without leading zeros or
/// separators; "0" for zero. Redundant sign words print nothing.
QUILIX_API std::string ToString(const BigInt& x);
/// Writes x as the stream's flags ask for a built-in integer: in decimal (the text of
/// ToString(const BigInt&)), or with std::hex or std::oct the magnitude's digits after a "-" for
/// a negative value (-255 gives "-ff", not two's complement); std::showpos puts "+" before a
/// value that is not negative, in every base; std::showbase puts "0x" or "0" before a nonzero
/// value's digits, and std::uppercase makes them "0X" and A to F. Width and fill apply as to a
/// string, the fill going between the sign and base and the digits with std::internal. Returns
/// `os`.
QUILIX_API std::ostream& operator<<(std::ostream& os, const BigInt& x);

}  // namespace quilix

namespace std {

/// Hashes a BigInt by value, so that equal values hash alike whatever their word counts.
template <>
struct hash<quilix::BigInt> {
  /// Returns x.Hash().
  size_t operator()(const quilix::BigInt& x) const noexcept { return x.Hash(); }
};

}  // namespace std

// Bounds on the binary logarithm of integers too long to build, for deciding word counts from
// closed forms. Internal.
//
// Every bound is a closed interval that holds log2 of a positive number, mostly an integer; each
// operation widens
// its result by more than the rounding error of the arithmetic that made it, so the true value
// never leaves the interval, on any floating-point format. A question the interval cannot answer
// comes back empty, and the caller decides it from the integer itself. log2 of an integer is a
// whole number only for a power of two, which the bounds hold exactly.
#pragma once

#include <cstdint>
#include <optional>

#include <quilix/bigint.h>

namespace quilix::detail {

class Log2Bound {
 public:
  // log2 of 1.
  Log2Bound() = default;
  // log2 |v|, v nonzero.
  static Log2Bound Of(const BigInt& v);
  // log2 v, v at least 1.
  static Log2Bound Of(std::uint64_t v);
  // The interval [lo, hi] itself, for a logarithm bounded elsewhere.
  static Log2Bound Between(long double lo, long double hi) { return {lo, hi, false}; }

  // log2 of the product of the two integers.
  Log2Bound operator+(const Log2Bound& other) const;
  Log2Bound& operator+=(const Log2Bound& other) { return *this = *this + other; }
  // log2 of the quotient of the two, for a quotient known to be a whole number.
  Log2Bound operator-(const Log2Bound& other) const;
  // log2 of the k-th power.
  Log2Bound Times(std::uint64_t k) const;

  long double lo() const noexcept { return lo_; }
  long double hi() const noexcept { return hi_; }

  // The bit count floor(log2) + 1, when the bound decides it.
  std::optional<std::uint64_t> Bits() const;
  // The fewest words floor(bits / 32) + 1 holding the integer with a clear top bit.
  std::optional<std::uint64_t> Words() const;

 private:
  Log2Bound(long double lo, long double hi, bool exact) : lo_(lo), hi_(hi), exact_(exact) {}
  static Log2Bound Widened(long double lo, long double hi);
  friend class Log2Sum;

  long double lo_ = 0;
  long double hi_ = 0;
  // Both ends are the same whole number: the integer is that power of two.
  bool exact_ = true;
};

// The logarithm of a long product, summed with compensation so that the rounding error stays at a
// few units in the last place of the total instead of growing with the count of factors.
class Log2Sum {
 public:
  void Add(const Log2Bound& b);
  Log2Bound Total() const;

 private:
  struct Compensated {
    long double sum = 0;
    long double carry = 0;
    void Add(long double v);
  };
  Compensated lo_;
  Compensated hi_;
  long double magnitudes_ = 0;
  std::uint64_t count_ = 0;
  bool exact_ = true;
};

}  // namespace quilix::detail

// Exact partial sums of the series in lowest terms, by binary splitting. Internal.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <quilix/fixed_point.h>
#include "series/algorithms.h"

namespace quilix::detail {

// The first `passes` passes of f's series at a / b (b > 0), as the binary splitting leaves them:
// not reduced, with a positive denominator. The splitting reports its passes out of `total`,
// unless that is 0.
FixedPoint ExactTaylorSum(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t passes,
                          std::uint64_t total);
FixedPoint ExactArcTanSum(const BigInt& a, const BigInt& b, std::uint64_t passes,
                          std::uint64_t total);

// The walk's result for a zero argument 0 / d of the sine (f kSine) or the arctangent: no term
// adds anything and none reduces, so the sum is a zero numerator over the product of the terms'
// denominators, d^m m! for the sine's term of degree m and d^q q for the arctangent's of
// degree q. Each product of the walk has the fewest words of its value, which only grows; the
// zero numerator keeps the words of the terms' zero numerators: one for the sine, whose power
// is 0 as the product by a zero right operand, and the argument's own count for the
// arctangent, whose power starts as the argument.
FixedPoint ZeroArgumentSum(bool sine, const FixedPoint& x, std::uint64_t passes);

// The exact sums one evaluation asks for, each split once (the route comes back for the sum
// before its restart, and for the one it ends on): the first splitting reports its passes out
// of `total`, the later ones nothing.
class PartialSums {
 public:
  using Splitting = std::function<FixedPoint(std::uint64_t passes, std::uint64_t total)>;
  PartialSums(Splitting exact, std::uint64_t total) : exact_(std::move(exact)), total_(total) {}

  // As the splitting leaves it.
  const FixedPoint& Exact(std::uint64_t passes);
  // In lowest terms, each part in the fewest words that hold its magnitude.
  const FixedPoint& Lowest(std::uint64_t passes);

 private:
  // A type of the library's own, so that no container of its exported types is instantiated
  // in it.
  struct Entry {
    std::uint64_t passes;
    FixedPoint sum;
  };
  static const FixedPoint* Find(const std::vector<Entry>& entries, std::uint64_t passes);

  Splitting exact_;
  std::uint64_t total_;
  std::vector<Entry> exact_sums_;
  std::vector<Entry> lowest_sums_;
};

// v in the fewest words that hold its magnitude with a clear top bit, as a division by a
// divisor above one leaves its quotient.
BigInt InMagnitudeWords(const BigInt& v);
// n / d in lowest terms, as Simplify leaves a fraction it divides by a GCD above one.
FixedPoint InLowestTerms(const BigInt& n, const BigInt& d);

}  // namespace quilix::detail

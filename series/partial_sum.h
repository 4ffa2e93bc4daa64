// Exact partial sums of the series, by binary splitting, and in lowest terms. Internal.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <quilix/fixed_point.h>
#include "series/algorithms.h"
#include "series/known_gcd.h"

namespace quilix::detail {

// The first `passes` passes of f's series at a / b (b > 0), as the binary splitting leaves them:
// not reduced, with a positive denominator. The splitting reports its passes out of `total`,
// unless that is 0.
FixedPoint ExactTaylorSum(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t passes,
                          std::uint64_t total);
FixedPoint ExactArcTanSum(const BigInt& a, const BigInt& b, std::uint64_t passes,
                          std::uint64_t total);

// The same sums for a / b in lowest terms, brought to lowest terms over the known primes of the
// splitting's denominator (series/sum_denominators.h), each part in the fewest words that hold
// its magnitude with a clear top bit: what InLowestTerms makes of the exact sum, without its
// GCD. The factors of the denominator go to `factors` unless that is null; the sums of no pass
// and the zero sums leave it alone.
//
// With `fewer`, passes >= 2, the sum of passes - 1 passes comes too, from the same splitting: the
// first passes - 1 terms are split and joined with the last, so that the two cost little more
// than one.
struct FewerSum {
  FixedPoint sum = FixedPoint(0);
  Factored factors;
};
FixedPoint LowestTaylorSum(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t passes,
                           std::uint64_t total, Factored* factors = nullptr,
                           FewerSum* fewer = nullptr);
FixedPoint LowestArcTanSum(const BigInt& a, const BigInt& b, std::uint64_t passes,
                           std::uint64_t total, Factored* factors = nullptr,
                           FewerSum* fewer = nullptr);

// The walk's result for a zero argument 0 / d of the sine (f kSine) or the arctangent: no term
// adds anything and none reduces, so the sum is a zero numerator over the product of the terms'
// denominators, d^m m! for the sine's term of degree m and d^q q for the arctangent's of
// degree q. Each product of the walk has the fewest words of its value, which only grows; the
// zero numerator keeps the words of the terms' zero numerators: one for the sine, whose power
// is 0 as the product by a zero right operand, and the argument's own count for the
// arctangent, whose power starts as the argument.
FixedPoint ZeroArgumentSum(bool sine, const FixedPoint& x, std::uint64_t passes);

// The sums in lowest terms that one evaluation asks for, each split once (the route comes back
// for the sum before its restart, and for the one it ends on), with their denominators'
// factors: the first splitting reports its passes out of `total`, the later ones nothing.
class PartialSums {
 public:
  using Splitting = std::function<FixedPoint(std::uint64_t passes, std::uint64_t total,
                                             Factored* factors, FewerSum* fewer)>;
  // The sums of a series of `passes` passes, which reports its progress out of those.
  PartialSums(Splitting lowest, std::uint64_t passes)
      : lowest_(std::move(lowest)), passes_(passes), total_(passes) {}

  // The sum before the last pass comes with the last one's: a route that asks for it goes on
  // to ask for the whole sum.

  const FixedPoint& Lowest(std::uint64_t passes);
  // The factors of Lowest(passes)'s denominator, once it was made; they are handed over.
  std::optional<Factored> TakeFactors(std::uint64_t passes);

 private:
  // A type of the library's own, so that no container of its exported types is instantiated
  // in it.
  struct Entry {
    std::uint64_t passes;
    FixedPoint sum;
    Factored factors;
  };
  Entry* Find(std::uint64_t passes);

  Splitting lowest_;
  std::uint64_t passes_;
  std::uint64_t total_;
  std::vector<Entry> sums_;
};

// v in the fewest words that hold its magnitude with a clear top bit, as a division by a
// divisor above one leaves its quotient.
BigInt InMagnitudeWords(const BigInt& v);
// n / d in lowest terms, as Simplify leaves a fraction it divides by a GCD above one.
FixedPoint InLowestTerms(const BigInt& n, const BigInt& d);

}  // namespace quilix::detail

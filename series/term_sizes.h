// The sizes of the terms of a walk, pass by pass, for the size walk (series/size_walk.h):
// the logarithms of their parts, their word counts and their values, from the closed forms of
// series/term_model.h and the operators' size rules. Internal.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "series/algorithms.h"
#include "series/log2_bound.h"
#include "series/lowest_denominator.h"
#include "series/real_interval.h"
#include "series/size_walk.h"
#include "series/term_model.h"

namespace quilix::detail {

// How a pass's term denominator follows from its closed form.
struct DenominatorRecipe {
  std::uint64_t c_exponent = 0;
  bool shared_removed = false;
};

// Sine and cosine. Pass i builds, with m = 2i + offset and the power c^e a^m / (c^e b^m):
//   s * p, reduced when 4 W(c^e |a|^m) exceeds the threshold, by c^e;
//   t = (s * p) / m!: numerator |c^e' a^m| in its W words, denominator c^e' b^m m! in its W
//   words, reduced when 4 W(c^e' |a|^m) exceeds the threshold, by c^e' gcd(a^m, m!).
// gcd(a^m, m!) is the product of p^v_p(m!) over the primes p of a, since m v_p(a) >= m > v_p(m!).
class TaylorTermSizes {
 public:
  TaylorTermSizes(Taylor f, const SplitArgument& x, PowerSequence& powers, std::uint64_t passes);

  // Bounds the sums from the exact sum after the last pass; before Next().
  void Anchor(const FixedPoint& last_sum);
  std::optional<PassSizes> Next();
  std::optional<Log2Bound> LowestDenominator() const { return denominators_->Log2(); }
  // The product of the terms' denominators as the walk stores them, over passes (from, to] of
  // those Next() has gone through: c^e' b^m m! each, divided by gcd(a^m, m!) where the term
  // reduced by a GCD above one.
  BigInt Denominators(std::uint64_t from, std::uint64_t to) const;

 private:
  Taylor f_;
  const SplitArgument& x_;
  PowerSequence& powers_;
  std::uint32_t threshold_;
  std::vector<std::uint64_t> a_primes_;
  std::unique_ptr<LowestDenominators> denominators_;
  Log2Sum log2_factorial_;
  RealInterval start_;
  std::vector<RealInterval> terms_;
  std::optional<SumBounds> sums_;
  std::uint64_t pass_ = 0;
  // Per pass from 1: the power of c in the term's denominator, and whether it was divided by
  // gcd(a^m, m!).
  std::vector<DenominatorRecipe> recipes_;
};

// The arctangent. Pass r builds, with q = 2r - 1 and the power c^e a^q / (c^e b^q) in its
// counts, t = p / q: numerator |p's numerator| in its AbsSize count, denominator c^e b^q q in
// max(p's count, W), reduced when 4 AbsSize exceeds the threshold, by c^e gcd(a^q, q).
class ArcTanTermSizes {
 public:
  ArcTanTermSizes(const SplitArgument& x, PowerSequence& powers, std::uint64_t passes);

  // Bounds the sums from the exact sum after the last pass; before Next().
  void Anchor(const FixedPoint& last_sum);
  std::optional<PassSizes> Next();
  std::optional<Log2Bound> LowestDenominator() const { return denominators_->Log2(); }
  // The product of the terms' denominators over passes (from, to]: c^e b^q q each, divided by
  // gcd(a^q, q) where the term reduced by a GCD above one.
  BigInt Denominators(std::uint64_t from, std::uint64_t to) const;

 private:
  const SplitArgument& x_;
  PowerSequence& powers_;
  std::uint32_t threshold_;
  std::vector<std::uint64_t> a_primes_;
  std::unique_ptr<LowestDenominators> denominators_;
  std::vector<RealInterval> terms_;
  std::optional<SumBounds> sums_;
  std::uint64_t pass_ = 0;
  std::vector<DenominatorRecipe> recipes_;
};

}  // namespace quilix::detail

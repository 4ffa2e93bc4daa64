// Long series from their exact partial sums: the fast engine's result of N passes without
// walking them, where the argument below shows it is the result of walking them. Internal.
//
// A pass turns the sum S into S + t or S - t by the operators: from S = N / D and t = Tn / Td,
//   p = N * Td, q = Tn * D, d = D * Td, n = p +- q,
// then Simplify of n / d. The terms t (their values, forms and word counts) do not depend on the
// sum (series/term_model.h), so the walk's state before pass r is its sum alone, and that sum's
// value is the exact partial sum V(r - 1). Its form is V(r - 1)'s lowest terms A / B times some
// whole c >= 1, with word counts that depend on all the passes before.
//
// Domination. Compare the walk's state H before pass r with the least state M of that value:
// N = A, D = B, each in the fewest words holding its magnitude (the form a division by a GCD
// above one leaves). Every size the pass reads is at least as large under H:
// - p's words are max(AbsSize(N), fewest words of |N| Td): AbsSize(c A) in H's count is at
//   least the fewest words of |c A|, which are at least those of |A|, and |c A| Td >= |A| Td;
// - q's words are max(AbsSize(Tn), fewest words of |Tn| D), and c B >= B;
// - n = p +- q has max(words of p, words of q) words or, when n needs more, the fewest words
//   holding n in two's complement; under H, n is c times M's n, of the same sign, and the
//   fewest words of a value never fall as its magnitude grows with its sign kept.
// So if M's Simplify acts (a nonzero n past the threshold), H's acts too. H's denominator is
// c times M's and its numerator c times M's, so its GCD is c times M's GCD g. When g > 1 both
// divide by a GCD above one and so leave the same lowest terms in the same fewest words: after
// pass r the walk holds exactly M's result, whatever came before.
//
// The last pass, cheaply. Let V(N) = A' / B' in lowest terms. M's n and d at pass N are g times
// A' and B'. If g > 1 and |A'| >= 2^(32 K - 1), K = threshold / 4, then |n| >= 2^(32 K) and n
// needs more than K words: M reduces by g > 1, and the walk's result is V(N) in lowest terms.
// A prime p proves g > 1 when it divides both M's B and the term's denominator Td, since n and
// d are then both multiples of p; the series find one in closed form, from the p-adic valuations
// of their terms: when the term of pass N - 1 has a lower valuation than every term before it,
// V(N - 1) has that valuation too, so p divides B when that valuation is negative. That costs
// one exact sum, which the result needs anyway.
//
// So the route looks for the last pass r <= N at which M reduces by a GCD above one. It builds
// M from V(r - 1) in lowest terms and builds pass r's unreduced sum on it with the operators'
// steps, which tells whether Simplify acts; it divides by g = d / B(r), so it leaves V(r) in
// lowest terms in the fewest words exactly when that denominator differs from d. From there the
// walk's state is known, and the passes after r, if any, are walked. Where no such pass is found
// among the last few (large thresholds, where the sums stay unreduced for stretches of passes), the
// route walks the series in sizes alone (series/size_walk.h) to the last pass that reduces, builds
// the state after it from the exact sum and the counts the size walk found, and the result from
// there: since no pass after it reduces, each multiplies the denominator by its term's, and the sum
// after the last pass is the exact sum times that product over the product, in the counts the
// size walk found. Where the sizes cannot be settled either, the whole series is walked.
#pragma once

#include <cstdint>
#include <optional>

#include <quilix/fixed_point.h>
#include "bigint/bits.h"
#include "rational/reduction.h"
#include "series/known_gcd.h"
#include "series/size_walk.h"
#include "series/term_model.h"

namespace quilix::detail::fast {

// How the last direct evaluation on this thread reached its result, for the tests and the
// benchmarks.
enum class Route {
  kWalked,        // every pass, from the first
  kLastPass,      // the exact sum, with the cheap proof that the last pass reduces it
  kRestarted,     // the least state before `restart`, then the passes from there
  kSized,         // the size walk to its last reduction at `restart`, then the exact sum over
                  // the product of the later terms' denominators
  kZeroArgument,  // the zero argument's product of denominators
};
struct RouteTaken {
  Route route = Route::kWalked;
  std::uint64_t restart = 0;
};
RouteTaken LastRoute() noexcept;
void RecordRoute(RouteTaken taken) noexcept;

// The passes walked before the size walk takes over.
constexpr std::uint32_t kWalkedPrefix = 16;
// Where the last passes are tried before the route gives up and walks.
constexpr std::uint64_t kRestartTries = 4;
// No series in the window comes near this; past it the counts of the closed forms could
// overflow.
constexpr std::uint64_t kMostDirectPasses = std::uint64_t{1} << 28;

// Series is a course the route can take:
//   bool SharesPrime(pass)     whether a prime is known to divide both the denominator of the
//                              exact sum before pass `pass` and that pass's term's denominator;
//   bool Adds(pass)            whether pass `pass` (from 1) adds its term or subtracts it;
//   FixedPoint Term(pass)      that pass's term, as the walk builds it;
//   FixedPoint Lowest(passes)  the exact sum after `passes` passes, lowest terms, fewest words;
//   FixedPoint WalkFrom(done, sum)  the walk's result from the sum after `done` passes;
//   optional<SizedWalk> WalkSizes()  the size walk, when it settles, after the first
//                              PrefixPasses() passes walked to the sum Prefix();
//   BigInt TermDenominators(from, to)  the product of the terms' stored denominators over
//                              passes (from, to] that the size walk went through;
//   FixedPoint Walk()          the whole walk.
template <class Series>
FixedPoint TakeDirectRoute(Series& series, std::uint64_t passes) {
  if (series.SharesPrime(passes)) {
    FixedPoint sum = series.Lowest(passes);
    const std::uint64_t words = ReductionThreshold() / 4;
    if (!sum.numerator.IsZero() && BitLength(sum.numerator) >= 32 * words) {
      RecordRoute({Route::kLastPass, passes});
      return sum;
    }
  }
  FixedPoint before = series.Lowest(passes - 1);
  for (std::uint64_t r = passes; r >= 1 && passes - r < kRestartTries; --r) {
    const FixedPoint t = series.Term(r);
    // The pass as the operators make it, so that the unreduced sum tells whether it reaches the
    // threshold at all. Where the least state does not reach it, the passes before, which build
    // shorter sums, are left to the size walk.
    const FixedPoint unreduced = UnreducedSum(before, t, !series.Adds(r));
    if (!NeedsReduction(unreduced)) {
      break;
    }
    // Simplify divides by g = d / B(r), B(r) the lowest denominator of V(r): the exact sum in
    // lowest terms, fewest words, is what it leaves when g > 1, without its GCD of the pass's
    // long parts.
    const FixedPoint after = series.Lowest(r);
    if (!(after.denominator == unreduced.denominator)) {
      RecordRoute({Route::kRestarted, r});
      return r == passes ? after : series.WalkFrom(r, after);
    }
    if (r > 1) {
      before = series.Lowest(r - 2);
    }
  }
  if (const std::optional<SizedWalk> sized = series.WalkSizes()) {
    const ReducedState& last = sized->last;
    RecordRoute({Route::kSized, last.pass});
    FixedPoint state = series.Prefix();
    if (last.pass != series.PrefixPasses()) {
      const FixedPoint lowest = series.Lowest(last.pass);
      state = FixedPoint(InWords(lowest.numerator, last.numerator_words),
                         InWords(lowest.denominator, last.denominator_words));
    }
    if (last.pass == passes) {
      return state;
    }
    // No pass after the last reduction reduces: each multiplies the denominator by its term's
    // and keeps the value the exact sum's, so the result is V(N) d / d with d the product.
    const BigInt d = state.denominator * series.TermDenominators(last.pass, passes);
    const FixedPoint exact = series.Lowest(passes);
    const BigInt n = BigInt::DivExact(exact.numerator * d, exact.denominator);
    return FixedPoint(InWords(n, sized->numerator_words), InWords(d, sized->denominator_words));
  }
  RecordRoute({Route::kWalked, 0});
  return series.Walk();
}

// The arctangent's direct route, with the factors of its result's denominator when the result
// is the exact partial sum in lowest terms.
struct FactoredArcTan {
  FixedPoint value;
  std::optional<Factored> denominator;
};
FactoredArcTan ArcTanDirectFactored(const FixedPoint& x, std::uint32_t passes);

// Machin's combination of a5 = arctan(1/5) and a239 = arctan(1/239), each in lowest terms with
// its denominator factored over primes alone, as Machin() gives it (series/direct_pi.cpp).
FixedPoint MachinOverKnownPrimes(const FixedPoint& a5, const Factored& b5, const FixedPoint& a239,
                                 const Factored& b239);

}  // namespace quilix::detail::fast

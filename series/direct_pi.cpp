// Pi by the direct route: both arctangents by theirs, and Machin's difference reduced over the
// known primes of their denominators when both are exact partial sums in lowest terms.
//
// The difference d = c - a239 of c = 4 a5 = 4 A5 / B5 and a239 = A239 / B239 is built by the
// operator's own steps: n = 4 A5 B239 - A239 B5 over B5 B239, in the same words. Its Simplify
// acts on the same test and divides both parts by g = gcd(n, B5 B239), whose primes are those
// of B5 and B239. With gcd(A5, B5) = gcd(A239, B239) = 1, for an odd prime p with u = v_p(B5)
// and w = v_p(B239):
// - u > 0 = w: p divides A239 B5 but neither 4, A5 nor B239, so not n: v_p(g) = 0; likewise
//   for w > 0 = u;
// - u, w > 0, u != w: the two products have valuations w and u, and n the lesser: v_p(g) =
//   min(u, w), below u + w;
// - u = w: v_p(n) >= u, and v_p(g) lies between u and 2u.
// The prime 2 is bounded only by its exponent. So g follows from a reduction over known primes
// (series/known_gcd.h), and the quotients by g are those of Simplify.
#include <algorithm>

#include <quilix/configuration.h>
#include "engine/parallel.h"
#include "engine/progress.h"
#include "rational/reduction.h"
#include "series/algorithms.h"
#include "series/direct.h"
#include "series/known_gcd.h"
#include "series/partial_sum.h"

namespace quilix::detail::fast {
namespace {

// The primes of B5 B239 with the bounds above, for denominators without a cofactor.
KnownDenominator DifferenceDenominator(const Factored& b5, const Factored& b239) {
  KnownDenominator d;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < b5.primes.size() || j < b239.primes.size()) {
    const std::uint64_t p5 = i < b5.primes.size() ? b5.primes[i].p : UINT64_MAX;
    const std::uint64_t p239 = j < b239.primes.size() ? b239.primes[j].p : UINT64_MAX;
    const std::uint64_t p = std::min(p5, p239);
    const std::uint64_t u = p5 == p ? b5.primes[i++].e : 0;
    const std::uint64_t w = p239 == p ? b239.primes[j++].e : 0;
    KnownPrime k{p, u + w, 0, 0};
    if (p == 2) {
      k.most = u + w;
    } else if (u > 0 && w > 0) {
      k.least = std::min(u, w);
      k.most = u == w ? 2 * u : k.least;
    }
    d.primes.push_back(k);
  }
  return d;
}

}  // namespace

FixedPoint MachinOverKnownPrimes(const FixedPoint& a5, const Factored& b5, const FixedPoint& a239,
                                 const Factored& b239) {
  const FixedPoint c = MulPow2(a5, 2);
  BigInt d;
  BigInt q;
  BigInt p;
  // Products only read their operands, so they may share them across threads.
  ForEachInParallel(3, [&](std::size_t i) {
    if (i == 0) {
      d = c.denominator * a239.denominator;
    } else if (i == 1) {
      q = a239.numerator * c.denominator;
    } else {
      p = c.numerator * a239.denominator;
    }
  });
  FixedPoint difference(p - q, std::move(d));
  p = BigInt();
  q = BigInt();
  if (NeedsReduction(difference)) {
    // Both parts are divided by the same divisors side by side; by none when the GCD is one,
    // and then the division by one keeps their words, as Simplify's.
    const KnownDenominator known = DifferenceDenominator(b5, b239);
    BigInt denominator = std::move(difference.denominator);
    CommonFactorRemoved reduced =
        RemoveCommonFactor(std::move(difference.numerator), known, &denominator);
    const bool one = std::all_of(reduced.in_gcd.begin(), reduced.in_gcd.end(),
                                 [](std::uint64_t e) { return e == 0; });
    difference = FixedPoint(std::move(reduced.numerator), std::move(reduced.companion));
    if (one) {
      ReduceBy(difference, BigInt(1));
    } else {
      difference.numerator = InMagnitudeWords(difference.numerator);
      difference.denominator = InMagnitudeWords(difference.denominator);
    }
  }
  return MulPow2(difference, 2);
}

// Below this the two arctangents are too short to be worth a thread each.
constexpr std::uint32_t kParallelPasses = 1000;

FixedPoint PiDirect(std::uint32_t passes) {
  ProgressSpan progress(0, passes, 2);
  FactoredArcTan a239{FixedPoint(0), std::nullopt};
  FactoredArcTan a5{FixedPoint(0), std::nullopt};
  RouteTaken route;
  const auto arctan239 = [&] {
    a239 = ArcTanDirectFactored(FixedPoint(BigInt(1), BigInt(239)), passes);
  };
  const auto arctan5 = [&] {
    a5 = ArcTanDirectFactored(FixedPoint(BigInt(1), BigInt(5)), passes);
    route = LastRoute();
  };
  const std::uint32_t spare = SpareThreads();
  if (passes >= kParallelPasses && spare >= 2) {
    // Side by side each reports its own passes, and the other thread's count on top of this
    // one's. The arctangent of 1/239 has the longer terms, some three fifths of the work.
    InParallel(arctan239, arctan5, std::max<std::uint32_t>(1, spare * 3 / 5));
  } else {
    arctan239();
    progress.Advance(passes);
    arctan5();
  }
  // The arctangent of 1/5's, whichever thread finished last.
  RecordRoute(route);
  if (a5.denominator && a239.denominator && a5.denominator->cofactor.IsOne() &&
      a239.denominator->cofactor.IsOne()) {
    return MachinOverKnownPrimes(a5.value, *a5.denominator, a239.value, *a239.denominator);
  }
  return Machin(a5.value, a239.value);
}

}  // namespace quilix::detail::fast

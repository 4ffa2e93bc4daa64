/*
 * Strips gcd(N, D) from a numerator by rounds of remainders and exact divisions, then writes what
 * is left of D. RemoveCommonFactor first divides out the divisor known beforehand, then tests the
 * primes with undecided exponents together, one power of each per round, until no exponent is
 * open. ReducedDenominator expects the exponents it recorded in in_gcd together with the same
 * KnownDenominator, and ValueOf multiplies that result out.
 */
#include "series/known_gcd.h"

#include <algorithm>
#include <limits>

#include "engine/parallel.h"
#include "series/prime_products.h"

namespace quilix::detail {
namespace {

// The largest c <= most with p^c <= max(p, cap), and p^c.
std::uint64_t PowerBelow(std::uint64_t p, std::uint64_t cap, std::uint64_t most, std::uint64_t& c) {
  // most must be at least 1, since c starts there. Comparing with cap / p before multiplying keeps
  // the product within cap and free of overflow: p = 3, cap = 65536 stops at 3^10 = 59049 because
  // 59049 > 21845.
  std::uint64_t power = p;
  c = 1;
  while (c < most && power <= cap / p) {
    power *= p;
    ++c;
  }
  return power;
}

}  // namespace

namespace {

// Both quotients by g, the companion's on a thread of its own when there are threads to spare.
void DivideBoth(BigInt& n, BigInt* companion, const BigInt& g) {
  if (companion == nullptr) {
    n = BigInt::DivExact(n, g);
    return;
  }
  // The two tasks write different integers and only read g, so they may run together.
  InParallel([&] { *companion = BigInt::DivExact(*companion, g); },
             [&] { n = BigInt::DivExact(n, g); });
}

}  // namespace

CommonFactorRemoved RemoveCommonFactor(BigInt n, const KnownDenominator& d, BigInt* companion) {
  CommonFactorRemoved out;
  out.in_gcd.resize(d.primes.size());
  std::vector<PowerFactor> known;
  std::vector<std::size_t> open;
  // Powers of the open primes up to the largest of them: their product is then about as long
  // as the product of the primes themselves, whatever their count.
  std::uint64_t cap = std::uint64_t{1} << 16;
  for (std::size_t i = 0; i < d.primes.size(); ++i) {
    const KnownPrime& k = d.primes[i];
    out.in_gcd[i] = k.least;
    if (k.least > 0) {
      known.push_back({k.p, k.least});
    }
    if (k.most > k.least) {
      open.push_back(i);
      cap = std::max(cap, k.p);
    }
  }
  cap = std::min<std::uint64_t>(cap, std::numeric_limits<std::uint32_t>::max());
  out.numerator = std::move(n);
  BigInt* other = nullptr;
  if (companion != nullptr) {
    out.companion = std::move(*companion);
    other = &out.companion;
  }
  if (!known.empty() || (!d.cofactor.IsOne() && d.cofactor_in_gcd > 0)) {
    DivideBoth(out.numerator, other, ProductOfPowers(known, d.cofactor, d.cofactor_in_gcd));
  }
  while (!open.empty()) {
    std::vector<std::uint32_t> moduli;
    std::vector<std::uint64_t> taken;
    for (const std::size_t i : open) {
      const KnownPrime& k = d.primes[i];
      std::uint64_t c = 0;
      moduli.push_back(static_cast<std::uint32_t>(PowerBelow(k.p, cap, k.most - out.in_gcd[i], c)));
      taken.push_back(c);
    }
    const std::vector<std::uint32_t> rests = RemaindersOf(out.numerator, moduli);
    std::vector<PowerFactor> found;
    std::vector<std::size_t> still_open;
    for (std::size_t j = 0; j < open.size(); ++j) {
      const std::size_t i = open[j];
      const std::uint64_t p = d.primes[i].p;
      std::uint64_t v = 0;
      // A zero rest shows only that p^c divides the numerator, so c is credited and more may
      // remain. A nonzero rest has the numerator's own valuation: with p = 3 and c = 10, a rest of
      // 18 gives v = 2.
      if (rests[j] == 0) {
        v = taken[j];
      } else {
        for (std::uint64_t r = rests[j]; r % p == 0; r /= p) {
          ++v;
        }
      }
      if (v > 0) {
        out.in_gcd[i] += v;
        found.push_back({p, v});
      }
      if (v == taken[j] && out.in_gcd[i] < d.primes[i].most) {
        still_open.push_back(i);
      }
    }
    if (!found.empty()) {
      DivideBoth(out.numerator, other, ProductOfPowers(found));
    }
    open = std::move(still_open);
  }
  return out;
}

Factored ReducedDenominator(const KnownDenominator& d, const std::vector<std::uint64_t>& in_gcd) {
  Factored f;
  if (!d.cofactor.IsOne() && d.cofactor_in_denominator > d.cofactor_in_gcd) {
    f.cofactor = d.cofactor;
    f.cofactor_exponent = d.cofactor_in_denominator - d.cofactor_in_gcd;
  }
  for (std::size_t i = 0; i < d.primes.size(); ++i) {
    // in_gcd is matched to d.primes by index. The comparison drops cancelled primes and keeps the
    // unsigned difference from wrapping: an exponent of 5 with 2 in the gcd leaves 3.
    if (d.primes[i].in_denominator > in_gcd[i]) {
      f.primes.push_back({d.primes[i].p, d.primes[i].in_denominator - in_gcd[i]});
    }
  }
  return f;
}

BigInt ValueOf(const Factored& f) {
  std::vector<PowerFactor> factors;
  factors.reserve(f.primes.size());
  for (const Factored::PrimePower& pe : f.primes) {
    factors.push_back({pe.p, pe.e});
  }
  return ProductOfPowers(factors, f.cofactor, f.cofactor_exponent);
}

}  // namespace quilix::detail

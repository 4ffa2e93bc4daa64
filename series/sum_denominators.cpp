/*
 * Builds each denominator as a list of primes with exponents plus one unfactored cofactor, and
 * bounds how much of each the numerator shares. PrimesOf first splits b at the largest number the
 * factorial part can contain, so the cofactor is coprime to that part. Each prime then falls into
 * one of three cases: it divides b, it divides a, or it divides neither. Where least equals most
 * the shared exponent is settled; otherwise only the range is known.
 */
#include "series/sum_denominators.h"

#include "series/prime_products.h"
#include "series/small_primes.h"

namespace quilix::detail {
namespace {

// The primes up to `bound` with their exponents in b, those of b's part above `bound` left in
// `rest`.
struct ArgumentPrimes {
  std::vector<std::uint32_t> primes;
  std::vector<std::uint64_t> in_b;
  BigInt rest;
};

ArgumentPrimes PrimesOf(const BigInt& b, std::uint64_t bound) {
  ArgumentPrimes out{PrimesUpTo(bound), {}, b};
  out.in_b.resize(out.primes.size());
  for (std::size_t i = 0; i < out.primes.size(); ++i) {
    const std::uint32_t p = out.primes[i];
    // b must not be zero, or this would not end. For b = 12 and bound 5 the exponents are 2, 1, 0
    // and the rest is 1.
    while (Remainder(out.rest, p) == 0) {
      out.rest = BigInt::DivExact(out.rest, BigInt(p));
      ++out.in_b[i];
    }
  }
  return out;
}

// The last term alone holds the least valuation of a prime of b or of the cofactor; a zero
// argument's cosine is 1 and shares all of D.
void AllShared(KnownDenominator& d) {
  for (KnownPrime& k : d.primes) {
    k.least = k.most = k.in_denominator;
  }
  d.cofactor_in_gcd = d.cofactor_in_denominator;
}

}  // namespace

KnownDenominator ArcTanSumDenominator(const BigInt& a, const BigInt& b, std::uint64_t n) {
  const std::uint64_t top = 2 * n - 1;
  ArgumentPrimes found = PrimesOf(b, top);
  KnownDenominator d;
  d.cofactor = found.rest;
  d.cofactor_in_denominator = 2 * n + 1;
  d.cofactor_in_gcd = 2;
  for (std::size_t i = 0; i < found.primes.size(); ++i) {
    const std::uint64_t p = found.primes[i];
    const std::uint64_t v = found.in_b[i];
    // v_p((2n - 1)!!) = v_p((2n)!) - v_p(2^n n!) for odd p.
    const std::uint64_t in_odd =
        p == 2 ? 0 : FactorialValuation(2 * n, p) - FactorialValuation(n, p);
    KnownPrime k{p, (2 * n + 1) * v + in_odd, 0, 0};
    // Only 2 can get here, when b is odd: each odd prime up to 2n - 1 divides the double
    // factorial.
    if (k.in_denominator == 0) {
      continue;
    }
    if (v > 0) {
      std::uint64_t heaviest = 0;
      std::uint64_t count = 0;
      // A 64-bit q has a valuation below 64, so terms further down cannot outweigh the last one.
      // With n = 6, p = 3, v = 1, both q = 11 and q = 9 weigh 11; such a tie may cancel in the
      // sum, so with exponent 16 in D the range is 5 to 16.
      for (std::uint64_t q = top; q >= 1 && (top - q) * v <= 64; q -= 2) {
        const std::uint64_t w = q * v + Valuation(q, p);
        if (w > heaviest) {
          heaviest = w;
          count = 0;
        }
        count += w == heaviest ? 1 : 0;
        // q is unsigned: stepping down from 1 would wrap round to a huge value that still passes q
        // >= 1.
        if (q < 2) {
          break;
        }
      }
      k.least = k.in_denominator - heaviest;
      k.most = count == 1 ? k.least : k.in_denominator;
    } else if (Remainder(a, static_cast<std::uint32_t>(p)) == 0) {
      k.least = k.most = k.in_denominator;
    } else {
      // Finds the largest power of p up to top; dividing top keeps the product from overflowing.
      // For top = 25 and p = 3 it is 9 with K = 2, and 27 > 25 leaves 9 as its only odd multiple.
      std::uint64_t power = p;
      std::uint64_t K = 1;
      while (power <= top / p) {
        power *= p;
        ++K;
      }
      k.least = k.in_denominator - K;
      k.most = top < 3 * power ? k.least : k.in_denominator;
    }
    d.primes.push_back(k);
  }
  return d;
}

KnownDenominator TaylorSumDenominator(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t n) {
  const std::uint64_t after = f == Taylor::kSine ? 2 * n + 1 : 2 * n;
  const std::uint64_t last = after - 2;
  ArgumentPrimes found = PrimesOf(b, after);
  KnownDenominator d;
  d.cofactor = found.rest;
  d.cofactor_in_denominator = after;
  d.cofactor_in_gcd = 2;
  for (std::size_t i = 0; i < found.primes.size(); ++i) {
    const std::uint64_t p = found.primes[i];
    const std::uint64_t v = found.in_b[i];
    KnownPrime k{p, after * v + FactorialValuation(after, p), 0, 0};
    if (v > 0) {
      k.least = k.most = k.in_denominator - (last * v + FactorialValuation(last, p));
    } else if (Remainder(a, static_cast<std::uint32_t>(p)) == 0) {
      k.least = k.most = k.in_denominator;
    } else {
      k.least = k.in_denominator - FactorialValuation(last, p);
      // The test for last < 2 must come first, since last - 1 would wrap at 0. For the sine with n
      // = 3, last is 5: p = 5 divides it and is settled, while 3! and 5! hold 3 equally often, so
      // p = 3 stays a range from 1 to 2.
      const bool alone = last < 2 || (last - 1) % p == 0 || last % p == 0;
      k.most = alone ? k.least : k.in_denominator;
    }
    d.primes.push_back(k);
  }
  // Must follow the loop, whose results for the primes of b and for the cofactor assume a nonzero
  // argument.
  if (a.IsZero()) {
    AllShared(d);
  }
  return d;
}

}  // namespace quilix::detail

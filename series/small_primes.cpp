/*
 * Divisibility by small primes, found by dividing: machine words are divided down step by step,
 * big integers only tested for a zero remainder.
 */
#include "series/small_primes.h"

namespace quilix::detail {

std::vector<std::uint64_t> PrimeFactors(std::uint64_t n) {
  std::vector<std::uint64_t> factors;
  for (std::uint64_t p = 2; p * p <= n; p += p == 2 ? 1 : 2) {
    if (n % p == 0) {
      factors.push_back(p);
      while (n % p == 0) {
        n /= p;
      }
    }
  }
  // What is left has no factor up to its square root, so it is prime: 12 leaves 3 once its twos
  // are gone.
  if (n > 1) {
    factors.push_back(n);
  }
  return factors;
}

std::uint64_t Valuation(std::uint64_t n, std::uint64_t p) {
  std::uint64_t v = 0;
  // n must not be zero, or the remainder would stay zero and the loop never end.
  for (; n % p == 0; n /= p) {
    ++v;
  }
  return v;
}

std::uint64_t FactorialValuation(std::uint64_t m, std::uint64_t p) {
  std::uint64_t v = 0;
  for (std::uint64_t n = m / p; n != 0; n /= p) {
    v += n;
  }
  return v;
}

bool Divides(std::uint64_t p, const BigInt& v) {
  return (v % BigInt(p)).IsZero();
}

std::vector<std::uint64_t> PrimesDividing(const BigInt& v, std::uint64_t bound) {
  std::vector<bool> composite(bound + 1, false);
  std::vector<std::uint64_t> primes;
  for (std::uint64_t p = 2; p <= bound; ++p) {
    if (composite[p]) {
      continue;
    }
    // Smaller multiples of p have a smaller prime factor and are already crossed out.
    for (std::uint64_t q = p * p; q <= bound; q += p) {
      composite[q] = true;
    }
    if (Divides(p, v)) {
      primes.push_back(p);
    }
  }
  return primes;
}

std::optional<std::uint64_t> LeastPrimeFactorBelow(const BigInt& v, std::uint64_t bound) {
  // Odd composites are tried too, but cannot be returned: a smaller prime factor of theirs would
  // have divided v first.
  for (std::uint64_t p = 2; p <= bound; p += p == 2 ? 1 : 2) {
    if (Divides(p, v)) {
      return p;
    }
  }
  return std::nullopt;
}

}  // namespace quilix::detail

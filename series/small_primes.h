// Small primes, for the valuations the series' arguments need. Internal.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <quilix/bigint.h>

namespace quilix::detail {

// The distinct prime factors of n >= 1, ascending, by trial division.
std::vector<std::uint64_t> PrimeFactors(std::uint64_t n);
// The exponent of the prime p in n >= 1.
std::uint64_t Valuation(std::uint64_t n, std::uint64_t p);
// The exponent of the prime p in m!, by Legendre's formula.
std::uint64_t FactorialValuation(std::uint64_t m, std::uint64_t p);
// Whether p >= 1 divides v.
bool Divides(std::uint64_t p, const BigInt& v);
// The primes up to `bound` that divide v, ascending.
std::vector<std::uint64_t> PrimesDividing(const BigInt& v, std::uint64_t bound);
// The least prime factor of v, |v| > 1, when it is at most `bound`.
std::optional<std::uint64_t> LeastPrimeFactorBelow(const BigInt& v, std::uint64_t bound);

}  // namespace quilix::detail

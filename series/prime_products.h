// Products of the powers of many small primes, and the remainders of one long integer by many
// small moduli: what the reductions over known primes (series/known_gcd.h) are made of.
// Internal.
#pragma once

#include <cstdint>
#include <vector>

#include <quilix/bigint.h>

namespace quilix::detail {

// The primes up to n, ascending.
std::vector<std::uint32_t> PrimesUpTo(std::uint64_t n);

// |v| mod m, for 0 < m < 2^32.
std::uint32_t Remainder(const BigInt& v, std::uint32_t m);

struct PowerFactor {
  std::uint64_t base = 0;  // below 2^32
  std::uint64_t exponent = 0;
};

// The product of every base to its exponent, times extra^extra_exponent: from the exponents'
// highest bit down, the square of the running product times the product of the bases whose
// exponent has that bit, so that most of the work is a few squarings of numbers near the
// result's size rather than a product of each power on its own. 1 for no factors.
BigInt ProductOfPowers(const std::vector<PowerFactor>& factors, const BigInt& extra = 1,
                       std::uint64_t extra_exponent = 0);

// |v| mod m for each of the moduli, 0 < m < 2^32: v modulo their product, then modulo the
// halves of that product, and so on down (a remainder tree).
std::vector<std::uint32_t> RemaindersOf(const BigInt& v, const std::vector<std::uint32_t>& moduli);

}  // namespace quilix::detail

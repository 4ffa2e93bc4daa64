// The common factor of a numerator N and a denominator D whose prime factors are known, found
// without a general GCD of the two: the series' sums have such denominators (series/
// sum_denominators.h). Internal.
//
// D = C^k * prod p^e(p) over distinct primes p, with C coprime to every p; the caller knows
// gcd(N, C^k) = C^j exactly and, for each p, bounds least(p) <= v_p(gcd(N, D)) <= most(p) <= e(p).
// Since the parts of D are pairwise coprime, gcd(N, D) = C^j * prod p^min(v_p(N), e(p)), and
// v_p(gcd) = min(v_p(N), most(p)) because most(p) bounds it from above and is at most e(p).
//
// The divisor known from the start, g0 = C^j * prod p^least(p), divides N; N / g0 then holds
// each p to v_p(N) - least(p), which is all that is left to find. A round takes the primes not
// settled yet, each with a power p^c, c at most what is left of most(p), reads N mod p^c from a
// remainder tree, and so learns min(v_p(N), c) more of the exponent: all of it when that is
// below c, else c more, and then p stays for the next round if most(p) is not reached. The
// primes found divide out of N exactly before the next round. Every round takes at least one
// more power of each prime it keeps, up to most(p), so the rounds end; when they do, the
// exponent found for p is min(v_p(N), most(p)) = v_p(gcd), and the quotient is N / gcd.
#pragma once

#include <cstdint>
#include <vector>

#include <quilix/bigint.h>

namespace quilix::detail {

struct KnownPrime {
  std::uint64_t p = 0;
  std::uint64_t in_denominator = 0;  // e(p)
  std::uint64_t least = 0;           // least(p) <= v_p(gcd(N, D))
  std::uint64_t most = 0;            // v_p(gcd(N, D)) <= most(p) <= e(p)
};

struct KnownDenominator {
  std::vector<KnownPrime> primes;
  // C, coprime to every prime above, with its exponent k in D and j in gcd(N, D).
  BigInt cofactor = 1;
  std::uint64_t cofactor_in_denominator = 0;
  std::uint64_t cofactor_in_gcd = 0;
};

struct CommonFactorRemoved {
  BigInt numerator;  // N / gcd(N, D), N's sign kept
  BigInt companion;  // the companion's quotient by gcd(N, D), when one was given
  // v_p(gcd(N, D)) for each of the primes, in their order.
  std::vector<std::uint64_t> in_gcd;
};

// N nonzero; d describes D as above. A companion, a multiple of gcd(N, D) such as D itself, is
// divided by the same divisors side by side with N.
// Both are taken over, so that each can go once its quotient is made.
CommonFactorRemoved RemoveCommonFactor(BigInt n, const KnownDenominator& d,
                                       BigInt* companion = nullptr);

// An integer as the product of p^e over distinct primes p and a cofactor coprime to them to the
// power k.
struct Factored {
  struct PrimePower {
    std::uint64_t p;
    std::uint64_t e;
  };
  std::vector<PrimePower> primes;
  BigInt cofactor = 1;
  std::uint64_t cofactor_exponent = 0;
};

// D / gcd(N, D) = C^(k - j) * prod p^(e(p) - v_p(gcd)), without the primes it no longer holds.
Factored ReducedDenominator(const KnownDenominator& d, const std::vector<std::uint64_t>& in_gcd);

// The value of a factored integer.
BigInt ValueOf(const Factored& f);

}  // namespace quilix::detail

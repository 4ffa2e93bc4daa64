// The fast engine's value operations: kernels on magnitudes, then each result sized by the
// closed-form rule that reproduces the reference algorithm's word count. Internal.
#pragma once

#include <cstdint>
#include <string>

#include <quilix/bigint.h>

namespace quilix::fast {

BigInt Mul(const BigInt& a, const BigInt& b);
BigInt Mul(const BigInt& a, std::int64_t s);
BigInt Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder);
BigInt DivExact(const BigInt& dividend, const BigInt& divisor);
BigInt Gcd(const BigInt& a, const BigInt& b);
BigInt GcdLcm(const BigInt& a, const BigInt& b, BigInt& lcm);
std::string ToString(const BigInt& x);
BigInt Pow10(std::int32_t n);

}  // namespace quilix::fast

// The reference algorithms: shift-and-add products, binary long division, subtractive GCD and
// one division per printed digit. They define every observable result, word counts included,
// and serve as the oracle for the fast engine. Internal to the library.
#pragma once

#include <cstdint>
#include <string>

#include <quilix/bigint.h>

namespace quilix::plain {

BigInt Mul(const BigInt& a, const BigInt& b);
BigInt Mul(const BigInt& a, std::int64_t s);
BigInt Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder);
BigInt NodNok(const BigInt& a, const BigInt& b, BigInt* lcm);
std::string ToString(const BigInt& x);
BigInt Pow10(std::int32_t n);

}  // namespace quilix::plain

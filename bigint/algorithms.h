// The engine-dependent operations of the value type, one table per engine, and the steps the
// tables name. The public operations call through the current engine's table, which is the one
// place this layer reads the engine and the only caller of the steps; a step calls the value
// operations, the kernels and its own engine's steps, never back through a table. Internal.
#pragma once

#include <cstdint>
#include <string>

#include <quilix/bigint.h>

namespace quilix::detail {

struct IntegerAlgorithms {
  BigInt (*mul)(const BigInt& a, const BigInt& b);
  BigInt (*mul_small)(const BigInt& a, std::int64_t s);
  BigInt (*div)(const BigInt& dividend, const BigInt& divisor, BigInt& remainder);
  BigInt (*div_exact)(const BigInt& dividend, const BigInt& divisor);
  // NodNok without the LCM.
  BigInt (*gcd)(const BigInt& a, const BigInt& b);
  // NodNok with the LCM.
  BigInt (*gcd_lcm)(const BigInt& a, const BigInt& b, BigInt* lcm);
  std::string (*to_string)(const BigInt& x);
  BigInt (*pow10)(std::int32_t n);
};

// Raises ECancelled first when the evaluation was cancelled: every engine operation starts here.
const IntegerAlgorithms& CurrentIntegerAlgorithms();

// The reference algorithms: shift-and-add products, binary long division, subtractive GCD and
// one division per printed digit. They define every observable result, word counts included,
// and serve as the oracle for the fast engine.
namespace plain {
BigInt Mul(const BigInt& a, const BigInt& b);
BigInt Mul(const BigInt& a, std::int64_t s);
BigInt Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder);
BigInt NodNok(const BigInt& a, const BigInt& b, BigInt* lcm);
std::string ToString(const BigInt& x);
BigInt Pow10(std::int32_t n);
}  // namespace plain

// The fast engine: kernels on magnitudes, then each result sized by the closed-form rule that
// reproduces the reference algorithm's word count.
namespace fast {
BigInt Mul(const BigInt& a, const BigInt& b);
BigInt Mul(const BigInt& a, std::int64_t s);
BigInt Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder);
BigInt DivExact(const BigInt& dividend, const BigInt& divisor);
BigInt Gcd(const BigInt& a, const BigInt& b);
BigInt GcdLcm(const BigInt& a, const BigInt& b, BigInt* lcm);
std::string ToString(const BigInt& x);
BigInt Pow10(std::int32_t n);
}  // namespace fast

}  // namespace quilix::detail

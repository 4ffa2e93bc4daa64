// The engine-dependent operations of the value type, one table per engine. The value operations
// call through the current engine's table, which is the one place this layer reads the engine.
// Internal.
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
  BigInt (*gcd_lcm)(const BigInt& a, const BigInt& b, BigInt& lcm);
  std::string (*to_string)(const BigInt& x);
  BigInt (*pow10)(std::int32_t n);
};

// Raises ECancelled first when the evaluation was cancelled: every engine operation starts here.
const IntegerAlgorithms& CurrentIntegerAlgorithms();

}  // namespace quilix::detail

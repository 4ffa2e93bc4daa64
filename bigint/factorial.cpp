#include <quilix/bigint.h>

namespace quilix {

BigInt Factorial(std::int32_t n) {
  BigInt acc(1);
  // A 64-bit counter: n may be the largest 32-bit value.
  for (std::int64_t i = 2; i <= n; ++i) {
    acc *= static_cast<std::int32_t>(i);
  }
  return acc;
}

}  // namespace quilix

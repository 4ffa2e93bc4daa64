#include <quilix/bigint.h>
#include "bigint/algorithms.h"

namespace quilix {

// 10v as 8v + 2v: two shifted copies and one sum, no general product.
BigInt MulPow10(const BigInt& x, std::int32_t n) {
  BigInt v = x;
  for (std::int32_t i = 0; i < n; ++i) {
    const BigInt p = v << 3;
    const BigInt q = v << 1;
    v = p + q;
  }
  return v;
}

BigInt Pow10(std::int32_t n) {
  return detail::CurrentIntegerAlgorithms().pow10(n);
}

}  // namespace quilix

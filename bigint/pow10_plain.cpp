#include "bigint/algorithms.h"

namespace quilix::detail::plain {

// n single steps of multiplying by ten.
BigInt Pow10(std::int32_t n) {
  BigInt acc(1);
  for (std::int64_t i = 1; i <= n; ++i) {
    acc = MulPow10(acc, 1);
  }
  return acc;
}

}  // namespace quilix::detail::plain

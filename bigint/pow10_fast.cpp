#include "bigint/algorithms.h"

namespace quilix::detail::fast {

// Repeated squaring. Every partial product of positive values has the fewest words of its
// value (a product has max(AbsSize(left), fewest words of the product) words, and the product
// is at least the left factor), so the result has the fewest words of 10^n, as n single steps
// of multiplying by ten give.
BigInt Pow10(std::int32_t n) {
  BigInt result(1);
  BigInt base(10);
  for (auto e = static_cast<std::uint32_t>(n > 0 ? n : 0); e != 0; e >>= 1) {
    if ((e & 1u) != 0) {
      result = Mul(result, base);
    }
    if (e > 1) {
      base = Mul(base, base);
    }
  }
  return result;
}

}  // namespace quilix::detail::fast
